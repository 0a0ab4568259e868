#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/archivable.h"
#include "model/archivewriter.h"

namespace kino::model::test {

using Bytes = std::vector<uint8_t>;

// Builds archive bytes field by field, the way older versions of the program laid
// them out, independently of the classes under test. It counts archive indexes like a
// writer does, so that NewObject can refer back to a class it recorded before.
class OldWriter {
public:
    OldWriter& U8(uint32_t v) {
        Put(v, 1);
        return *this;
    }
    OldWriter& U16(uint32_t v) {
        Put(v, 2);
        return *this;
    }
    OldWriter& U32(uint32_t v) {
        Put(v, 4);
        return *this;
    }
    OldWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    OldWriter& F32(float v) { return U32(std::bit_cast<uint32_t>(v)); }
    OldWriter& F64(double v) {
        const auto bits = std::bit_cast<uint64_t>(v);
        U32(static_cast<uint32_t>(bits));
        return U32(static_cast<uint32_t>(bits >> 32));
    }
    // Strings below 255 bytes: one length byte.
    OldWriter& Str(std::string_view s) {
        m_bytes.push_back(static_cast<uint8_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    // A class record without index bookkeeping (for single-object payload tests).
    OldWriter& NewClass(std::string_view name, uint16_t schema) {
        U16(0xFFFF).U16(schema).U16(static_cast<uint32_t>(name.size()));
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        return *this;
    }
    // The reference that opens a new object: its class record the first time the class
    // appears, a class reference after that. The payload follows.
    OldWriter& NewObject(const std::string& name, uint16_t schema) {
        if (const auto it = m_classes.find(name); it != m_classes.end()) {
            U16(0x8000u + it->second);
        } else {
            NewClass(name, schema);
            m_classes[name] = m_nextIndex++;
        }
        ++m_nextIndex;
        return *this;
    }
    OldWriter& Raw(const Bytes& b) {
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
        return *this;
    }
    // The payload a current class writes, for objects whose payload holds no references.
    OldWriter& PayloadOf(const CArchivable& obj) {
        CArchiveWriter w;
        obj.Serialize(w);
        return Raw(w.Bytes());
    }
    const Bytes& Get() const { return m_bytes; }

private:
    void Put(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    Bytes m_bytes;
    std::map<std::string, uint32_t> m_classes;
    uint32_t m_nextIndex = 1;
};

}  // namespace kino::model::test
