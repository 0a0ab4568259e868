#pragma once

#include <string>

#include "player/videoav.h"

// Building blocks of the GIF filter graphs, each reporting failure with a one-line
// message.
namespace kino::player {

// A source of B, G, R, A frames of width x height stamped in centiseconds.
bool CreateFrameSource(AVFilterGraph* graph, const char* name, int width, int height,
                       AVFilterContext*& source, std::string& error);

// The filter filterName with its options (or none).
bool CreateFilter(AVFilterGraph* graph, const char* filterName, const char* options,
                  AVFilterContext*& filter, std::string& error);

bool LinkFilters(AVFilterContext* from, unsigned output, AVFilterContext* to, unsigned input,
                 std::string& error);

bool ConfigureGraph(AVFilterGraph* graph, std::string& error);

}  // namespace kino::player
