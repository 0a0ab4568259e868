/*
 * A rectangle value with half-open edges. It is built from a corner and a size, and reads back its
 * width, height, corner and size from the four edges. Rectangles compare member by member and
 * print as [left, top - right, bottom].
 */
#pragma once

#include <ostream>

#include "editing/point.h"
#include "editing/size.h"

namespace kino::editing {

// A rectangle in pixels; right and bottom lie just outside it.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // For example, At({10, 20}, {30, 40}) gives edges 10, 20, 40, 60.
    static constexpr CRect At(CPoint topLeft, CSize size) {
        return {topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
    }
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CSize Size() const { return {Width(), Height()}; }

    friend bool operator==(const CRect&, const CRect&) = default;
    friend std::ostream& operator<<(std::ostream& out, const CRect& r) {
        return out << '[' << r.left << ", " << r.top << " - " << r.right << ", " << r.bottom << ']';
    }
};

}  // namespace kino::editing
