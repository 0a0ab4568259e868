#pragma once

#include <QPainterPath>
#include <memory>
#include <vector>

#include "swf/fillstyle.h"
#include "swf/linestyle.h"
#include "swf/shape.h"
#include "swf/shapewstyle.h"

namespace kino::swf {
class CDefineMorphShape;
}

namespace kino::player {

// A fill as drawing needs it: the model's fill style, with the smoothing of bitmap fills.
// No style: an area named by a fill index past the style arrays, which is hit and masks
// but is not drawn.
struct FillPaint {
    const swf::CFillStyle* style = nullptr;
    bool smoothed = true;
};

// A line as drawing needs it: width in twips (0 is a hairline) and colour.
struct LinePaint {
    double width = 0;
    swf::SwfRgba color;
};

// One style layer of a shape: the areas of each fill and the strokes of each line, in
// style order. Fills are drawn before lines, and a layer before the next one.
struct ShapeLayer {
    struct Fill {
        QPainterPath path;  // twips, odd-even
        FillPaint paint;
    };
    struct Line {
        QPainterPath path;  // twips, open sub-paths
        LinePaint paint;
    };
    std::vector<Fill> fills;
    std::vector<Line> lines;
};

// A shape's outline turned into paths: the edges that have a fill on their right (fill
// style 1) or on their left (fill style 0, taken backwards) are joined end to start into
// closed contours per fill; the edges of each line style into strokes. Curves stay
// quadratic.
struct ShapeGeometry {
    std::vector<ShapeLayer> layers;
    // Owns fill styles made for this geometry (a morph shape at one ratio).
    std::vector<std::unique_ptr<swf::CFillStyle>> ownedFills;

    // Everything filled or stroked, in twips: what a hit test or a mask uses.
    QPainterPath Outline() const;
};

// The geometry of a shape with its styles.
std::shared_ptr<const ShapeGeometry> BuildShapeGeometry(const swf::CShapeWStyle& shape);
// A glyph (or any outline without styles): every contour, filled odd-even.
QPainterPath BuildGlyphPath(const swf::CShape& glyph);
// A morph shape at ratio 0..65535 (start to end).
std::shared_ptr<const ShapeGeometry> BuildMorphGeometry(const swf::CDefineMorphShape& morph,
                                                        int ratio);

}  // namespace kino::player
