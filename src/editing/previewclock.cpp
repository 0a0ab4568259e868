#include "editing/previewclock.h"

#include <cstdio>

namespace kino::editing {

std::string PreviewTimeText(int frame) {
    // A player that has not started reports frame -1 or less; it shows no time yet.
    const long long seconds =
        frame < 0 ? 0 : (static_cast<long long>(frame) + 1) / kPreviewFramesPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%.2lld:%.2lld", seconds / 60, seconds % 60);
    return text;
}

int PreviewSliderMaximum(std::string_view moviePath, int totalFrames) {
    if (moviePath.empty() || totalFrames < 1) return 0;
    return totalFrames - 1;
}

}  // namespace kino::editing
