#pragma once

#include <string>

namespace kino::platform {
class CAppSettings;
}

namespace kino::publish {

// The hosting service and the account the requests carry. Everything but the password
// comes from the settings; the password from the keyring or from the user, never from the
// settings file.
struct CServiceAccount {
    std::string address;  // "ServiceAddress": where requests are posted
    std::string site;     // "ServiceSite": the address presentations are published under
    std::string userName;
    std::string firstName;
    std::string lastName;
    std::string company;
    std::string email;
    std::string password;
    // "ServiceCaFile": certificates to trust for an https service besides the system's
    // (a service with its own certificate authority); read, never written back.
    std::string caFile;
};

// The request address used when the settings name none.
inline constexpr const char* kDefaultServiceAddress =
    "https://publish.kinorama.net/VantriFlash/ProcessRequest3.asp";
inline constexpr const char* kDefaultServiceSite = "https://publish.kinorama.net/";

// The account's fields from the settings ("ServiceAddress", "ServiceSite", "UserName",
// "UserFirstName", "UserLastName", "UserCompany", "UserEmail", "ServiceCaFile"); the
// password stays empty.
CServiceAccount ReadServiceAccount(const platform::CAppSettings& settings);

// Writes the same fields back (the password is not written). False when the settings
// cannot be written.
bool WriteServiceAccount(const platform::CAppSettings& settings, const CServiceAccount& account);

}  // namespace kino::publish
