#pragma once

#include <string>
#include <string_view>

namespace kino::platform {

// What went wrong with a file, in the categories the user is told about.
enum class FileErrorKind {
    None,
    NotFound,
    AccessDenied,
    DiskFull,
    BadPath,
    TooManyOpenFiles,
    HardIo,
    AlreadyExists,
    Generic,
};

// The category of an errno value.
FileErrorKind FileErrorKindFromErrno(int err);

// The standard file-error text for the file at path, as the file-error message box
// shows it, e.g. "Access to /home/a/show.krm was denied.".
std::string FileErrorMessage(FileErrorKind kind, std::string_view path);

}  // namespace kino::platform
