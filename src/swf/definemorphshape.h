#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/defineobject.h"
#include "swf/matrix.h"
#include "swf/shape.h"
#include "swf/swfcodes.h"
#include "swf/swfcolors.h"
#include "swf/swfrect.h"

namespace kino::swf {

class CSwfMorphFillStyle;
class CSwfMorphLineStyle;
class CSwfDefineMorphShape;

// A fill that changes between the start and the end of a morph: solid (0x00),
// gradient (0x10, 0x12) or bitmap (0x41; m_repeat picks the repeating form).
class CMorphFillStyle {
public:
    // The MORPHFILLSTYLE writer; nullptr for a type that has no morph form.
    std::unique_ptr<CSwfMorphFillStyle> MakeWriter() const;

    uint8_t m_type = kFillSolid;
    SwfRgba m_startColor;
    SwfRgba m_endColor;
    CMatrix m_startMatrix;
    CMatrix m_endMatrix;
    int16_t m_bitmapId = -1;
    uint8_t m_repeat = 0;
    std::vector<SwfMorphGradientEntry> m_gradient;
    // 0 for a bitmap fill drawn without smoothing, as CFillStyle::m_smoothed.
    uint8_t m_smoothed = 1;
};

// A line style that changes width and colour along a morph.
class CMorphLineStyle {
public:
    std::unique_ptr<CSwfMorphLineStyle> MakeWriter() const;

    int16_t m_startWidth = 0;  // twips
    int16_t m_endWidth = 0;
    SwfRgba m_startColor;
    SwfRgba m_endColor;
};

// A morph shape character: two outlines with the same edges, blended by the ratio of
// a placement. Written as DefineMorphShape. Copies are deep.
class CDefineMorphShape : public CDefineObject {
public:
    CDefineMorphShape() = default;
    CDefineMorphShape(const CDefineMorphShape& other);
    CDefineMorphShape& operator=(const CDefineMorphShape&) = delete;

    // Bitmap ids of the bitmap fills.
    int CollectDependencies(std::vector<uint16_t>& ids) const override;
    void AddToWriter(CSwfMovieWriter& writer) override;
    // The DefineMorphShape writer; the written flag is left as it is.
    std::unique_ptr<CSwfDefineMorphShape> MakeWriter() const;

    SwfRect m_startBounds;
    SwfRect m_endBounds;
    int32_t m_extra = 0;  // carried along, not written
    std::vector<std::unique_ptr<CMorphFillStyle>> m_fillStyles;
    std::vector<std::unique_ptr<CMorphLineStyle>> m_lineStyles;
    CShape m_startEdges;
    CShape m_endEdges;
};

}  // namespace kino::swf
