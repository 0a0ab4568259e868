/*
 * Maps errno values to the file-error categories, and each category to the sentence shown for a
 * path.
 */
#include "platform/fileerror.h"

#include <cerrno>

namespace kino::platform {

FileErrorKind FileErrorKindFromErrno(int err) {
    switch (err) {
    // errno 0 maps to None, so a caller that knows a call failed must not take None as success.
    case 0: return FileErrorKind::None;
    case ENOENT:
    case ENOTDIR: return FileErrorKind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    // Opening a folder as a file is reported as denied access.
    case EISDIR:
    case ETXTBSY: return FileErrorKind::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileErrorKind::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return FileErrorKind::BadPath;
    case EMFILE:
    case ENFILE: return FileErrorKind::TooManyOpenFiles;
    case EIO: return FileErrorKind::HardIo;
    case EEXIST: return FileErrorKind::AlreadyExists;
    default: return FileErrorKind::Generic;
    }
}

std::string FileErrorMessage(FileErrorKind kind, std::string_view path) {
    const std::string p(path);
    switch (kind) {
    case FileErrorKind::NotFound: return p + " was not found.";
    case FileErrorKind::AccessDenied: return "Access to " + p + " was denied.";
    case FileErrorKind::DiskFull: return "There is not enough space on the disk to write " + p + ".";
    case FileErrorKind::BadPath: return p + " contains an invalid path.";
    case FileErrorKind::TooManyOpenFiles:
        return p + " could not be opened because there are too many open files.";
    case FileErrorKind::HardIo: return "A hardware I/O error was reported while accessing " + p + ".";
    case FileErrorKind::AlreadyExists: return p + " already exists.";
    case FileErrorKind::None:
    case FileErrorKind::Generic: break;
    }
    // None and Generic both get the generic sentence, as does any other value.
    return "An unexpected error occurred while accessing " + p + ".";
}

}  // namespace kino::platform
