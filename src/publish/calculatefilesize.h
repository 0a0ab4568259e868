#pragma once

#include <optional>
#include <string>

#include "compiler/compilecancel.h"
#include "model/vfbdata.h"
#include "publish/publishsink.h"
#include "publish/tempmoviefile.h"

namespace kino::publish {

// Said when the movie for the size display cannot be compiled or written.
inline constexpr const char* kPrepareFailedMessage =
    "An error has occured, preparing the SWF file.";
inline constexpr const char* kReadyToPublish = "Ready to Publish.";
// Said (a warning) when the page is to be left while the size is still being calculated.
inline constexpr const char* kCalculationNotComplete = "File Calculation not complete.";

// The size calculation of the publish page, run on its worker thread: compiles the whole
// movie into file and gives the size text for the summary, after the status
// "Ready to Publish.". When the movie cannot be made, the message
// kPrepareFailedMessage goes out and nothing comes back: "&Publish" stays disabled and
// the summary keeps kCalculatingFileSize.
std::optional<std::string> CalculateFileSize(model::CVFBData& project, CTempMovieFile& file,
                                             const CPublishSink& sink,
                                             const compiler::CCompileCancel* cancel = nullptr);

// The summary with its size line filled in: the first kCalculatingFileSize replaced by
// sizeText.
std::string WithSizeText(std::string summary, const std::string& sizeText);

}  // namespace kino::publish
