/*
 * Stores, looks up and deletes the hosting service's password through libsecret's blocking calls.
 * All of them use one schema whose single attribute is "user". Each call must pass the same
 * attribute name and value, or a lookup or clear misses what Store wrote. GLib errors are freed at
 * once and only decide the return value.
 */
#include "publish/passwordkeyring.h"

#include <libsecret/secret.h>

namespace kino::publish {

namespace {

// The static is built on the first call and stays valid for the program's life. The attribute list
// ends with a null-named entry, and no flags are set, so items match on the schema's name as well
// as on the user.
const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "net.kinorama.HostingServicePassword",
        SECRET_SCHEMA_NONE,
        {{"user", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

}  // namespace

std::optional<std::string> CPasswordKeyring::Lookup(const std::string& userName) {
    GError* error = nullptr;
    gchar* password =
        secret_password_lookup_sync(Schema(), nullptr, &error, "user", userName.c_str(), nullptr);
    if (error != nullptr) g_error_free(error);
    if (password == nullptr) return std::nullopt;
    // The text is copied before the library's own free function releases it.
    std::string text = password;
    secret_password_free(password);
    return text;
}

bool CPasswordKeyring::Store(const std::string& userName, const std::string& password) {
    GError* error = nullptr;
    const std::string label = "Kinorama hosting service password for " + userName;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   password.c_str(), nullptr, &error, "user", userName.c_str(),
                                   nullptr);
    if (error != nullptr) g_error_free(error);
    return stored != FALSE;
}

bool CPasswordKeyring::Clear(const std::string& userName) {
    GError* error = nullptr;
    // Only an error counts as failure, so clearing when nothing is stored gives true.
    secret_password_clear_sync(Schema(), nullptr, &error, "user", userName.c_str(), nullptr);
    if (error == nullptr) return true;
    g_error_free(error);
    return false;
}

}  // namespace kino::publish
