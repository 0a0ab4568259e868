#pragma once

#include <cstdint>
#include <string>

#include "model/archivable.h"

namespace kino::model {

// A named font style saved in the project and offered by the text page: face, size,
// bold, italic and colour.
class CFontStyle : public CArchivable {
    KINO_DECLARE_SERIAL(CFontStyle)

public:
    std::string m_styleName;
    std::string m_faceName = "Times New Roman";
    std::string m_sizeText = "12";
    std::string m_reservedText;  // kept and written back
    // Schema 1 held the colour and the bold/italic choice as words; they are turned
    // into m_textColor, m_bold and m_italic on load and then emptied. Later files keep
    // whatever these hold.
    std::string m_legacyColorName;
    std::string m_legacyStyleWords;
    int32_t m_bold = 0;
    int32_t m_italic = 0;
    // Reserved and not stored: the two words after the strings, zero in every file of
    // earlier versions, carry m_bold and m_italic.
    int32_t m_reservedInt1 = 0;
    int32_t m_reservedInt2 = 0;
    uint32_t m_textColor = 0;  // 0x00BBGGRR

    // Archive: the six strings in member order, m_bold, m_italic, then (schema 2 on)
    // m_textColor. Schema 1 styles take colour and flags from the two legacy words.
    void Serialize(CArchiveWriter& ar) const override;
    void Deserialize(CArchiveReader& ar, uint32_t schema) override;
};

}  // namespace kino::model
