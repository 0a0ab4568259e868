#pragma once

#include <ostream>

namespace kino::editing {

// A position on the screen or in a window, in pixels.
struct CPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const CPoint&, const CPoint&) = default;
    friend std::ostream& operator<<(std::ostream& out, const CPoint& p) {
        return out << '(' << p.x << ", " << p.y << ')';
    }
};

}  // namespace kino::editing
