/*
 * Moves the hosting-service account between the application settings and a CServiceAccount, one
 * setting key per field.
 */
#include "publish/serviceaccount.h"

#include "platform/appsettings.h"

namespace kino::publish {

CServiceAccount ReadServiceAccount(const platform::CAppSettings& settings) {
    CServiceAccount account;
    account.address = settings.ReadText("ServiceAddress");
    // An empty setting is replaced by the built-in default, so address and site are never empty
    // after reading.
    if (account.address.empty()) account.address = kDefaultServiceAddress;
    account.site = settings.ReadText("ServiceSite");
    if (account.site.empty()) account.site = kDefaultServiceSite;
    account.userName = settings.ReadText("UserName");
    account.firstName = settings.ReadText("UserFirstName");
    account.lastName = settings.ReadText("UserLastName");
    account.company = settings.ReadText("UserCompany");
    account.email = settings.ReadText("UserEmail");
    account.caFile = settings.ReadText("ServiceCaFile");
    return account;
}

bool WriteServiceAccount(const platform::CAppSettings& settings, const CServiceAccount& account) {
    // The && chain stops at the first write that fails, leaving later fields unwritten; caFile and
    // password are never written.
    return settings.WriteText("ServiceAddress", account.address) &&
           settings.WriteText("ServiceSite", account.site) &&
           settings.WriteText("UserName", account.userName) &&
           settings.WriteText("UserFirstName", account.firstName) &&
           settings.WriteText("UserLastName", account.lastName) &&
           settings.WriteText("UserCompany", account.company) &&
           settings.WriteText("UserEmail", account.email);
}

}  // namespace kino::publish
