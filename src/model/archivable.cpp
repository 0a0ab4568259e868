#include "model/archivable.h"

#include <map>
#include <stdexcept>
#include <string>

#include "model/foreignform.h"

namespace kino::model {

namespace {

// Function-local so that registrars in other files may run before or after this one.
std::map<std::string, const ClassInfo*, std::less<>>& Registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> registry;
    return registry;
}

}  // namespace

void RegisterClass(const ClassInfo& info) {
    const std::string_view name = info.name ? std::string_view(info.name) : std::string_view();
    if (name.empty() || name.size() > kMaxClassNameLength || info.factory == nullptr)
        throw std::logic_error("persistent class without a usable name or factory");
    if (!Registry().emplace(std::string(name), &info).second)
        throw std::logic_error("persistent class registered twice: " + std::string(name));
}

const ClassInfo* FindClass(std::string_view name) {
    // The SWF and engine forms register on first use, so that every name is known
    // whichever class a file starts with.
    RegisterForeignForms();
    const auto& registry = Registry();
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

}  // namespace kino::model
