#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/defineobject.h"
#include "swf/swfcolors.h"
#include "swf/swfrect.h"

namespace kino::swf {

class CSwfDefineEditText;

// An edit text character (DefineEditText): a text field that shows the value of a
// variable, in a device or embedded font. Only a file read for playing has it.
class CDefineEditText : public CDefineObject {
public:
    // The font, when the field names one.
    int CollectDependencies(std::vector<uint16_t>& ids) const override;
    void AddToWriter(CSwfMovieWriter& writer) override;
    // The DefineEditText writer, carrying m_id; the written flag is left as it is.
    std::unique_ptr<CSwfDefineEditText> MakeWriter() const;

    SwfRect m_bounds;  // twips
    // The flags, in the order of the tag's two flag bytes, most significant bit first.
    uint8_t m_hasText = 0;
    uint8_t m_wordWrap = 0;
    uint8_t m_multiline = 0;
    uint8_t m_password = 0;
    uint8_t m_readOnly = 0;
    uint8_t m_hasTextColor = 0;
    uint8_t m_hasMaxLength = 0;
    uint8_t m_hasFont = 0;
    uint8_t m_hasFontClass = 0;
    uint8_t m_autoSize = 0;
    uint8_t m_hasLayout = 0;
    uint8_t m_noSelect = 0;
    uint8_t m_border = 0;
    uint8_t m_wasStatic = 0;
    uint8_t m_html = 0;
    uint8_t m_useOutlines = 0;  // draw with the embedded font's glyphs
    int16_t m_fontId = 0;       // m_hasFont
    std::string m_fontClass;    // m_hasFontClass
    uint16_t m_fontHeight = 0;  // twips; m_hasFont or m_hasFontClass
    SwfRgba m_textColor;        // m_hasTextColor
    uint16_t m_maxLength = 0;   // m_hasMaxLength
    // m_hasLayout:
    uint8_t m_align = 0;  // 0 left, 1 right, 2 centre, 3 justify
    uint16_t m_leftMargin = 0;
    uint16_t m_rightMargin = 0;
    uint16_t m_indent = 0;
    int16_t m_leading = 0;
    std::string m_variableName;
    std::string m_initialText;  // m_hasText; HTML when m_html
};

}  // namespace kino::swf
