#pragma once

#include <optional>
#include <string>

namespace kino::app {

// The hosting service's account password for this run of the editor: the keyring's, else
// the one the user typed earlier in this run (kept in memory only, never written).
std::optional<std::string> AccountPassword(const std::string& userName);
// Stores password in the keyring; when there is none it is kept in memory for this run,
// and false says so.
bool KeepAccountPassword(const std::string& userName, const std::string& password);
// Keeps password in memory for this run only (a password asked while publishing).
void RememberAccountPassword(const std::string& userName, const std::string& password);

}  // namespace kino::app
