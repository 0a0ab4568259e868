#pragma once

#include <string>
#include <string_view>

namespace kino::model {

class CVFBData;

// Brings a project read from a file of schema below 12 up to the current model, at the
// point of reading where the newer members would follow: character ids renumbered to
// the two-ids-per-asset scheme, background sound and picture and scene sounds moved
// from their legacy fields into objects, empty trailing scenes dropped, and the legacy
// entrance effects turned into effect tracks. The control panel is recorded by name.
void UpgradeOldProject(CVFBData& project);

// The name with its extension (from the last '.') replaced by ext, or ext appended
// when it has none.
std::string ChangeExtension(std::string_view name, std::string_view ext);

}  // namespace kino::model
