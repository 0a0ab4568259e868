#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/swfcolors.h"
#include "swf/swfrecords.h"
#include "swf/swfrect.h"
#include "swf/swfshapewriters.h"
#include "swf/swftag.h"

namespace kino::swf {

// MORPHFILLSTYLE: solid, gradient or bitmap form, each with start and end values.
class CSwfMorphFillStyle : public CSwfRecord {
public:
    static std::unique_ptr<CSwfMorphFillStyle> Solid(const SwfRgba& start, const SwfRgba& end);
    // type 0x10 (linear) or 0x12 (radial).
    static std::unique_ptr<CSwfMorphFillStyle> Gradient(uint8_t type,
                                                        std::unique_ptr<CSwfMatrix> startMatrix,
                                                        std::unique_ptr<CSwfMatrix> endMatrix,
                                                        std::vector<SwfMorphGradientEntry> entries);
    // type 0x40 (repeating) or 0x41 (clipped).
    static std::unique_ptr<CSwfMorphFillStyle> Bitmap(uint8_t type, uint16_t bitmapId,
                                                      std::unique_ptr<CSwfMatrix> startMatrix,
                                                      std::unique_ptr<CSwfMatrix> endMatrix);

    void Write(CSwfStream& out) override;

private:
    enum class Form { Solid, Gradient, Bitmap };
    CSwfMorphFillStyle(Form form, uint8_t type) : form_(form), type_(type) {}

    Form form_;
    uint8_t type_;
    SwfRgba startColor_, endColor_;
    uint16_t bitmapId_ = 0;
    std::unique_ptr<CSwfMatrix> startMatrix_, endMatrix_;
    std::vector<SwfMorphGradientEntry> gradient_;
};

// MORPHLINESTYLE: start and end widths, start and end RGBA colours.
class CSwfMorphLineStyle : public CSwfRecord {
public:
    CSwfMorphLineStyle(uint16_t startWidth, uint16_t endWidth, const SwfRgba& startColor,
                       const SwfRgba& endColor)
        : startWidth_(startWidth), endWidth_(endWidth), startColor_(startColor), endColor_(endColor) {}
    void Write(CSwfStream& out) override;

private:
    uint16_t startWidth_, endWidth_;
    SwfRgba startColor_, endColor_;
};

class CSwfMorphFillStyleArray : public CSwfStyleArray<CSwfMorphFillStyle> {};
class CSwfMorphLineStyleArray : public CSwfStyleArray<CSwfMorphLineStyle> {};

// DefineMorphShape (tag 46). The start edges index the morph styles with widths sized
// to their counts; the end edges carry no style indexes (widths 0). The 32-bit offset
// before the styles gives the distance from its end to the end edges.
class CSwfDefineMorphShape : public CSwfDefinitionTag {
public:
    CSwfDefineMorphShape(const SwfRect& startBounds, const SwfRect& endBounds)
        : startBounds_(startBounds), endBounds_(endBounds) {}

    void AddFillStyle(std::unique_ptr<CSwfMorphFillStyle> style) { fills_.Add(std::move(style)); }
    void AddLineStyle(std::unique_ptr<CSwfMorphLineStyle> style) { lines_.Add(std::move(style)); }
    void SetStartEdges(std::unique_ptr<CSwfShape> edges);
    void SetEndEdges(std::unique_ptr<CSwfShape> edges);

    void Write(CSwfStream& out) override;

private:
    SwfRect startBounds_, endBounds_;
    CSwfMorphFillStyleArray fills_;
    CSwfMorphLineStyleArray lines_;
    std::unique_ptr<CSwfShape> startEdges_, endEdges_;
};

}  // namespace kino::swf
