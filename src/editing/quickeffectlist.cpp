/*
 * Builds and queries the Quick Effects list as plain string vectors. The three reserved entries
 * always lead. File names follow in file order, with reserved names and repeats dropped. The
 * remaining helpers decide what choosing, saving or deleting an entry does.
 */
#include "editing/quickeffectlist.h"

#include <algorithm>

#include "editing/transitionlist.h"

namespace kino::editing {

namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool CQuickEffectList::IsReserved(const std::string& entry) {
    return entry == kCustomizedEntry || entry == kAddNewEntry || entry == kClearEntry;
}

std::vector<std::string> CQuickEffectList::Entries(const std::vector<std::string>& fileNames) {
    std::vector<std::string> entries = {kCustomizedEntry, kAddNewEntry, kClearEntry};
    for (const std::string& name : fileNames)
        if (!IsReserved(name) && !Holds(entries, name)) entries.push_back(name);
    return entries;
}

bool CQuickEffectList::ChoosingSaves(const std::string& entry) { return entry == kAddNewEntry; }

std::vector<std::string> CQuickEffectList::SaveNames(const std::vector<std::string>& fileNames) {
    std::vector<std::string> names;
    for (const std::string& name : fileNames)
        if (!IsReserved(name) && !Holds(names, name)) names.push_back(name);
    return names;
}

bool CQuickEffectList::CanDelete(const std::string& entry, const std::vector<std::string>& fileNames) {
    // "<Customized>" is not excluded here, so it can be deleted when the file itself holds that
    // name.
    return entry != kAddNewEntry && entry != kClearEntry && Holds(fileNames, entry);
}

int CQuickEffectList::IndexOf(const std::vector<std::string>& entries, const std::string& name) {
    const auto found = std::find(entries.begin(), entries.end(), name);
    // The first match wins, which matters only if entries holds a name twice.
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

}  // namespace kino::editing
