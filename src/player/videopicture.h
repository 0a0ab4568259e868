#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/videoav.h"

namespace kino::player {

// Turns B, G, R, A frames into the 4:2:0 YUV pictures that H.264 and VP9 encode. Those
// need even sides: an odd width or height gets one more column or row that repeats the
// last one, so the picture keeps its pixels one to one (a scale to even sides would blur
// every frame) and the added edge matches its neighbour instead of a black line.
// The colours are converted with the BT.709 matrix into limited range and tagged so.
class CVideoPicture {
public:
    // The encoded size for a frame of width x height: each side rounded up to even.
    static int EvenSide(int side) { return side + (side & 1); }

    bool Create(int width, int height, std::string& error);

    // Converts one frame; the result, valid until the next call, is reused between
    // frames (made writable again when the encoder still holds the previous one).
    AVFrame* Convert(const uint8_t* pixels, int stride, std::string& error);

    // The colour tags of the pictures, for the encoder's context.
    static void TagColours(AVCodecContext* context);

private:
    int m_width = 0;
    int m_height = 0;
    int m_evenWidth = 0;
    int m_evenHeight = 0;
    SwsContextPtr m_scaler;
    AvFramePtr m_frame;
    std::vector<uint8_t> m_padded;  // the frame with its repeated edge, for odd sizes
};

}  // namespace kino::player
