/*
 * Each shape record kind makes a deep copy of itself and its own writer, and the base class stands
 * for the end record. Style-change records also build their new fill and line style arrays, and
 * they expose their writer with its concrete type for builders that need it.
 */
#include "swf/shaperecord.h"

#include "swf/swfshapewriters.h"

namespace kino::swf {

std::unique_ptr<CShapeRecord> CShapeRecord::Clone() const {
    // make_unique cannot reach the protected copy constructor, so new is used; this copies the
    // base alone, which is why every subclass overrides Clone.
    return std::unique_ptr<CShapeRecord>(new CShapeRecord(*this));
}

std::unique_ptr<CSwfShapeRecord> CShapeRecord::MakeWriter() const {
    // The base writes an end record whatever m_kind holds.
    return std::make_unique<CSwfEndShape>();
}

std::unique_ptr<CShapeRecord> CStyleChangeRecord::Clone() const {
    return std::make_unique<CStyleChangeRecord>(*this);
}

// Delegates so the typed and untyped writers cannot differ.
std::unique_ptr<CSwfShapeRecord> CStyleChangeRecord::MakeWriter() const { return MakeStyleChange(); }

std::unique_ptr<CSwfStyleChange> CStyleChangeRecord::MakeStyleChange() const {
    auto w = std::make_unique<CSwfStyleChange>();
    // Each set flag adds its field alone; a clear flag leaves the field out, so a fill-style-1
    // change without a move keeps the pen where it is.
    if (m_hasMoveTo) w->SetMoveTo(m_moveX, m_moveY);
    if (m_hasFillStyle0) w->SetFillStyle0(m_fillStyle0);
    if (m_hasFillStyle1) w->SetFillStyle1(m_fillStyle1);
    if (m_hasLineStyle) w->SetLineStyle(m_lineStyle);
    // New arrays are written in stored order, so a later style index of 1 means the first entry
    // here; the records inside m_styles are not written.
    if (m_newStyles) {
        CSwfFillStyleArray fills;
        for (const auto& f : m_styles.m_fillStyles) fills.Add(f->MakeWriter());
        CSwfLineStyleArray lines;
        for (const auto& l : m_styles.m_lineStyles) lines.Add(l->MakeWriter());
        w->SetNewStyles(std::move(fills), std::move(lines));
    }
    return w;
}

std::unique_ptr<CShapeRecord> CStraightEdgeRecord::Clone() const {
    return std::make_unique<CStraightEdgeRecord>(*this);
}

std::unique_ptr<CSwfShapeRecord> CStraightEdgeRecord::MakeWriter() const {
    return std::make_unique<CSwfStraightEdge>(m_dx, m_dy);
}

std::unique_ptr<CShapeRecord> CCurvedEdgeRecord::Clone() const {
    return std::make_unique<CCurvedEdgeRecord>(*this);
}

std::unique_ptr<CSwfShapeRecord> CCurvedEdgeRecord::MakeWriter() const {
    // The deltas pass as stored, with the anchor relative to the control point rather than to the
    // pen.
    return std::make_unique<CSwfCurvedEdge>(m_controlDx, m_controlDy, m_anchorDx, m_anchorDy);
}

}  // namespace kino::swf
