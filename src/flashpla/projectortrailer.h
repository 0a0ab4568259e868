#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kino::flashpla {

// A projector is the player program with a movie appended to it: the program's bytes,
// the movie's bytes, then an 8-byte trailer of the marker and the movie's length, both
// 32-bit little-endian.
inline constexpr uint32_t kTrailerMarker = 0xFA123456;
inline constexpr size_t kTrailerSize = 8;

enum class TrailerStatus {
    Found,                 // offset and length name the movie
    NoMovie,               // no marker: a plain player program
    FileTooShort,          // fewer bytes than a trailer
    EmptyMovie,            // the trailer names a movie of no bytes
    LengthPastStart,       // the movie would begin before the file does
    MovieOverlapsProgram,  // the movie would begin inside the program's own bytes
    Unreadable,            // the file could not be read
};

struct MovieLocation {
    TrailerStatus status = TrailerStatus::NoMovie;
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Where the appended movie lies in a file of fileSize bytes whose last bytes are tail
// (the trailer when the file has one). programSize is where the program's own bytes end
// at the least (0 when unknown); a movie must begin at or after it.
MovieLocation LocateAppendedMovie(std::span<const uint8_t> tail, uint64_t fileSize,
                                  uint64_t programSize);

// Why a file holds no playable movie, for the message the user sees.
const char* TrailerStatusText(TrailerStatus status);

}  // namespace kino::flashpla
