#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/archivable.h"

namespace kino::model {

// Writes the object archive of a project file into a byte vector, which the document
// then puts on disk. Numbers are little-endian; floating-point values keep their exact
// bits. Objects go by reference: the first time with their class record (or a reference
// to it) and payload, then as their index.
class CArchiveWriter {
public:
    CArchiveWriter() = default;
    CArchiveWriter(const CArchiveWriter&) = delete;
    CArchiveWriter& operator=(const CArchiveWriter&) = delete;

    void WriteByte(uint8_t v) { m_bytes.push_back(v); }
    void WriteWord(uint16_t v);
    void WriteShort(int16_t v) { WriteWord(static_cast<uint16_t>(v)); }
    void WriteDWord(uint32_t v);
    void WriteInt(int32_t v) { WriteDWord(static_cast<uint32_t>(v)); }
    void WriteFloat(float v);
    void WriteDouble(double v);
    void WriteBytes(std::span<const uint8_t> bytes);
    // Length (one byte below 255, 0xFF + u16 below 65534, else 0xFF 0xFFFF + u32), then
    // the bytes without terminator; any byte value, 0 included, is kept.
    void WriteString(std::string_view s);
    // u16 below 0xFFFF, else 0xFFFF + u32.
    void WriteCount(size_t count);

    // A reference to obj: 0 for none, its index when written before, else its class
    // (record or reference) followed by its payload. The class must be registered.
    void WriteObject(const CArchivable* obj);
    // The same for an object of a layer that knows nothing of archives: identity keys
    // the object's index, info names its class record, payload(writer, identity) writes
    // the members. The class must be registered.
    using Payload = void (*)(CArchiveWriter&, const void*);
    void WriteObjectAs(const void* identity, const ClassInfo& info, Payload payload);
    // A count and one reference per element. Owned arrays of the model hold no empty
    // slots, and the reader refuses them, so a null element throws.
    template <class T>
    void WriteList(const std::vector<std::unique_ptr<T>>& list) {
        WriteCount(list.size());
        for (const auto& element : list) {
            if (!element) ThrowGeneric();
            WriteObject(element.get());
        }
    }
    // A member written inline: its payload only, without reference or class record.
    void WriteEmbedded(const CArchivable& obj) { obj.Serialize(*this); }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t> TakeBytes() { return std::move(m_bytes); }

private:
    [[noreturn]] static void ThrowGeneric();
    uint32_t NextIndex();
    void WriteIndex(uint32_t index, bool isClass);

    std::vector<uint8_t> m_bytes;
    std::unordered_map<const void*, uint32_t> m_indexes;  // objects and ClassInfo records
    uint32_t m_nextIndex = 1;
};

}  // namespace kino::model
