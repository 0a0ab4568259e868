#include "swf/definefont.h"

#include <utility>

namespace kino::swf {

CDefineFont::CDefineFont(std::string name, uint8_t bold, uint8_t italic)
    : m_ansi(0), m_shiftJis(1), m_italic(italic), m_bold(bold), m_name(std::move(name)) {}

CDefineFont::CDefineFont(const CDefineFont& other)
    : CDefineObject(other),
      m_version(other.m_version),
      m_ansi(other.m_ansi),
      m_unicode(other.m_unicode),
      m_shiftJis(other.m_shiftJis),
      m_wideCodes(other.m_wideCodes),
      m_italic(other.m_italic),
      m_bold(other.m_bold),
      m_extraFlag1(other.m_extraFlag1),
      m_extraFlag2(other.m_extraFlag2),
      m_extraFlag3(other.m_extraFlag3),
      m_name(other.m_name),
      m_codes(other.m_codes),
      m_advances(other.m_advances),
      m_glyphBounds(other.m_glyphBounds),
      m_ascent(other.m_ascent),
      m_descent(other.m_descent),
      m_leading(other.m_leading),
      m_emSquare(other.m_emSquare),
      m_fontInfo(other.m_fontInfo),
      m_offsetX(other.m_offsetX),
      m_offsetY(other.m_offsetY),
      m_penX(other.m_penX),
      m_penY(other.m_penY),
      m_extraValues(other.m_extraValues),
      m_extraShort(other.m_extraShort) {
    m_glyphs.reserve(other.m_glyphs.size());
    for (const auto& glyph : other.m_glyphs)
        m_glyphs.push_back(glyph ? std::make_unique<CShape>(*glyph) : nullptr);
    m_kerning.reserve(other.m_kerning.size());
    for (const auto& pair : other.m_kerning)
        m_kerning.push_back(pair ? std::make_unique<CKerningRecord>(*pair) : nullptr);
}

CDefineFont& CDefineFont::operator=(const CDefineFont& other) {
    if (this != &other) *this = CDefineFont(other);
    return *this;
}

}  // namespace kino::swf
