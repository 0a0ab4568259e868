#pragma once

#include <string>
#include <vector>

namespace kino::editing {

// The "Quick Effects" list of the object main pages: the reserved entries "<Customized>"
// (the object follows no named effect), "<Add New>" (saves the object's settings under a
// new name) and "<Clear>" (puts back a new object's settings), then the effects of the
// quick effects file in file order. What choosing, saving and deleting do with an entry.
class CQuickEffectList {
public:
    // The reserved entries first, then fileNames; a file name that is a reserved entry
    // is listed once, in its reserved place.
    static std::vector<std::string> Entries(const std::vector<std::string>& fileNames);
    static bool IsReserved(const std::string& entry);

    // Choosing "<Add New>" saves; any other entry is applied.
    static bool ChoosingSaves(const std::string& entry);
    // The names the "Quick Effect Name" dialog offers: the file's effects, none reserved.
    static std::vector<std::string> SaveNames(const std::vector<std::string>& fileNames);
    // Delete asks about an effect the file holds; "<Add New>" and "<Clear>" are never
    // deleted.
    static bool CanDelete(const std::string& entry, const std::vector<std::string>& fileNames);
    // The entry's place in entries; -1 for a name the list lacks.
    static int IndexOf(const std::vector<std::string>& entries, const std::string& name);
};

}  // namespace kino::editing
