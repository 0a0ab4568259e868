#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "model/archivable.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"

namespace kino::model {

// Persistent forms of the SWF model and the flash engine. Those layers know nothing of
// project files, yet their objects travel in the archive by reference, with class
// records of their own names, like the project's classes. Each such class registers a
// form here: its class record, and a pair of functions that write and read its members.
//
// A family is the static type under which the archive holds a class (the element type
// of the array or member that owns it): CAction for every action, CShapeRecord for every
// shape record, CDefineShape for shapes. Every class belongs to exactly one family.
//
//   RegisterForm<swf::CActionGoToFrame, swf::CAction>("CActionGoToFrame", 1,
//                                                     &WriteGoToFrame, &ReadGoToFrame);
//   WriteForeign<swf::CAction>(ar, action.get());
//   std::unique_ptr<swf::CAction> a = ReadForeign<swf::CAction>(ar);

template <class T>
using FormWriter = void (*)(CArchiveWriter&, const T&);
// Reads the members into a default-constructed object; schema is that of the class
// record the file gave.
template <class T>
using FormReader = void (*)(CArchiveReader&, T&, uint32_t schema);

// Registers every form of the SWF model and the engine once; the archive calls this
// before it looks up or writes a class.
void RegisterForeignForms();

namespace detail {

// The holder the reader creates for a class record of a foreign class. Reading fills
// it; the caller then takes the object out.
template <class Family>
class CForeignHolder : public CArchivable {
public:
    std::unique_ptr<Family> Take() { return std::move(m_object); }

protected:
    std::unique_ptr<Family> m_object;
};

template <class T>
struct FormOf {
    static inline ClassInfo info{};
    static inline FormWriter<T> write = nullptr;
    static inline FormReader<T> read = nullptr;
};

template <class T, class Family>
class CFormHolder final : public CForeignHolder<Family> {
public:
    const ClassInfo& GetClass() const override { return FormOf<T>::info; }
    void Serialize(CArchiveWriter&) const override {
        throw std::logic_error("foreign objects are written with WriteForeign");
    }
    void Deserialize(CArchiveReader& ar, uint32_t schema) override {
        auto obj = std::make_unique<T>();
        FormOf<T>::read(ar, *obj, schema);
        this->m_object = std::move(obj);
    }
};

struct WriteEntry {
    const ClassInfo* info;
    CArchiveWriter::Payload payload;
};

void AddWriteEntry(std::type_index type, WriteEntry entry);
// nullptr for a class that has no form.
const WriteEntry* FindWriteEntry(std::type_index type);

}  // namespace detail

template <class T, class Family>
void RegisterForm(const char* name, uint16_t schema, FormWriter<T> write, FormReader<T> read) {
    static_assert(std::is_base_of_v<Family, T>, "a class is registered under one of its bases");
    using Form = detail::FormOf<T>;
    Form::write = write;
    Form::read = read;
    Form::info = ClassInfo{name, schema, []() -> std::unique_ptr<CArchivable> {
                               return std::make_unique<detail::CFormHolder<T, Family>>();
                           }};
    RegisterClass(Form::info);
    detail::AddWriteEntry(typeid(T), {&Form::info, [](CArchiveWriter& ar, const void* self) {
                                          Form::write(ar, *static_cast<const T*>(self));
                                      }});
}

// A reference to obj (nothing for nullptr), by its run-time class. A class without a
// registered form throws CArchiveException (Generic): the file would not read back.
template <class Family>
void WriteForeign(CArchiveWriter& ar, const Family* obj) {
    if (obj == nullptr) {
        ar.WriteObject(nullptr);
        return;
    }
    RegisterForeignForms();
    const void* self;
    if constexpr (std::is_polymorphic_v<Family>) {
        self = dynamic_cast<const void*>(obj);  // the most-derived object, as the form expects
    } else {
        self = obj;
    }
    const detail::WriteEntry* entry = detail::FindWriteEntry(typeid(*obj));
    if (entry == nullptr) throw CArchiveException(CArchiveException::Cause::Generic);
    ar.WriteObjectAs(self, *entry->info, entry->payload);
}

// An owned member: nothing, or a new object of a class of this family.
template <class Family>
std::unique_ptr<Family> ReadForeign(CArchiveReader& ar) {
    // No registration here: a class record is looked up by name (FindClass), which
    // registers every form first.
    std::unique_ptr<detail::CForeignHolder<Family>> holder =
        ar.ReadObject<detail::CForeignHolder<Family>>();
    if (!holder) return nullptr;
    std::unique_ptr<Family> obj = holder->Take();
    ar.Keep(std::move(holder));
    return obj;
}

// The object-array form: a count and one reference per element.
template <class Family>
void WriteForeignList(CArchiveWriter& ar, const std::vector<std::unique_ptr<Family>>& list) {
    ar.WriteCount(list.size());
    for (const auto& element : list) {
        if (!element) throw CArchiveException(CArchiveException::Cause::Generic);
        WriteForeign<Family>(ar, element.get());
    }
}

// Empty slots are refused, as for the project's own lists.
template <class Family>
std::vector<std::unique_ptr<Family>> ReadForeignList(CArchiveReader& ar) {
    const uint32_t count = ar.ReadCount(2);
    std::vector<std::unique_ptr<Family>> list;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<Family> element = ReadForeign<Family>(ar);
        if (!element) throw CArchiveException(CArchiveException::Cause::BadFormat);
        list.push_back(std::move(element));
    }
    return list;
}

}  // namespace kino::model
