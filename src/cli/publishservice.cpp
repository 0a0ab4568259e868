/*
 * Publishes a project to the hosting service from the command line. The account comes from the
 * application settings, and the password from a file or else the keyring. The publisher's status
 * lines and messages go to err, so out carries only the result: address, tour id and embed HTML,
 * one a line.
 */
#include "cli/publishservice.h"

#include <memory>
#include <vector>

#include "cli/projectinput.h"
#include "model/vfbdata.h"
#include "platform/appsettings.h"
#include "platform/files.h"
#include "publish/passwordkeyring.h"
#include "publish/serviceaccount.h"
#include "publish/servicepublisher.h"
#include "publish/servicetexts.h"

namespace kino::cli {

const char* const kPublishToServiceDescription =
    "With --service, publishes the project to the hosting service named in the settings\n"
    "(ServiceAddress, UserName and the other account fields) and prints the presentation's\n"
    "address, its tour id and the HTML code that embeds it. The password is the first line\n"
    "of --password-file FILE, else the one the editor keeps in the desktop's keyring.";

namespace {

// Keeps only the first line: "secret\r\n" gives "secret", a file without a line break gives all of
// it, and an empty file gives an empty password.
bool ReadPassword(const std::string& path, std::string& password, std::FILE* err) {
    std::vector<uint8_t> bytes;
    if (const auto kind = platform::ReadWholeFile(path, bytes);
        kind != platform::FileErrorKind::None) {
        std::fprintf(err, "kinorama publish: %s\n", platform::FileErrorMessage(kind, path).c_str());
        return false;
    }
    password.assign(bytes.begin(), bytes.end());
    password = password.substr(0, password.find_first_of("\r\n"));
    return true;
}

// Only '/' separates folders here: "shows/tour.krm" gives "tour.krm", while a path with
// backslashes stays whole.
std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int PublishToServiceCommand(const std::string& projectPath,
                            const std::optional<std::string>& passwordFile, std::FILE* out,
                            std::FILE* err) {
    const std::unique_ptr<model::CVFBData> project = ReadProjectFile(projectPath, "kinorama publish", err);
    if (!project) return 1;

    const platform::CAppSettings settings;
    publish::CServiceAccount account = publish::ReadServiceAccount(settings);
    // A password file wins over the keyring; with neither, the command fails before anything is
    // sent.
    if (passwordFile) {
        if (!ReadPassword(*passwordFile, account.password, err)) return 1;
    } else if (const auto stored = publish::CPasswordKeyring::Lookup(account.userName)) {
        account.password = *stored;
    } else {
        std::fprintf(err,
                     "kinorama publish: no password of %s in the keyring; give one with "
                     "--password-file FILE\n",
                     account.userName.c_str());
        return 1;
    }
    // A warning about the service address is printed, and publishing still goes on.
    if (const std::string warning = publish::PasswordWarning(account.address); !warning.empty())
        std::fprintf(err, "kinorama publish: %s\n", warning.c_str());

    publish::CPublishSink sink;
    sink.status = [err](const std::string& text) { std::fprintf(err, "%s\n", text.c_str()); };
    sink.message = [err](const publish::PublishMessage& box) {
        std::fprintf(err, "kinorama publish: %s\n", box.text.c_str());
    };
    publish::CPostOptions options;
    options.caFile = account.caFile;
    publish::CServicePublisher publisher(*project, FileName(projectPath), account, sink, options);
    const publish::ServiceRunEnd end = publisher.Run();
    // Success needs both a finished run and a publication status of "0" left in the project;
    // anything else exits with 1 and prints no result.
    if (end != publish::ServiceRunEnd::Finished || project->m_pubStatus != "0") return 1;
    std::fprintf(out, "%s\n%s\n%s\n", project->m_pubUrl.c_str(), project->m_pubId.c_str(),
                 project->m_pubHtml.c_str());
    return 0;
}

}  // namespace kino::cli
