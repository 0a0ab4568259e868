#pragma once

#include <optional>
#include <string>

namespace kino::publish {

// The hosting service's account password in the desktop's keyring (the Secret Service),
// under a schema of the program's own with the user name as its attribute. The password
// never goes into the settings file. Without a keyring every call fails and the caller
// asks the user and keeps the answer in memory.
class CPasswordKeyring {
public:
    // The stored password of userName; nothing when none is stored or there is no keyring.
    static std::optional<std::string> Lookup(const std::string& userName);
    // False when there is no keyring to store into.
    static bool Store(const std::string& userName, const std::string& password);
    // True when no password of userName is left stored.
    static bool Clear(const std::string& userName);
};

}  // namespace kino::publish
