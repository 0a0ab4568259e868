#pragma once

#include <memory>
#include <string>

#include "player/gifpalette.h"
#include "player/gifquantizer.h"
#include "player/movieencoder.h"
#include "player/videocodec.h"
#include "player/videooutput.h"

namespace kino::player {

// A movie as an animated GIF that loops forever. The palette comes from a first pass
// over every frame (AddPaletteFrame), so that the frames themselves are never kept;
// called without that pass, the first frame alone chooses it.
//
// Timing: GIF delays are whole centiseconds, so frame i starts at i * 100 / fps
// centiseconds rounded, which keeps the average right (12 fps: 8, 9, 8, 8, 9, 8, ...).
// A frame equal to the one before only lengthens it; a frame less than 2 centiseconds
// after the last one shown is left out, since players show shorter delays as a tenth of
// a second.
class CGifEncoder : public CMovieEncoder {
public:
    static std::unique_ptr<CMovieEncoder> Open(const std::string& path,
                                               const EncoderSettings& settings,
                                               std::string& error);

    bool NeedsPalettePass() const override { return true; }
    bool AddPaletteFrame(const uint8_t* pixels, int stride) override;
    bool AddFrame(const uint8_t* pixels, int stride) override;
    bool AddAudio(const int16_t* interleavedStereo, size_t frames) override;

protected:
    bool Complete() override;
    void Discard() override { m_output.Discard(); }

private:
    explicit CGifEncoder(const EncoderSettings& settings) : CMovieEncoder(settings) {}

    bool Start(const std::string& path, std::string& error);
    AvFramePtr OpaqueFrame(const uint8_t* pixels, int stride, std::string& error) const;
    bool StartQuantizer(std::string& error);
    int64_t FrameStart(int64_t frame) const;  // in centiseconds
    bool SameAsShown(const AVFrame* frame) const;

    CVideoOutput m_output;
    CVideoCodec m_codec;
    CGifPalette m_palette;
    std::unique_ptr<CGifQuantizer> m_quantizer;
    AvFramePtr m_shown;      // the last frame sent to the file
    int64_t m_shownStart = 0;  // its start in centiseconds
    int64_t m_frames = 0;      // frames given to AddFrame
};

}  // namespace kino::player
