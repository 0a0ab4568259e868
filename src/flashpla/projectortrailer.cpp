/*
 * Interprets the trailer at the end of a program file. Of the last kTrailerSize bytes, the first
 * little-endian 32-bit word must be kTrailerMarker and the second is the movie's length. The movie
 * is taken to end just before the trailer. Each failed check gives its own TrailerStatus, which
 * TrailerStatusText turns into a phrase for messages.
 */
#include "flashpla/projectortrailer.h"

namespace kino::flashpla {

namespace {

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    // Assembled byte by byte as little-endian, whatever the host's byte order.
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

MovieLocation LocateAppendedMovie(std::span<const uint8_t> tail, uint64_t fileSize,
                                  uint64_t programSize) {
    MovieLocation location;
    if (fileSize < kTrailerSize || tail.size() < kTrailerSize) {
        location.status = TrailerStatus::FileTooShort;
        return location;
    }
    // The tail may be longer than the trailer; only its last kTrailerSize bytes are read.
    const std::span<const uint8_t> trailer = tail.last(kTrailerSize);
    if (ReadU32(trailer, 0) != kTrailerMarker) {
        location.status = TrailerStatus::NoMovie;
        return location;
    }
    const uint64_t length = ReadU32(trailer, 4);
    // Compared before subtracting, so that a length near 2^32 cannot wrap the offset.
    const uint64_t before = fileSize - kTrailerSize;
    // With 900 bytes before the trailer, a length of 300 puts the movie at offset 600. A length of
    // 950 is LengthPastStart, and a programSize of 700 makes 600 an overlap.
    if (length == 0) {
        location.status = TrailerStatus::EmptyMovie;
    } else if (length > before) {
        location.status = TrailerStatus::LengthPastStart;
    } else if (before - length < programSize) {
        location.status = TrailerStatus::MovieOverlapsProgram;
    } else {
        location.status = TrailerStatus::Found;
        location.offset = before - length;
        location.length = length;
    }
    return location;
}

const char* TrailerStatusText(TrailerStatus status) {
    switch (status) {
        case TrailerStatus::Found:
            return "a movie is appended";
        case TrailerStatus::NoMovie:
            return "no movie is appended to the program";
        case TrailerStatus::FileTooShort:
            return "the file is too short to hold a movie";
        case TrailerStatus::EmptyMovie:
            return "the appended movie is empty";
        case TrailerStatus::LengthPastStart:
            return "the appended movie's length is larger than the file";
        case TrailerStatus::MovieOverlapsProgram:
            return "the appended movie's length reaches into the player program";
        case TrailerStatus::Unreadable:
            return "the file cannot be read";
    }
    // Reached only for a value outside the enumeration.
    return "the file cannot be read";
}

}  // namespace kino::flashpla
