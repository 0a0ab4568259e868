#include "app/accountpassword.h"

#include <map>
#include <mutex>

#include "publish/passwordkeyring.h"

namespace kino::app {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::string>& Remembered() {
    static std::map<std::string, std::string> passwords;
    return passwords;
}

}  // namespace

std::optional<std::string> AccountPassword(const std::string& userName) {
    {
        const std::lock_guard<std::mutex> guard(Lock());
        const auto found = Remembered().find(userName);
        if (found != Remembered().end()) return found->second;
    }
    return publish::CPasswordKeyring::Lookup(userName);
}

void RememberAccountPassword(const std::string& userName, const std::string& password) {
    const std::lock_guard<std::mutex> guard(Lock());
    Remembered()[userName] = password;
}

bool KeepAccountPassword(const std::string& userName, const std::string& password) {
    const bool stored = publish::CPasswordKeyring::Store(userName, password);
    // Remembered either way: this run uses what was just typed even if an older password
    // is stored under the same name elsewhere.
    RememberAccountPassword(userName, password);
    return stored;
}

}  // namespace kino::app
