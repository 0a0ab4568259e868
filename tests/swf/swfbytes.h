#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "swf/action.h"
#include "swf/swfstream.h"
#include "swf/swftag.h"

// Byte-level helpers the SWF writer tests share: each writes one tag, record or action
// into a fresh stream and hands back what a file would hold.
namespace kino::swf::test {

using Bytes = std::vector<uint8_t>;

// One tag, header included, chunks in place.
inline Bytes TagBytes(CSwfTag& tag) {
    CSwfStream s;
    tag.Write(s);
    return s.ToBytes();
}

// The tag a model's MakeWriter() builds; nothing when it builds none.
template <class Model>
Bytes ModelTagBytes(Model& model) {
    auto tag = model.MakeWriter();
    if (!tag) return {};
    return TagBytes(*tag);
}

// One record exactly as it leaves the stream: bits it leaves pending are not counted,
// so a record that must end on a byte boundary has to pad itself.
inline Bytes RecordBytes(CSwfRecord& record) {
    CSwfStream s;
    record.Write(s);
    return s.ToBytes();
}

// One record padded to the byte boundary, for records that may end mid-byte (edges).
inline Bytes PaddedRecordBytes(CSwfRecord& record) {
    CSwfStream s;
    record.Write(s);
    s.FlushBits();
    return s.ToBytes();
}

// The action record the model's writer produces, padded to the byte boundary.
inline Bytes ActionBytes(const CAction& action) {
    CSwfStream s;
    action.CreateWriter()->Write(s);
    s.FlushBits();
    return s.ToBytes();
}

// One tag split at its header (short or long form); code -1 when the header is cut off.
struct TagParts {
    int code = -1;
    Bytes body;
};

// Also checks that the length in the header matches the body that follows.
inline TagParts SplitTag(const Bytes& bytes) {
    TagParts t;
    if (bytes.size() < 2) return t;
    const unsigned word = bytes[0] | (bytes[1] << 8);
    size_t length = word & 63u;
    size_t start = 2;
    if (length == 63) {
        if (bytes.size() < 6) return t;
        length = bytes[2] | (bytes[3] << 8) | (bytes[4] << 16) |
                 (static_cast<size_t>(bytes[5]) << 24);
        start = 6;
    }
    EXPECT_EQ(bytes.size(), start + length) << "tag length disagrees with its body";
    t.code = static_cast<int>(word >> 6);
    t.body.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
    return t;
}

}  // namespace kino::swf::test
