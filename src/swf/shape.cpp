/*
 * Keeps a shape's records, copies them deeply and turns them into a SHAPE writer in stored order.
 */
#include "swf/shape.h"

#include "swf/swfshapewriters.h"

namespace kino::swf {

CShape::CShape() = default;
CShape::~CShape() = default;
CShape::CShape(CShape&& other) noexcept = default;
CShape& CShape::operator=(CShape&& other) noexcept = default;

CShape::CShape(const CShape& other) {
    m_records.reserve(other.m_records.size());
    // Each record is cloned through its virtual Clone, so the copy keeps every subclass; a null
    // record would be dereferenced.
    for (const auto& r : other.m_records) m_records.push_back(r->Clone());
}

CShape& CShape::operator=(const CShape& other) {
    // A full copy is built before being moved in, so self-assignment and a throwing copy leave
    // *this intact.
    if (this != &other) *this = CShape(other);
    return *this;
}

std::unique_ptr<CSwfShape> CShape::MakeWriter() const {
    auto w = std::make_unique<CSwfShape>();
    for (const auto& r : m_records) w->AddRecord(r->MakeWriter());
    return w;
}

}  // namespace kino::swf
