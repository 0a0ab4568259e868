#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace kino::model {

class CArchivable;
class CArchiveReader;
class CArchiveWriter;

// Run-time class record of a persistent class: the exact name written into project
// files (at most 63 bytes), the schema the writer stores, and the factory the reader
// uses to create an empty object before it reads the payload.
struct ClassInfo {
    using Factory = std::unique_ptr<CArchivable> (*)();
    const char* name;
    uint16_t schema;
    Factory factory;
};

// Base of every class that travels in the object archive by reference.
class CArchivable {
public:
    virtual ~CArchivable() = default;
    virtual const ClassInfo& GetClass() const = 0;
    // Writes the payload: the members only, never the class record or reference.
    virtual void Serialize(CArchiveWriter& ar) const = 0;
    // Reads a payload written under the given schema (that of the class record read).
    virtual void Deserialize(CArchiveReader& ar, uint32_t schema) = 0;
};

// Longest class name a class record may carry.
inline constexpr size_t kMaxClassNameLength = 63;

// The registry of persistent classes, looked up by exact (case-sensitive) name.
// Registering a name twice, or a name longer than kMaxClassNameLength, is a programming
// error and throws std::logic_error.
void RegisterClass(const ClassInfo& info);
const ClassInfo* FindClass(std::string_view name);

// Registers a class while the program starts (see KINO_IMPLEMENT_SERIAL).
struct CClassRegistrar {
    explicit CClassRegistrar(const ClassInfo& info) { RegisterClass(info); }
};

}  // namespace kino::model

// In the class body: the class record and GetClass.
#define KINO_DECLARE_SERIAL(Class)                                                  \
public:                                                                             \
    static const ::kino::model::ClassInfo kClassInfo;                               \
    const ::kino::model::ClassInfo& GetClass() const override { return kClassInfo; }

// In the class's own .cpp, beside its Serialize/Deserialize, inside its namespace: any
// program that uses the class links that file and so registers it. Class must be default
// constructible.
#define KINO_IMPLEMENT_SERIAL(Class, className, classSchema)                         \
    const ::kino::model::ClassInfo Class::kClassInfo{                                \
        className, classSchema,                                                     \
        []() -> std::unique_ptr<::kino::model::CArchivable> { return std::make_unique<Class>(); }}; \
    static const ::kino::model::CClassRegistrar kinoRegistrar##Class(Class::kClassInfo)
