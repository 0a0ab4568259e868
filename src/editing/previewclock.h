#pragma once

#include <string>
#include <string_view>

namespace kino::editing {

// The preview window's position read-out: the time shown for a frame of the movie and
// the range of the position slider, one step per frame.

// Movies play at 12 frames per second.
inline constexpr int kPreviewFramesPerSecond = 12;

// "mm:ss" for a frame numbered from 0: the whole seconds of (frame + 1) / 12, so frame
// 11 is the first to show one second.
std::string PreviewTimeText(int frame);

// The slider's maximum for a movie of that many frames: the last frame's number, 0 when
// there is no movie file or no frame.
int PreviewSliderMaximum(std::string_view moviePath, int totalFrames);

}  // namespace kino::editing
