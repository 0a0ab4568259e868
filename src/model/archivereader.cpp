/*
 * Reads the object archive from a byte buffer: little-endian numbers, length-prefixed strings and
 * counts, and object references. Every read goes through Take, which throws EndOfFile rather than
 * run past the data. References index one table, m_entries, which holds class records and created
 * objects in the order they are met. A new-object reference creates an object with its class's
 * factory, enters it and reads its payload, while a link only finds an object already entered.
 * DepthGuard bounds nesting across ReadNewObject and ReadEmbedded.
 */
#include "model/archivereader.h"

#include <bit>

namespace kino::model {

namespace {

using Cause = CArchiveException::Cause;

constexpr uint16_t kBigIndexTag = 0x7FFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint32_t kBigClassFlag = 0x80000000u;
constexpr uint32_t kMaxIndex = 0x7FFFFFFEu;

[[noreturn]] void Fail(Cause cause) { throw CArchiveException(cause); }

// Keeps the nesting depth in step however a payload read ends.
class DepthGuard {
public:
    DepthGuard(int& depth, int limit) : m_depth(depth) {
        if (m_depth >= limit) Fail(Cause::TooDeep);
        ++m_depth;
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

}  // namespace

const uint8_t* CArchiveReader::Take(size_t count) {
    // Compared against Remaining instead of adding to m_pos, so a huge count cannot overflow.
    if (count > Remaining()) Fail(Cause::EndOfFile);
    const uint8_t* p = m_data.data() + m_pos;
    m_pos += count;
    return p;
}

uint8_t CArchiveReader::ReadByte() { return *Take(1); }

uint16_t CArchiveReader::ReadWord() {
    const uint8_t* p = Take(2);
    // Low byte first: bytes 0x34 0x12 read as 0x1234.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t CArchiveReader::ReadDWord() {
    const uint8_t* p = Take(4);
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

float CArchiveReader::ReadFloat() { return std::bit_cast<float>(ReadDWord()); }

double CArchiveReader::ReadDouble() {
    const uint64_t low = ReadDWord();
    // A double is stored as two dwords, the low half first.
    const uint64_t high = ReadDWord();
    return std::bit_cast<double>(low | (high << 32));
}

std::vector<uint8_t> CArchiveReader::ReadBytes(size_t count) {
    const uint8_t* p = Take(count);
    return std::vector<uint8_t>(p, p + count);
}

std::string CArchiveReader::ReadString() {
    size_t length = ReadByte();
    // Length escapes: a byte below 0xFF is the length itself; 0xFF is followed by a word, and a
    // word of 0xFFFF by a dword.
    if (length == 0xFF) {
        length = ReadWord();
        // 0xFFFE would be a length no writer of this archive produces (its writer moves
        // to the u32 form there); it does not stand for a string of ours.
        if (length == 0xFFFE) Fail(Cause::BadFormat);
        if (length == 0xFFFF) length = ReadDWord();
    }
    const uint8_t* p = Take(length);
    return std::string(reinterpret_cast<const char*>(p), length);
}

uint32_t CArchiveReader::ReadCount(size_t minElementSize) {
    uint32_t count = ReadWord();
    if (count == 0xFFFF) count = ReadDWord();
    // Turns away a count whose elements could not fit in the bytes left, before a caller makes
    // room for them; a minElementSize of 0 skips the check.
    if (minElementSize != 0 && count > Remaining() / minElementSize) Fail(Cause::EndOfFile);
    return count;
}

uint32_t CArchiveReader::AddEntry(const Entry& entry) {
    // Keeps each index within the 31 bits that a big reference carries beside its class flag.
    if (m_entries.size() > kMaxIndex) Fail(Cause::BadFormat);
    m_entries.push_back(entry);
    return static_cast<uint32_t>(m_entries.size() - 1);
}

uint32_t CArchiveReader::DefineClass() {
    const uint16_t schema = ReadWord();
    const uint16_t length = ReadWord();
    if (length > kMaxClassNameLength) Fail(Cause::BadClass);
    const uint8_t* name = Take(length);
    const ClassInfo* info = FindClass({reinterpret_cast<const char*>(name), length});
    if (info == nullptr) Fail(Cause::BadClass);
    return AddEntry({info, schema, nullptr});
}

CArchiveReader::Reference CArchiveReader::ReadReference() {
    const uint16_t tag = ReadWord();
    if (tag == 0) return {};
    if (tag == kNewClassTag) return {Reference::Kind::NewObject, DefineClass()};

    bool isClass = false;
    uint32_t index = 0;
    if (tag == kBigIndexTag) {
        const uint32_t big = ReadDWord();
        // Past the short form's range, the tag 0x7FFF escapes to a dword whose top bit marks a
        // class.
        isClass = (big & kBigClassFlag) != 0;
        index = big & ~kBigClassFlag;
    } else {
        isClass = (tag & kClassTag) != 0;
        index = tag & ~uint32_t{kClassTag};
    }
    // Entry 0 ("no object", which no writer escapes) is neither class nor object.
    if (index >= m_entries.size()) Fail(Cause::BadFormat);
    const Entry& entry = m_entries[index];
    // A class reference must name a class record and an object reference a live object; an object
    // cleared after a failed read fails here too.
    if (isClass ? entry.info == nullptr : entry.object == nullptr) Fail(Cause::BadFormat);
    return {isClass ? Reference::Kind::NewObject : Reference::Kind::Object, index};
}

std::unique_ptr<CArchivable> CArchiveReader::ReadNewObject(ClassCheck check) {
    const Reference ref = ReadReference();
    if (ref.kind == Reference::Kind::None) return nullptr;
    if (ref.kind == Reference::Kind::Object) Fail(Cause::BadFormat);  // a second owner

    const Entry cls = m_entries[ref.index];
    std::unique_ptr<CArchivable> obj = cls.info->factory();
    // check lets the caller refuse a class that does not belong at this place in the data.
    if (!obj || !check(*obj)) Fail(Cause::BadClass);

    // Entered before its payload is read, so links inside the payload can refer back to it.
    const uint32_t index = AddEntry({nullptr, 0, obj.get()});
    DepthGuard guard(m_depth, kMaxDepth);
    try {
        obj->Deserialize(*this, cls.schema);
    } catch (...) {
        m_entries[index].object = nullptr;  // destroyed with obj: no link may find it
        throw;
    }
    return obj;
}

CArchivable* CArchiveReader::ReadObjectLink() {
    const Reference ref = ReadReference();
    if (ref.kind == Reference::Kind::None) return nullptr;
    // A link cannot own the object that a new-object reference would create.
    if (ref.kind == Reference::Kind::NewObject) Fail(Cause::BadFormat);
    return m_entries[ref.index].object;
}

void CArchiveReader::ReadEmbedded(CArchivable& obj, uint32_t schema) {
    DepthGuard guard(m_depth, kMaxDepth);
    obj.Deserialize(*this, schema);
}

}  // namespace kino::model
