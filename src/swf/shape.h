#pragma once

#include <memory>
#include <vector>

#include "swf/shaperecord.h"

namespace kino::swf {

class CSwfShape;

// Shape records without style arrays: a font glyph, or one end of a morph shape.
// Copies are deep.
class CShape {
public:
    CShape();
    ~CShape();
    CShape(const CShape& other);
    CShape& operator=(const CShape& other);
    CShape(CShape&& other) noexcept;
    CShape& operator=(CShape&& other) noexcept;

    // SHAPE writer with fill- and line-index widths 0; glyphs set their own on it.
    std::unique_ptr<CSwfShape> MakeWriter() const;

    std::vector<std::unique_ptr<CShapeRecord>> m_records;
};

}  // namespace kino::swf
