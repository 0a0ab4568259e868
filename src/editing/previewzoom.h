#pragma once

#include <array>
#include <string_view>

namespace kino::editing {

// The preview window's zoom list and the factor an entry stands for.

inline constexpr std::array<std::string_view, 6> kPreviewZoomEntries{"25%",  "50%",  "75%",
                                                                     "100%", "150%", "200%"};
inline constexpr std::string_view kPreviewInitialZoom = "100%";

// The entry's number up to the percent sign as a factor: "150%" gives 1.5. A text
// without a leading number gives 0.
double PreviewZoomFactor(std::string_view entry);

}  // namespace kino::editing
