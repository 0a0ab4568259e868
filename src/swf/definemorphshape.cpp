/*
 * Turns the morph shape model into its DefineMorphShape writer. Each fill and line style makes its
 * own morph style writer, and the shape writer collects these with both bounds and both edge
 * lists. CollectDependencies reports the bitmaps the fills use. Copying clones every style, so a
 * copy owns its styles and shares none with the original.
 */
#include "swf/definemorphshape.h"

#include "swf/swfmorphwriter.h"
#include "swf/swfmoviewriter.h"

namespace kino::swf {

std::unique_ptr<CSwfMorphFillStyle> CMorphFillStyle::MakeWriter() const {
    switch (m_type) {
        case kFillSolid:
            return CSwfMorphFillStyle::Solid(m_startColor, m_endColor);
        case kFillLinearGradient:
        case kFillRadialGradient:
            return CSwfMorphFillStyle::Gradient(m_type, m_startMatrix.MakeWriter(),
                                                m_endMatrix.MakeWriter(), m_gradient);
        // The written type comes from m_repeat and m_smoothed. For example, m_repeat 1 with
        // m_smoothed 0 asks BitmapFillType for the repeating form without smoothing.
        case kFillClippedBitmap:
            // The model keeps both bitmap fills as 0x41 and the tiling in m_repeat.
            return CSwfMorphFillStyle::Bitmap(
                BitmapFillType(m_repeat != 0 ? kFillRepeatingBitmap : kFillClippedBitmap,
                               m_smoothed != 0),
                static_cast<uint16_t>(m_bitmapId), m_startMatrix.MakeWriter(),
                m_endMatrix.MakeWriter());
        // Any other type, the model's repeating-bitmap code included, yields nullptr. MakeWriter
        // below passes that to AddFillStyle as it is.
        default:
            return nullptr;
    }
}

std::unique_ptr<CSwfMorphLineStyle> CMorphLineStyle::MakeWriter() const {
    // The signed twip widths are written as unsigned 16-bit values, bit for bit.
    return std::make_unique<CSwfMorphLineStyle>(static_cast<uint16_t>(m_startWidth),
                                                static_cast<uint16_t>(m_endWidth), m_startColor,
                                                m_endColor);
}

CDefineMorphShape::CDefineMorphShape(const CDefineMorphShape& other)
    : CDefineObject(other),
      m_startBounds(other.m_startBounds),
      m_endBounds(other.m_endBounds),
      m_extra(other.m_extra),
      m_startEdges(other.m_startEdges),
      m_endEdges(other.m_endEdges) {
    // Styles are held through unique_ptr, so a defaulted copy would not compile. Each style is
    // cloned into a new object in the same order, which keeps style indices used by the edges
    // pointing at the same styles.
    m_fillStyles.reserve(other.m_fillStyles.size());
    for (const auto& f : other.m_fillStyles)
        m_fillStyles.push_back(std::make_unique<CMorphFillStyle>(*f));
    m_lineStyles.reserve(other.m_lineStyles.size());
    for (const auto& l : other.m_lineStyles)
        m_lineStyles.push_back(std::make_unique<CMorphLineStyle>(*l));
}

// Only 0x41 fills count, because the model keeps every morph bitmap fill under that type. One id
// is appended per fill, duplicates included, and -1 becomes 0xFFFF through the cast.
int CDefineMorphShape::CollectDependencies(std::vector<uint16_t>& ids) const {
    int n = 0;
    for (const auto& f : m_fillStyles) {
        if (f->m_type != kFillClippedBitmap) continue;
        ids.push_back(static_cast<uint16_t>(f->m_bitmapId));
        ++n;
    }
    return n;
}

void CDefineMorphShape::AddToWriter(CSwfMovieWriter& writer) { writer.Add(MakeWriter()); }

std::unique_ptr<CSwfDefineMorphShape> CDefineMorphShape::MakeWriter() const {
    // The writer gets the bounds, then every fill and line style, then both edge lists. Unlike
    // DefineShape's writer, this one leaves m_written untouched.
    auto w = std::make_unique<CSwfDefineMorphShape>(m_startBounds, m_endBounds);
    w->SetCharacterId(m_id);
    for (const auto& f : m_fillStyles) w->AddFillStyle(f->MakeWriter());
    for (const auto& l : m_lineStyles) w->AddLineStyle(l->MakeWriter());
    w->SetStartEdges(m_startEdges.MakeWriter());
    w->SetEndEdges(m_endEdges.MakeWriter());
    return w;
}

}  // namespace kino::swf
