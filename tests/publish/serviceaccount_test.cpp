/*
 * Checks the stored service account settings and the password keyring. Account fields written to a
 * settings file read back unchanged, quotes and ampersands included. The password is neither read
 * back nor present anywhere in the file. The keyring test points the session bus at a socket that
 * does not exist, so storing and looking up both fail.
 */
#include "publish/serviceaccount.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/appsettings.h"
#include "publish/passwordkeyring.h"

namespace kino::publish {
namespace {

TEST(ServiceAccount, SettingsRoundTripWithoutThePassword) {
    const std::string path = ::testing::TempDir() + "/service-account.ini";
    // Removing the file first means the first read finds no stored values, so the defaults apply.
    std::remove(path.c_str());
    const platform::CAppSettings settings(path);

    const CServiceAccount defaults = ReadServiceAccount(settings);
    EXPECT_EQ(defaults.address, kDefaultServiceAddress);
    EXPECT_EQ(defaults.address.rfind("https://", 0), 0u);
    EXPECT_NE(defaults.address.find("/VantriFlash/ProcessRequest3.asp"), std::string::npos);

    CServiceAccount account{"http://127.0.0.1:8080/VantriFlash/ProcessRequest3.asp",
                            "http://127.0.0.1:8080/", "ann", "Ann", "O'Neil", "A&B",
                            "ann@example.org", "secret-password", ""};
    ASSERT_TRUE(WriteServiceAccount(settings, account));
    const CServiceAccount read = ReadServiceAccount(settings);
    EXPECT_EQ(read.address, account.address);
    EXPECT_EQ(read.site, account.site);
    EXPECT_EQ(read.userName, "ann");
    EXPECT_EQ(read.firstName, "Ann");
    EXPECT_EQ(read.lastName, "O'Neil");
    EXPECT_EQ(read.company, "A&B");
    EXPECT_EQ(read.email, "ann@example.org");
    // The password comes back empty, and the raw file text is then searched to prove that it was
    // never written.
    EXPECT_EQ(read.password, "");
    std::stringstream file;
    file << std::ifstream(path).rdbuf();
    EXPECT_EQ(file.str().find("secret-password"), std::string::npos);

    // The certificates an https service is trusted with come along from the settings.
    ASSERT_TRUE(settings.WriteText("ServiceCaFile", "/srv/service-ca.pem"));
    EXPECT_EQ(ReadServiceAccount(settings).caFile, "/srv/service-ca.pem");
}

TEST(PasswordKeyring, WithoutAKeyringNothingIsStoredOrFound) {
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kinorama-test-bus", 1);
    // With no reachable session bus, Store returns false and Lookup gives no value. The earlier
    // bus address is put back afterwards.
    EXPECT_FALSE(CPasswordKeyring::Store("ann", "pw"));
    EXPECT_FALSE(CPasswordKeyring::Lookup("ann").has_value());
    if (previous != nullptr)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace kino::publish
