#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "model/archivable.h"
#include "model/archiveexception.h"

namespace kino::model {

// Reads the object archive of a project file from a block of bytes. Every read is
// checked against the bytes that remain, and nothing is allocated for a length or count
// before the data that would back it is known to be there: a truncated or forged file
// raises CArchiveException, never a crash or a huge allocation.
class CArchiveReader {
public:
    // Nesting of objects and embedded members beyond this is refused, so a forged file
    // cannot exhaust the stack.
    static constexpr int kMaxDepth = 256;

    // The reader only views the bytes: they must outlive it.
    explicit CArchiveReader(std::span<const uint8_t> data) : m_data(data) {}
    explicit CArchiveReader(std::vector<uint8_t>&&) = delete;
    CArchiveReader(const CArchiveReader&) = delete;
    CArchiveReader& operator=(const CArchiveReader&) = delete;

    uint8_t ReadByte();
    uint16_t ReadWord();
    int16_t ReadShort() { return static_cast<int16_t>(ReadWord()); }
    uint32_t ReadDWord();
    int32_t ReadInt() { return static_cast<int32_t>(ReadDWord()); }
    float ReadFloat();
    double ReadDouble();
    std::vector<uint8_t> ReadBytes(size_t count);
    std::string ReadString();
    // A count of elements that take at least minElementSize bytes each; a count that the
    // rest of the data cannot hold throws (0: elements of no size, no bound).
    uint32_t ReadCount(size_t minElementSize = 1);

    // An owned member: nothing, or a new object (its class record or class reference
    // and its payload). A reference back to an object read before would give it a
    // second owner and is refused, as is an object of another class than T.
    template <class T = CArchivable>
    std::unique_ptr<T> ReadObject() {
        std::unique_ptr<CArchivable> obj = ReadNewObject(&IsA<T>);
        return std::unique_ptr<T>(static_cast<T*>(obj.release()));
    }
    // A member that refers to an object owned elsewhere: nothing, or an object that this
    // reader has already read. The pointer stays valid as long as its owner keeps it.
    template <class T = CArchivable>
    T* ReadLink() {
        CArchivable* obj = ReadObjectLink();
        if (obj == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(obj);
        if (typed == nullptr) throw CArchiveException(CArchiveException::Cause::BadClass);
        return typed;
    }
    // A count and one owned reference per element; an empty slot is refused.
    template <class T>
    std::vector<std::unique_ptr<T>> ReadList() {
        const uint32_t count = ReadCount(2);  // the shortest reference is two bytes
        std::vector<std::unique_ptr<T>> list;
        for (uint32_t i = 0; i < count; ++i) {
            std::unique_ptr<T> element = ReadObject<T>();
            if (!element) throw CArchiveException(CArchiveException::Cause::BadFormat);
            list.push_back(std::move(element));
        }
        return list;
    }
    // A member stored inline (payload only). With no class record in the file, the
    // payload is read under the class's current schema unless the caller knows better.
    void ReadEmbedded(CArchivable& obj) { ReadEmbedded(obj, obj.GetClass().schema); }
    void ReadEmbedded(CArchivable& obj, uint32_t schema);

    // Keeps an object alive until the reader is done, so that its index entry never
    // dangles (holders of foreign objects give their content away after reading).
    void Keep(std::unique_ptr<CArchivable> obj) { m_kept.push_back(std::move(obj)); }

    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_data.size() - m_pos; }
    bool AtEnd() const { return m_pos == m_data.size(); }

private:
    using ClassCheck = bool (*)(const CArchivable&);
    template <class T>
    static bool IsA(const CArchivable& obj) {
        if constexpr (std::is_same_v<T, CArchivable>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&obj) != nullptr;
        }
    }

    // One index of the archive: a class record, or an object read with one.
    struct Entry {
        const ClassInfo* info = nullptr;  // set for classes
        uint16_t schema = 0;
        CArchivable* object = nullptr;    // set for objects; not owned
    };
    // What a reference names once its tag (and escape) are decoded.
    struct Reference {
        enum class Kind { None, Object, NewObject } kind = Kind::None;
        uint32_t index = 0;            // Object: the object's index; NewObject: its class's
    };

    const uint8_t* Take(size_t count);
    Reference ReadReference();
    uint32_t DefineClass();
    std::unique_ptr<CArchivable> ReadNewObject(ClassCheck check);
    CArchivable* ReadObjectLink();
    uint32_t AddEntry(const Entry& entry);

    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
    int m_depth = 0;
    std::vector<Entry> m_entries{Entry{}};  // index 0 is "no object"
    std::vector<std::unique_ptr<CArchivable>> m_kept;
};

}  // namespace kino::model
