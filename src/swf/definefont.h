#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "swf/defineobject.h"
#include "swf/shape.h"
#include "swf/swfrect.h"

namespace kino::swf {

class CFontFace;
class CFontSource;
class CSwfDefineFontInfo;
class CSwfDefinitionTag;

// One kerning pair of a DefineFont2 layout: the advance between code1 and code2 is
// changed by m_adjustment (EM-square units).
class CKerningRecord {
public:
    int16_t m_code1 = 0;
    int16_t m_code2 = 0;
    int16_t m_adjustment = 0;
};

// The DefineFontInfo of a version-1 font: its face name, encoding and style flags
// and the character code of each glyph, in glyph order.
class CDefineFontInfo {
public:
    int16_t m_fontId = -1;
    uint8_t m_extraFlag = 0;  // carried through copies and project files, never written
    std::string m_name;       // Windows-1252 bytes
    uint8_t m_unicode = 0;
    uint8_t m_shiftJis = 0;
    uint8_t m_ansi = 1;
    uint8_t m_italic = 0;
    uint8_t m_bold = 0;
    uint8_t m_wideCodes = 0;
    std::vector<uint16_t> m_codes;

    // The DefineFontInfo writer, holding its own copy of the codes.
    std::unique_ptr<CSwfDefineFontInfo> MakeWriter() const;
};

// An embedded font: glyph outlines on the 1024-unit EM square, written as DefineFont
// followed by DefineFontInfo (version 1) or as DefineFont2 with layout (any other
// version). Copies are deep.
class CDefineFont : public CDefineObject {
public:
    CDefineFont() = default;
    // A font of the platform face to be filled with glyphs: version 1, Shift-JIS
    // flag set, the other encoding flags cleared.
    CDefineFont(std::string name, uint8_t bold, uint8_t italic);
    CDefineFont(const CDefineFont& other);
    CDefineFont& operator=(const CDefineFont& other);
    CDefineFont(CDefineFont&&) noexcept = default;
    CDefineFont& operator=(CDefineFont&&) noexcept = default;
    ~CDefineFont() override = default;

    // Where failures the user must see are reported (the editor shows message boxes).
    using MessageSink = std::function<void(const std::string&)>;

    // Adds a glyph for every character of text whose code has none yet, from the
    // platform face of m_name, m_bold and m_italic; records the face's EM square and
    // ascent, and names this font in the font info. A glyph whose outline cannot be
    // read is reported and keeps only the end record.
    void BuildGlyphs(std::string_view text, CFontSource& fonts, const MessageSink& report = {});
    // The glyph shape of one character from the face's outline, on the 1024-unit EM
    // square when m_emSquare is known: contours filled with fill style 1, quadratic
    // curves as they come, every glyph ending with the end record.
    std::unique_ptr<CShape> BuildGlyph(const CFontFace& face, uint8_t code,
                                       const MessageSink& report = {});
    // The glyph index whose code in the font info has the low byte of code; -1 if none.
    int32_t FindGlyph(uint8_t code) const;

    void AddToWriter(CSwfMovieWriter& writer) override;
    // DefineFont for version 1 (its DefineFontInfo goes out separately), DefineFont2
    // otherwise; marks the font written.
    std::unique_ptr<CSwfDefinitionTag> MakeWriter();

    uint8_t m_version = 1;
    uint8_t m_ansi = 1;
    uint8_t m_unicode = 0;
    uint8_t m_shiftJis = 0;
    uint8_t m_wideCodes = 0;  // carried; DefineFont2 always writes 8-bit codes
    uint8_t m_italic = 0;
    uint8_t m_bold = 0;
    // Flag bytes carried through copies and project files, never written to SWF; named
    // by their place in the stored form (the first two sit among the flags, the third
    // after m_leading).
    uint8_t m_extraFlag1 = 0;
    uint8_t m_extraFlag2 = 0;
    uint8_t m_extraFlag3 = 0;
    std::string m_name = "Arial";  // face name, Windows-1252 bytes

    std::vector<std::unique_ptr<CShape>> m_glyphs;  // glyph outlines, glyph index order
    // DefineFont2 only: one code, advance and bounds rectangle per glyph.
    std::vector<uint16_t> m_codes;
    std::vector<int16_t> m_advances;
    std::vector<SwfRect> m_glyphBounds;
    std::vector<std::unique_ptr<CKerningRecord>> m_kerning;
    int16_t m_ascent = 0;
    int16_t m_descent = 0;
    int16_t m_leading = 0;

    int32_t m_emSquare = 0;  // EM square of the platform face the glyphs came from
    CDefineFontInfo m_fontInfo;

    // Glyph builder state: offset added to every outline point, and the pen.
    int32_t m_offsetX = 0;
    int32_t m_offsetY = 0;
    int32_t m_penX = 0;
    int32_t m_penY = 0;

    // Carried through copies and project files, never written to SWF.
    std::vector<uint32_t> m_extraValues;
    int16_t m_extraShort = 0;
};

}  // namespace kino::swf
