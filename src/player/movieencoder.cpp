/*
 * Picks the encoder for an export from the file extension, after checking the requested size,
 * frame rate and thread count. It also keeps the failure and finish state that every encoder
 * shares: the first failure is recorded once and discards the unfinished file, later calls see
 * Failed and return false, and Finish reports the stored message.
 */
#include "player/movieencoder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "player/gifencoder.h"
#include "player/videoencoder.h"

namespace kino::player {

namespace {

// The extension with its dot, lower-cased byte by byte; the cast to unsigned char keeps tolower
// defined for bytes above 127. "Clip.GIF" gives ".gif", and a name without a dot gives an empty
// string.
std::string LowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string CheckSettings(const EncoderSettings& settings) {
    if (settings.width < 1 || settings.height < 1 || settings.width > kEncoderMaxSide ||
        settings.height > kEncoderMaxSide)
        return "Unsupported frame size " + std::to_string(settings.width) + "x" +
               std::to_string(settings.height);
    // A frame rate from 1 frame in 1000 seconds to 1000 frames per second.
    const int64_t num = settings.frameRateNum;
    const int64_t den = settings.frameRateDen;
    // Each side is bounded by the other times 1000, so 1/1000 and 1000/1 pass but 1/1001 fails;
    // the int64 copies keep den * 1000 from overflowing int.
    if (num < 1 || den < 1 || num > den * 1000 || den > num * 1000)
        return "Unsupported frame rate " + std::to_string(num) + "/" + std::to_string(den);
    if (settings.threads < 0 || settings.threads > 64)
        return "Unsupported thread count " + std::to_string(settings.threads);
    return {};
}

}  // namespace

std::unique_ptr<CMovieEncoder> CMovieEncoder::Open(const std::string& path,
                                                   const EncoderSettings& settings,
                                                   std::string& error) {
    error.clear();
    const std::string extension = LowerExtension(path);
    if (extension != ".mp4" && extension != ".webm" && extension != ".gif") {
        error = (extension.empty() ? "No movie format in \"" + path + "\""
                                   : "Unknown movie format \"" + extension + "\" of \"" + path +
                                         "\"") +
                ": use .mp4, .webm or .gif";
        return nullptr;
    }
    if (error = CheckSettings(settings); !error.empty()) return nullptr;
    QuietFfmpegLog();
    if (extension == ".gif") return CGifEncoder::Open(path, settings, error);
    return CVideoEncoder::Open(path, settings,
                               extension == ".mp4" ? VideoKind::Mp4 : VideoKind::WebM, error);
}

bool CMovieEncoder::AddPaletteFrame(const uint8_t* /*pixels*/, int /*stride*/) {
    return CheckOpen();
}

bool CMovieEncoder::Finish(std::string& error) {
    // A second Finish after a success is recorded as a failure through Fail; after a failure it
    // only reports the stored message again, since Complete runs only while nothing has failed.
    if (m_finished && !Failed()) return Fail("The movie is already finished");
    m_finished = true;
    if (!Failed()) Complete();
    error = m_error;
    return error.empty();
}

bool CMovieEncoder::Fail(const std::string& message) {
    if (m_error.empty()) {
        // Only the first message is kept and Discard runs only for it; an empty message still gets
        // a generic text, because Failed tests for a non-empty m_error.
        m_error = message.empty() ? "Movie export failed" : message;
        Discard();
    }
    return false;
}

bool CMovieEncoder::CheckOpen() {
    if (Failed()) return false;
    if (m_finished) return Fail("The movie is already finished");
    return true;
}

bool CMovieEncoder::CheckFrame(const uint8_t* pixels, int stride) {
    if (!CheckOpen()) return false;
    if (pixels == nullptr) return Fail("No frame pixels");
    if (stride < m_settings.width * 4)
        return Fail("Frame rows of " + std::to_string(stride) + " bytes are too short for " +
                    std::to_string(m_settings.width) + " pixels");
    return true;
}

}  // namespace kino::player
