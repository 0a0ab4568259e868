#include "player/gifquantizer.h"

#include <utility>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include "player/giffilters.h"

namespace kino::player {

namespace {
// Ordered dithering: its pattern is fixed to the pixel grid, so a gradient that does not
// move gives the same indices in every frame (error diffusion shimmers as anything else
// in the frame changes). At the gentlest scale, 5, a palette chosen from the whole movie
// still shows no bands on smooth stages, and the file is about half the size of one
// dithered by error diffusion (sierra2_4a) and a fifth smaller than at scale 3.
constexpr const char* kDither = "dither=bayer:bayer_scale=5:diff_mode=rectangle";
}  // namespace

bool CGifQuantizer::Create(int width, int height, const AVFrame* palette, Output output,
                           std::string& error) {
    m_output = std::move(output);
    m_graph.reset(avfilter_graph_alloc());
    m_result.reset(av_frame_alloc());
    if (!m_graph || !m_result) {
        error = "Out of memory for the GIF colours";
        return false;
    }
    AVFilterContext* colours = nullptr;
    AVFilterContext* mapper = nullptr;
    if (!CreateFrameSource(m_graph.get(), "frames", width, height, m_source, error) ||
        !CreateFrameSource(m_graph.get(), "palette", palette->width, palette->height, colours,
                           error) ||
        !CreateFilter(m_graph.get(), "paletteuse", kDither, mapper, error) ||
        !CreateFilter(m_graph.get(), "buffersink", nullptr, m_sink, error) ||
        !LinkFilters(m_source, 0, mapper, 0, error) || !LinkFilters(colours, 0, mapper, 1, error) ||
        !LinkFilters(mapper, 0, m_sink, 0, error) || !ConfigureGraph(m_graph.get(), error))
        return false;
    // The palette is the second input's only frame; the filter keeps using it to the end.
    AvFramePtr first(av_frame_clone(palette));
    if (!first) {
        error = "Out of memory for the GIF colours";
        return false;
    }
    first->pts = 0;
    int result = av_buffersrc_add_frame(colours, first.get());
    if (result >= 0) result = av_buffersrc_add_frame(colours, nullptr);
    if (result < 0) {
        error = "Cannot set the GIF palette: " + AvErrorText(result);
        return false;
    }
    return true;
}

bool CGifQuantizer::Add(const AVFrame* frame, std::string& error) {
    const int result = av_buffersrc_write_frame(m_source, frame);
    if (result < 0) {
        error = "Cannot map the GIF colours: " + AvErrorText(result);
        return false;
    }
    return Drain(error);
}

bool CGifQuantizer::Finish(std::string& error) {
    const int result = av_buffersrc_add_frame(m_source, nullptr);
    if (result < 0) {
        error = "Cannot map the GIF colours: " + AvErrorText(result);
        return false;
    }
    return Drain(error);
}

bool CGifQuantizer::Drain(std::string& error) {
    for (;;) {
        const int result = av_buffersink_get_frame(m_sink, m_result.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) {
            error = "Cannot map the GIF colours: " + AvErrorText(result);
            return false;
        }
        const bool sent = m_output(m_result.get(), error);
        av_frame_unref(m_result.get());
        if (!sent) return false;
    }
}

}  // namespace kino::player
