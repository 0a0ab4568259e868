/*
 * Encodes the project archive into m_bytes, with numbers little-endian, floats as their exact
 * bits, and strings and counts in a short length form widened by escape values. Objects and their
 * ClassInfo records share one index space in m_indexes, numbered from 1 in the order they are
 * first written. A later reference to either one writes only its index. WriteObject and
 * WriteObjectAs end in the same reference encoding, so foreign objects and the project's own
 * classes can refer to each other.
 */
#include "model/archivewriter.h"

#include <bit>
#include <limits>

#include "model/archiveexception.h"

namespace kino::model {

namespace {

// Escape tag of a u16 reference after which a u32 index follows; also the first index
// that no longer fits the short forms.
constexpr uint16_t kBigIndexTag = 0x7FFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint32_t kBigClassFlag = 0x80000000u;
// Indexes above this could not be told from class references in the u32 form.
constexpr uint32_t kMaxIndex = 0x7FFFFFFEu;

}  // namespace

void CArchiveWriter::ThrowGeneric() { throw CArchiveException(CArchiveException::Cause::Generic); }

// Low byte first: 0x1234 gives 0x34 then 0x12.
void CArchiveWriter::WriteWord(uint16_t v) {
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void CArchiveWriter::WriteDWord(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    m_bytes.insert(m_bytes.end(), b, b + 4);
}

void CArchiveWriter::WriteFloat(float v) { WriteDWord(std::bit_cast<uint32_t>(v)); }

// The low half goes first, so the eight bytes are the little-endian form of the bits.
void CArchiveWriter::WriteDouble(double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    WriteDWord(static_cast<uint32_t>(bits));
    WriteDWord(static_cast<uint32_t>(bits >> 32));
}

void CArchiveWriter::WriteBytes(std::span<const uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void CArchiveWriter::WriteString(std::string_view s) {
    const size_t length = s.size();
    // Worked: 254 bytes take one length byte; 255 bytes take 0xFF then u16 255; 0xFFFE bytes take
    // 0xFF, 0xFFFF, then the u32.
    if (length < 0xFF) {
        WriteByte(static_cast<uint8_t>(length));
    } else {
        WriteByte(0xFF);
        if (length < 0xFFFE) {
            WriteWord(static_cast<uint16_t>(length));
        } else {
            if (length > std::numeric_limits<uint32_t>::max()) ThrowGeneric();
            WriteWord(0xFFFF);
            WriteDWord(static_cast<uint32_t>(length));
        }
    }
    const auto* data = reinterpret_cast<const uint8_t*>(s.data());
    m_bytes.insert(m_bytes.end(), data, data + length);
}

void CArchiveWriter::WriteCount(size_t count) {
    // Exactly 0xFFFF takes the long form, since that value is the escape.
    if (count < 0xFFFF) {
        WriteWord(static_cast<uint16_t>(count));
        return;
    }
    if (count > std::numeric_limits<uint32_t>::max()) ThrowGeneric();
    WriteWord(0xFFFF);
    WriteDWord(static_cast<uint32_t>(count));
}

uint32_t CArchiveWriter::NextIndex() {
    // Returns the index and then advances it, so the first index is 1 and 0 stays free for the
    // null reference.
    if (m_nextIndex > kMaxIndex) ThrowGeneric();
    return m_nextIndex++;
}

void CArchiveWriter::WriteIndex(uint32_t index, bool isClass) {
    // Worked: class index 5 gives 0x8005; object index 0x7FFF gives 0x7FFF then u32 0x7FFF, or
    // 0x80007FFF for a class.
    if (index < kBigIndexTag) {
        WriteWord(static_cast<uint16_t>(isClass ? kClassTag + index : index));
        return;
    }
    WriteWord(kBigIndexTag);
    WriteDWord(isClass ? kBigClassFlag + index : index);
}

void CArchiveWriter::WriteObject(const CArchivable* obj) {
    if (obj == nullptr) {
        WriteWord(0);
        return;
    }
    WriteObjectAs(obj, obj->GetClass(), [](CArchiveWriter& ar, const void* self) {
        static_cast<const CArchivable*>(self)->Serialize(ar);
    });
}

void CArchiveWriter::WriteObjectAs(const void* obj, const ClassInfo& info, Payload payload) {
    if (obj == nullptr) {
        WriteWord(0);
        return;
    }
    if (const auto it = m_indexes.find(obj); it != m_indexes.end()) {
        WriteIndex(it->second, false);
        return;
    }
    if (const auto it = m_indexes.find(&info); it != m_indexes.end()) {
        WriteIndex(it->second, true);
    } else {
        const std::string_view name = info.name ? std::string_view(info.name) : std::string_view();
        // A class the reader could not find again would make the file unreadable: refuse
        // it while the user's previous file is still intact.
        if (name.empty() || name.size() > kMaxClassNameLength || FindClass(name) != &info)
            ThrowGeneric();
        WriteWord(kNewClassTag);
        WriteWord(info.schema);
        WriteWord(static_cast<uint16_t>(name.size()));
        WriteBytes({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
        // The class takes its index before the object does, so the numbers follow the order in
        // which the record and the object appear in the bytes.
        m_indexes.emplace(&info, NextIndex());
    }
    // The index is recorded before the payload, so an object that its own members reach again is
    // written as its index instead of being written again.
    m_indexes.emplace(obj, NextIndex());
    payload(*this, obj);
}

}  // namespace kino::model
