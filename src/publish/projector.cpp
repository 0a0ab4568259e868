/*
 * Builds a projector: the player program's bytes, then the movie's bytes, then an eight-byte
 * trailer of the marker and the movie's length. Both inputs are read whole, and any failure
 * returns a FileFailure naming the file involved. The result is written through
 * platform::WriteFileAtomically and then given execute bits. An empty FileFailure means success.
 */
#include "publish/projector.h"

#include <sys/stat.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/files.h"

namespace kino::publish {

using platform::FileErrorKind;

// Periods in folder names are ignored: "/a.b/movie" gives "/a.b/movie.exe", "/x/m.swf" gives
// "/x/m.exe" and "m." gives "m.exe".
std::string ProjectorPathFor(const std::string& swfPath) {
    const size_t slash = swfPath.rfind('/');
    const size_t dot = swfPath.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return swfPath + ".exe";
    return swfPath.substr(0, dot + 1) + "exe";
}

FileFailure WriteProjector(const std::string& playerPath, const std::string& swfPath) {
    std::vector<uint8_t> bytes;
    if (const FileErrorKind kind = platform::ReadWholeFile(playerPath, bytes);
        kind != FileErrorKind::None)
        return {kind, playerPath};
    std::vector<uint8_t> movie;
    if (const FileErrorKind kind = platform::ReadWholeFile(swfPath, movie);
        kind != FileErrorKind::None)
        return {kind, swfPath};
    const std::string path = ProjectorPathFor(swfPath);
    // The trailer counts the movie in 32 bits.
    if (movie.size() > std::numeric_limits<uint32_t>::max()) return {FileErrorKind::Generic, path};
    const auto length = static_cast<uint32_t>(movie.size());
    bytes.insert(bytes.end(), movie.begin(), movie.end());
    // Each value goes low byte first: a length of 1000 writes E8 03 00 00.
    for (const uint32_t value : {kProjectorMarker, length})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    if (const FileErrorKind kind = platform::WriteFileAtomically(path, bytes);
        kind != FileErrorKind::None)
        return {kind, path};
    // A program: executable by whoever may read it.
    struct stat info {};
    // A failing stat after the write is ignored, and the run still reports success.
    if (::stat(path.c_str(), &info) == 0) {
        // Read bits moved two places become execute bits: 0644 gives 0444 >> 2 = 0111, so the file
        // becomes 0755, and 0640 becomes 0750.
        const mode_t read = info.st_mode & 0444;
        ::chmod(path.c_str(), (info.st_mode & 07777) | (read >> 2));
    }
    return {};
}

}  // namespace kino::publish
