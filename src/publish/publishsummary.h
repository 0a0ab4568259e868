#pragma once

#include <cstdint>
#include <string>

#include "model/vfbdata.h"

namespace kino::publish {

// What the summary and the status line show until the movie's size is known.
inline constexpr const char* kCalculatingFileSize = "Calculating file size...";

// The publication's name N: the document's title (a file name, a folder before it is cut
// off at the last '/' or '\') up to its last period; the whole name when it has none.
// "Tour.final.krm" gives "Tour.final".
std::string PublicationName(const std::string& title);

// The movie's size as the summary shows it: bytes / 1024 as "%.2f KB" below 1,048,576
// bytes, else bytes / 1,048,576 as "%.2f MB".
std::string SizeText(uint64_t bytes);

// The publish page's summary, each line ended by CR LF: name, description and an empty
// line, the size (kCalculatingFileSize until it is known), stage width and height, the
// number of scenes and the frame rate.
std::string PublishSummary(const model::CVFBData& project, const std::string& name,
                           const std::string& sizeText = kCalculatingFileSize);

}  // namespace kino::publish
