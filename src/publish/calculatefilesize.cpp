/*
 * Compiles the whole movie into a temporary file to find its size for the publish page, and puts
 * that size text into the summary in place of the calculating marker.
 */
#include "publish/calculatefilesize.h"

#include "publish/publishsummary.h"

namespace kino::publish {

std::optional<std::string> CalculateFileSize(model::CVFBData& project, CTempMovieFile& file,
                                             const CPublishSink& sink,
                                             const compiler::CCompileCancel* cancel) {
    if (!file.Compile(project, cancel)) {
        // A cancelled calculation is no failure the user must hear of.
        if (cancel != nullptr && cancel->Requested()) return std::nullopt;
        sink.Message({"Kinorama", kPrepareFailedMessage, MessageIcon::Error});
        return std::nullopt;
    }
    // The size is read from the file just compiled, before the ready status goes out.
    std::string size = SizeText(file.Size());
    sink.Status(kReadyToPublish);
    return size;
}

std::string WithSizeText(std::string summary, const std::string& sizeText) {
    const std::string marker = kCalculatingFileSize;
    const size_t at = summary.find(marker);
    // Only the first marker is replaced; a summary without it comes back unchanged.
    if (at != std::string::npos) summary.replace(at, marker.size(), sizeText);
    return summary;
}

}  // namespace kino::publish
