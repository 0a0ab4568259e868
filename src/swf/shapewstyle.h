#pragma once

#include <memory>
#include <vector>

#include "swf/fillstyle.h"
#include "swf/linestyle.h"

namespace kino::swf {

class CShapeRecord;

// Styles and records of a shape: the fill and line style arrays its style-change
// records index (from 1), and the records themselves. Copies are deep.
class CShapeWStyle {
public:
    CShapeWStyle();
    ~CShapeWStyle();
    CShapeWStyle(const CShapeWStyle& other);
    CShapeWStyle& operator=(const CShapeWStyle& other);
    CShapeWStyle(CShapeWStyle&& other) noexcept;
    CShapeWStyle& operator=(CShapeWStyle&& other) noexcept;

    std::vector<std::unique_ptr<CFillStyle>> m_fillStyles;
    std::vector<std::unique_ptr<CLineStyle>> m_lineStyles;
    std::vector<std::unique_ptr<CShapeRecord>> m_records;
};

}  // namespace kino::swf
