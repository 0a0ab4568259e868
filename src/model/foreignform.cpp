/*
 * Keeps the map from run-time type to write entry in which WriteForeign looks a foreign object's
 * class up.
 */
#include "model/foreignform.h"

#include <unordered_map>

namespace kino::model::detail {

namespace {

std::unordered_map<std::type_index, WriteEntry>& WriteEntries() {
    // The map is function-local, so registrations from any translation unit find it already built.
    static std::unordered_map<std::type_index, WriteEntry> entries;
    return entries;
}

}  // namespace

void AddWriteEntry(std::type_index type, WriteEntry entry) {
    if (!WriteEntries().emplace(type, entry).second)
        throw std::logic_error("persistent form registered twice");
}

const WriteEntry* FindWriteEntry(std::type_index type) {
    const auto& entries = WriteEntries();
    const auto it = entries.find(type);
    // Pointers into an unordered_map stay valid as it grows.
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace kino::model::detail
