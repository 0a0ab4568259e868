#pragma once

#include <cstdint>
#include <string>

namespace kino::model {

// A named font style saved in the project and offered by the text page: face, size,
// bold, italic and colour.
class CFontStyle {
public:
    std::string m_styleName;
    std::string m_faceName = "Times New Roman";
    std::string m_sizeText = "12";
    std::string m_reservedText;  // kept and written back
    // Older files held the colour and the bold/italic choice as words; they are turned
    // into m_textColor, m_bold and m_italic on load and then emptied.
    std::string m_legacyColorName;
    std::string m_legacyStyleWords;
    int32_t m_bold = 0;
    int32_t m_italic = 0;
    int32_t m_reservedInt1 = 0;  // kept and written back
    int32_t m_reservedInt2 = 0;
    uint32_t m_textColor = 0;  // 0x00BBGGRR
};

}  // namespace kino::model
