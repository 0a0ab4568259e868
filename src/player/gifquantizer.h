#pragma once

#include <functional>
#include <string>

#include "player/videoav.h"

namespace kino::player {

// Maps B, G, R, A frames onto one fixed palette with dithering (FFmpeg's paletteuse).
// Only the part of a frame that differs from the one before is dithered again, so still
// areas keep exactly the same indices from frame to frame and the GIF encoder can leave
// them out.
class CGifQuantizer {
public:
    // Receives each 8-bit paletted frame as it comes out (valid during the call only).
    using Output = std::function<bool(AVFrame* frame, std::string& error)>;

    // palette: 16 x 16 B, G, R, A colours, as CGifPalette gives it.
    bool Create(int width, int height, const AVFrame* palette, Output output,
                std::string& error);

    // One frame of the created size, its pts in centiseconds; the frame is not changed.
    bool Add(const AVFrame* frame, std::string& error);

    // Pushes out what the filter still holds.
    bool Finish(std::string& error);

private:
    bool Drain(std::string& error);

    AvFilterGraphPtr m_graph;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
    AvFramePtr m_result;
    Output m_output;
};

}  // namespace kino::player
