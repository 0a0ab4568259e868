#pragma once

#include <string>

#include "model/vfbdata.h"

namespace kino::publish {

// Said by "&Launch" when there is no presentation address.
inline constexpr const char* kNothingToLaunchMessage =
    "No presentation to launch, please make sure you have successfully published a "
    "presentation.";

// The publication-complete page's status text for the project's publication record:
// empty when status and HTML code are both empty; the failure with its code for a status
// other than "0"; otherwise the success, for a disk publication (an address without
// "http") with the movie and projector paths beside the page's, and the HTML code to copy.
std::string CompleteStatusText(const model::CVFBData& project);

// The address the page shows: the record's, emptied for a failed publication.
std::string CompleteAddress(const model::CVFBData& project);

}  // namespace kino::publish
