#pragma once

#include <cstdint>
#include <memory>

#include "swf/shapewstyle.h"

namespace kino::swf {

class CSwfShapeRecord;
class CSwfStyleChange;

// Record kinds as the model stores them in m_kind.
enum ShapeRecordKind : uint8_t {
    kShapeRecordEnd = 0,
    kShapeRecordStyleChange = 1,
    kShapeRecordStraightEdge = 2,
    kShapeRecordCurvedEdge = 3,
};

// One record of a shape's outline. The base itself is the end record (kind 0).
class CShapeRecord {
public:
    CShapeRecord() = default;
    virtual ~CShapeRecord() = default;

    // Deep copy of the same class.
    virtual std::unique_ptr<CShapeRecord> Clone() const;
    virtual std::unique_ptr<CSwfShapeRecord> MakeWriter() const;

    uint8_t m_kind = kShapeRecordEnd;

protected:
    explicit CShapeRecord(uint8_t kind) : m_kind(kind) {}
    CShapeRecord(const CShapeRecord&) = default;
    CShapeRecord& operator=(const CShapeRecord&) = default;
};

// Moves the pen and/or selects fill and line styles; may bring new style arrays, after
// which indexes refer to the new arrays. Style indexes count from 1; 0 means none.
class CStyleChangeRecord : public CShapeRecord {
public:
    CStyleChangeRecord() : CShapeRecord(kShapeRecordStyleChange) {}

    std::unique_ptr<CShapeRecord> Clone() const override;
    std::unique_ptr<CSwfShapeRecord> MakeWriter() const override;
    // The same writer with its concrete type, for the shape builder.
    std::unique_ptr<CSwfStyleChange> MakeStyleChange() const;

    int32_t m_newStyles = 0;
    int32_t m_hasLineStyle = 0;
    int32_t m_hasFillStyle0 = 0;
    int32_t m_hasFillStyle1 = 0;
    int32_t m_hasMoveTo = 0;
    int32_t m_moveX = 0;  // twips, absolute within the shape
    int32_t m_moveY = 0;
    int32_t m_fillStyle0 = 0;
    int32_t m_fillStyle1 = 0;
    int32_t m_lineStyle = 0;
    CShapeWStyle m_styles;  // the new style arrays when m_newStyles is set; records unused
};

// A straight line from the pen position by (m_dx, m_dy) twips.
class CStraightEdgeRecord : public CShapeRecord {
public:
    CStraightEdgeRecord() : CShapeRecord(kShapeRecordStraightEdge) {}
    CStraightEdgeRecord(int32_t dx, int32_t dy)
        : CShapeRecord(kShapeRecordStraightEdge), m_dx(dx), m_dy(dy) {}

    std::unique_ptr<CShapeRecord> Clone() const override;
    std::unique_ptr<CSwfShapeRecord> MakeWriter() const override;

    int32_t m_dx = 0;
    int32_t m_dy = 0;
};

// A quadratic Bezier curve: the control point relative to the pen, then the anchor
// point relative to the control point, in twips.
class CCurvedEdgeRecord : public CShapeRecord {
public:
    CCurvedEdgeRecord() : CShapeRecord(kShapeRecordCurvedEdge) {}
    CCurvedEdgeRecord(int32_t controlDx, int32_t controlDy, int32_t anchorDx, int32_t anchorDy)
        : CShapeRecord(kShapeRecordCurvedEdge),
          m_controlDx(controlDx),
          m_controlDy(controlDy),
          m_anchorDx(anchorDx),
          m_anchorDy(anchorDy) {}

    std::unique_ptr<CShapeRecord> Clone() const override;
    std::unique_ptr<CSwfShapeRecord> MakeWriter() const override;

    int32_t m_controlDx = 0;
    int32_t m_controlDy = 0;
    int32_t m_anchorDx = 0;
    int32_t m_anchorDy = 0;
};

}  // namespace kino::swf
