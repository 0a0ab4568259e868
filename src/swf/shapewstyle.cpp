/*
 * Deep copies of a shape's styles and records: the copy constructor rebuilds every fill style,
 * line style and record, while moves and destruction stay default.
 */
#include "swf/shapewstyle.h"

#include "swf/shaperecord.h"

namespace kino::swf {

CShapeWStyle::CShapeWStyle() = default;
CShapeWStyle::~CShapeWStyle() = default;
CShapeWStyle::CShapeWStyle(CShapeWStyle&& other) noexcept = default;
CShapeWStyle& CShapeWStyle::operator=(CShapeWStyle&& other) noexcept = default;

CShapeWStyle::CShapeWStyle(const CShapeWStyle& other) {
    m_fillStyles.reserve(other.m_fillStyles.size());
    for (const auto& f : other.m_fillStyles) m_fillStyles.push_back(std::make_unique<CFillStyle>(*f));
    m_lineStyles.reserve(other.m_lineStyles.size());
    for (const auto& l : other.m_lineStyles) m_lineStyles.push_back(std::make_unique<CLineStyle>(*l));
    m_records.reserve(other.m_records.size());
    // Clone keeps each record's derived type, which copying through CShapeRecord would slice away.
    for (const auto& r : other.m_records) m_records.push_back(r->Clone());
}

CShapeWStyle& CShapeWStyle::operator=(const CShapeWStyle& other) {
    // Copy first, then move-assign: a copy that throws leaves this object unchanged.
    if (this != &other) *this = CShapeWStyle(other);
    return *this;
}

}  // namespace kino::swf
