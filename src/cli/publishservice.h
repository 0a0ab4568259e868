#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace kino::cli {

// What `kinorama publish PROJECT.krm --service` does, for its --help.
extern const char* const kPublishToServiceDescription;

// `kinorama publish PROJECT.krm --service [--password-file FILE]`: publishes the project to
// the hosting service of the settings ("ServiceAddress", the account fields; "ServiceCaFile"
// may name extra CA certificates to trust for https) as the editor does, and prints the
// presentation address, the tour id and the HTML code, one a line. The password is the
// first line of FILE, else the one kept in the keyring for "UserName". Status texts and a
// warning about a password going out unencrypted go to err. A failure exits 1 with the
// message the editor shows. The project file is only read.
int PublishToServiceCommand(const std::string& projectPath,
                            const std::optional<std::string>& passwordFile, std::FILE* out,
                            std::FILE* err);

}  // namespace kino::cli
