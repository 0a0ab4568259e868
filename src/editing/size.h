#pragma once

#include <ostream>

namespace kino::editing {

// A width and a height in pixels.
struct CSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const CSize&, const CSize&) = default;
    friend std::ostream& operator<<(std::ostream& out, const CSize& s) {
        return out << s.width << 'x' << s.height;
    }
};

}  // namespace kino::editing
