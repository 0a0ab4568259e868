#pragma once

#include <string>

#include "player/videoav.h"

namespace kino::player {

// Chooses one palette of at most 256 colours for a whole animation from the colour
// statistics of all its frames (FFmpeg's palettegen). Only a histogram is kept, never
// the frames, so a long movie costs no more memory than a short one.
class CGifPalette {
public:
    bool Create(int width, int height, std::string& error);

    // One B, G, R, A frame of the created size (the palette keeps no reference to it).
    bool Add(const AVFrame* frame, std::string& error);

    int64_t Frames() const { return m_frames; }

    // The palette as a 16 x 16 frame of B, G, R, A colours, one per entry; one colour is
    // kept free for the GIF encoder's transparent pixels (unchanged areas of a frame).
    AvFramePtr Finish(std::string& error);

private:
    AvFilterGraphPtr m_graph;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
    int64_t m_frames = 0;
};

}  // namespace kino::player
