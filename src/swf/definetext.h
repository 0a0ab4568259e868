#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "swf/defineobject.h"
#include "swf/matrix.h"
#include "swf/swfcolors.h"
#include "swf/swfrect.h"

namespace kino::swf {

class CDefineFont;
class CFontSource;
class CSwfDefineText;
class CSwfTextRecord;

// One glyph of a text line: its index into the font and the advance to the next glyph.
class CGlyphEntry {
public:
    int32_t m_index = 0;
    int32_t m_advance = 0;  // twips
};

// A TEXTRECORD of a static text: either a run of glyphs or a change of font, colour,
// position or height. m_kind tells which and always matches the class.
class CTextRecord {
public:
    static constexpr int32_t kGlyphs = 0;
    static constexpr int32_t kStyleChange = 1;

    virtual ~CTextRecord() = default;
    // Deep copy of the same class.
    virtual std::unique_ptr<CTextRecord> Clone() const = 0;
    virtual std::unique_ptr<CSwfTextRecord> MakeWriter() const = 0;

    int32_t m_kind;

protected:
    explicit CTextRecord(int32_t kind) : m_kind(kind) {}
    CTextRecord(const CTextRecord&) = default;
    CTextRecord& operator=(const CTextRecord&) = default;
};

// A run of glyphs drawn with the current style.
class CTextGlyphRecord : public CTextRecord {
public:
    CTextGlyphRecord() : CTextRecord(kGlyphs) {}
    CTextGlyphRecord(const CTextGlyphRecord& other);
    CTextGlyphRecord& operator=(const CTextGlyphRecord& other);

    std::unique_ptr<CTextRecord> Clone() const override;
    std::unique_ptr<CSwfTextRecord> MakeWriter() const override;

    std::vector<std::unique_ptr<CGlyphEntry>> m_glyphs;
};

// Changes the font and height, the colour or the pen position of the glyphs after it.
class CTextStyleChangeRecord : public CTextRecord {
public:
    CTextStyleChangeRecord() : CTextRecord(kStyleChange) {}
    CTextStyleChangeRecord(const CTextStyleChangeRecord&) = default;
    CTextStyleChangeRecord& operator=(const CTextStyleChangeRecord&) = default;

    std::unique_ptr<CTextRecord> Clone() const override;
    std::unique_ptr<CSwfTextRecord> MakeWriter() const override;

    int32_t m_hasFont = 0;
    int32_t m_hasColor = 0;
    int32_t m_hasYOffset = 0;
    int32_t m_hasXOffset = 0;
    int16_t m_fontId = -1;  // the font character, when m_hasFont
    SwfRgba m_color;        // DefineText2 always writes alpha 255
    int16_t m_xOffset = 0;  // twips
    int16_t m_yOffset = 0;
    int16_t m_textHeight = 0;
};

// A static text character: glyph runs of embedded fonts, written as DefineText
// (version 1, RGB colours) or DefineText2 (RGBA). Copies are deep.
class CDefineText : public CDefineObject {
public:
    CDefineText() = default;
    CDefineText(const CDefineText& other);
    CDefineText& operator=(const CDefineText& other);
    CDefineText(CDefineText&&) noexcept = default;
    CDefineText& operator=(CDefineText&&) noexcept = default;
    ~CDefineText() override = default;

    // The font of every style change that sets one, in record order, duplicates
    // included; returns how many were appended.
    int CollectDependencies(std::vector<uint16_t>& ids) const override;

    // Lays text out in font at height points, in the packed colour rgba (red in the low
    // byte, alpha in the high one): one style change with the font, colour, baseline
    // offset and measured height, then one run of the characters the font has glyphs
    // for, each advancing by its width and kerning at that size. Sets the bounds to the
    // measured box; height comes back as the measured text height in twips.
    void SetText(std::string_view text, const CDefineFont& font, int32_t& height, uint32_t rgba,
                 CFontSource& fonts);
    // Bounds from the records, when all four are 0: the widest run and the lowest line.
    void ComputeBounds();

    void AddToWriter(CSwfMovieWriter& writer) override;
    // DefineText for version 1, DefineText2 otherwise; bounds all 0 are computed first.
    // Marks the text written.
    std::unique_ptr<CSwfDefineText> MakeWriter();

    uint8_t m_version = 1;
    SwfRect m_bounds;  // twips; all 0 means "compute from the records when written"
    CMatrix m_matrix;
    std::vector<std::unique_ptr<CTextRecord>> m_records;
};

}  // namespace kino::swf
