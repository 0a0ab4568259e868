/*
 * Wraps the libavfilter calls used to build the GIF filter graphs. Each wrapper turns a negative
 * result into a one-line message in error and returns false. A graph is built by creating a frame
 * source and filters, linking their pads, and then configuring the graph.
 */
#include "player/giffilters.h"

namespace kino::player {

bool CreateFrameSource(AVFilterGraph* graph, const char* name, int width, int height,
                       AVFilterContext*& source, std::string& error) {
    // The time base of 1/100 matches the encoder's centisecond pts.
    const std::string options = "video_size=" + std::to_string(width) + "x" +
                                std::to_string(height) +
                                ":pix_fmt=bgra:time_base=1/100:pixel_aspect=1/1";
    const int result = avfilter_graph_create_filter(&source, avfilter_get_by_name("buffer"), name,
                                                    options.c_str(), nullptr, graph);
    if (result < 0) {
        error = "Cannot set up the GIF frames: " + AvErrorText(result);
        return false;
    }
    return true;
}

bool CreateFilter(AVFilterGraph* graph, const char* filterName, const char* options,
                  AVFilterContext*& filter, std::string& error) {
    const AVFilter* kind = avfilter_get_by_name(filterName);
    // A filter missing from the FFmpeg build is reported as not found instead of being passed on
    // as null.
    const int result = kind == nullptr ? AVERROR_FILTER_NOT_FOUND
                                       : avfilter_graph_create_filter(&filter, kind, filterName,
                                                                      options, nullptr, graph);
    if (result < 0) {
        error = std::string("Cannot set up the ") + filterName + " filter: " + AvErrorText(result);
        return false;
    }
    return true;
}

bool LinkFilters(AVFilterContext* from, unsigned output, AVFilterContext* to, unsigned input,
                 std::string& error) {
    // Connects output pad number output of from to input pad number input of to; single-pad
    // filters use 0.
    const int result = avfilter_link(from, output, to, input);
    if (result < 0) {
        error = "Cannot connect the GIF filters: " + AvErrorText(result);
        return false;
    }
    return true;
}

bool ConfigureGraph(AVFilterGraph* graph, std::string& error) {
    // Must come after every link, since configuring negotiates formats along the links.
    const int result = avfilter_graph_config(graph, nullptr);
    if (result < 0) {
        error = "Cannot set up the GIF filters: " + AvErrorText(result);
        return false;
    }
    return true;
}

}  // namespace kino::player
