#pragma once

#include <string>

#include "platform/fileerror.h"

namespace kino::publish {

// The stand-alone player the program ships in its folder ("ProgramPath"); on this
// platform a program file without extension.
inline constexpr const char* kPlayerFileName = "FlashPla";

// The marker after the movie in a projector, 0xFA123456 little-endian.
inline constexpr uint32_t kProjectorMarker = 0xFA123456;

// What went wrong with which file.
struct FileFailure {
    platform::FileErrorKind kind = platform::FileErrorKind::None;
    std::string path;

    explicit operator bool() const { return kind != platform::FileErrorKind::None; }
};

// The projector path for a movie: swfPath with the part after its last period replaced by
// "exe" (".exe" appended when the name has no period).
std::string ProjectorPathFor(const std::string& swfPath);

// Writes the projector of the movie at swfPath beside it: the bytes of the player
// program at playerPath unchanged, the movie's bytes, the marker and the movie's length as
// a 32-bit little-endian number. The file is written beside its target and renamed, so a
// failure leaves the previous projector (or none), and it is made executable.
FileFailure WriteProjector(const std::string& playerPath, const std::string& swfPath);

}  // namespace kino::publish
