#include "editing/previewzoom.h"

namespace kino::editing {

double PreviewZoomFactor(std::string_view entry) {
    entry = entry.substr(0, entry.find('%'));
    // Leading digits only, as a whole percentage; the list holds nothing else, and a
    // bound keeps a stray long text from overflowing.
    long long percent = 0;
    for (char c : entry) {
        if (c < '0' || c > '9' || percent > 1'000'000) break;
        percent = percent * 10 + (c - '0');
    }
    return static_cast<double>(percent) * 0.01;
}

}  // namespace kino::editing
