/*
 * Collects the colours of frames through a palettegen filter graph and yields a single 256-entry
 * palette at the end. Create builds the chain source -> palettegen -> buffersink. Add pushes each
 * frame into the chain. Finish flushes the graph, reads the palette and frees the graph.
 */
#include "player/gifpalette.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include "player/giffilters.h"

namespace kino::player {

bool CGifPalette::Create(int width, int height, std::string& error) {
    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph) {
        error = "Out of memory for the GIF palette";
        return false;
    }
    AVFilterContext* generator = nullptr;
    if (!CreateFrameSource(m_graph.get(), "frames", width, height, m_source, error) ||
        !CreateFilter(m_graph.get(), "palettegen",
                      "max_colors=256:reserve_transparent=1:stats_mode=full", generator,
                      error) ||
        !CreateFilter(m_graph.get(), "buffersink", nullptr, m_sink, error) ||
        !LinkFilters(m_source, 0, generator, 0, error) ||
        !LinkFilters(generator, 0, m_sink, 0, error) ||
        !ConfigureGraph(m_graph.get(), error))
        return false;
    return true;
}

bool CGifPalette::Add(const AVFrame* frame, std::string& error) {
    // palettegen gives nothing back until the end, so there is nothing to pull here.
    const int result = av_buffersrc_write_frame(m_source, frame);
    if (result < 0) {
        error = "Cannot collect the GIF colours: " + AvErrorText(result);
        return false;
    }
    ++m_frames;
    return true;
}

AvFramePtr CGifPalette::Finish(std::string& error) {
    // A null frame ends the stream, which is what makes palettegen emit its palette.
    int result = av_buffersrc_add_frame(m_source, nullptr);
    AvFramePtr palette(av_frame_alloc());
    if (result >= 0 && !palette) result = AVERROR(ENOMEM);
    if (result >= 0) result = av_buffersink_get_frame(m_sink, palette.get());
    // The palette arrives as a BGRA image of 256 pixels in all; any other shape is reported as an
    // error.
    if (result >= 0 && (palette->format != AV_PIX_FMT_BGRA || palette->width * palette->height != 256))
        result = AVERROR_BUG;
    if (result < 0) {
        error = "Cannot choose the GIF palette: " + AvErrorText(result);
        return nullptr;
    }
    // The graph is freed here, so Add and Finish cannot be used afterwards.
    m_graph.reset();
    return palette;
}

}  // namespace kino::player
