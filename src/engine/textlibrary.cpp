/*
 * Implements the text records and their library. A CTextObject measures its box through the
 * process font source when it is constructed and whenever its text, face, size, weight or slant
 * changes, so the stored box follows the look; colour setters only store. MakeDefinitions turns a
 * record into a font and static-text pair with ids id - 1 and id. The library's add, lookup and
 * removal delegate to the shared owned-list helpers, while FindEqualId finds a record by look
 * rather than by id.
 */
#include "engine/textlibrary.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/ownedlist.h"
#include "engine/platformfonts.h"
#include "swf/fontsource.h"

namespace kino::engine {

namespace {

// Clamps to the int32 range so that size * 20 or the estimated width cannot overflow.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

CTextObject::CTextObject() { Measure(PlatformFonts()); }

CTextObject::CTextObject(int16_t id, std::string text, std::string fontName, int32_t size,
                         int32_t bold, int32_t italic)
    : m_id(id),
      m_text(std::move(text)),
      m_fontName(std::move(fontName)),
      m_size(size),
      m_bold(bold),
      m_italic(italic) {
    Measure(PlatformFonts());
}

void CTextObject::SetText(std::string text) {
    m_text = std::move(text);
    Measure(PlatformFonts());
}

void CTextObject::SetFontName(std::string fontName) {
    m_fontName = std::move(fontName);
    Measure(PlatformFonts());
}

void CTextObject::SetSize(int32_t size) {
    m_size = size;
    Measure(PlatformFonts());
}

void CTextObject::SetBold(int32_t bold) {
    m_bold = bold;
    Measure(PlatformFonts());
}

void CTextObject::SetItalic(int32_t italic) {
    m_italic = italic;
    Measure(PlatformFonts());
}

void CTextObject::Measure(swf::CFontSource& fonts) {
    // The size in twips (points * 20) scaled by pixels per inch over 72. For example, 12 points at
    // 96 ppi gives 240 * 96 / 72 = 320.
    const int32_t height = swf::MulDiv(Saturate(int64_t{m_size} * 20), fonts.PixelsPerInchY(), 72);
    // Even an empty text measures as four spaces.
    const std::string line = "  " + m_text + "  ";
    int32_t width = 0, cell = 0;
    // Any non-zero m_bold asks for weight 700, zero for 400.
    if (const auto face = fonts.CreateFace(m_fontName, -height, m_bold ? 700 : 400, m_italic != 0)) {
        face->TextExtent(line, width, cell);
    } else {
        // Without a face, each character counts as half the height wide. For "Text" at 12 points
        // and 96 ppi, the 8-character line gives 320 * 8 / 2 = 1280 wide and 320 high.
        width = Saturate(int64_t{height} * static_cast<int64_t>(line.size()) / 2);
        cell = height;
    }
    m_boxLeft = 0;
    m_boxTop = 0;
    m_boxRight = width;
    m_boxBottom = cell;
}

CTextDefinitions CTextObject::MakeDefinitions(swf::CFontSource& fonts, const MessageSink& report) const {
    CTextDefinitions defs;
    defs.font = std::make_unique<swf::CDefineFont>(m_fontName, m_bold != 0 ? 1 : 0, m_italic != 0 ? 1 : 0);
    // The font takes the id just below the text's, so each record uses two consecutive ids.
    defs.font->m_id = static_cast<int16_t>(m_id - 1);
    defs.font->BuildGlyphs(m_text, fonts, report);
    defs.text = std::make_unique<swf::CDefineText>();
    defs.text->m_id = m_id;
    int32_t height = m_size;
    // Colour 2, packed with red in the low byte, is the only colour the compiled text receives.
    defs.text->SetText(m_text, *defs.font, height, m_colour2.Packed(), fonts);
    return defs;
}

bool CTextObject::IsEqualText(const CTextObject& other) const {
    return m_text == other.m_text && m_fontName == other.m_fontName && m_size == other.m_size &&
           m_bold == other.m_bold && m_italic == other.m_italic && m_colour1 == other.m_colour1 &&
           m_colour2 == other.m_colour2 && m_colour3 == other.m_colour3;
}

// A null record returns -1 and leaves the library unchanged.
int32_t CTextLibrary::AddText(std::unique_ptr<CTextObject> text) {
    return detail::AppendOwned(m_texts, std::move(text));
}

CTextObject* CTextLibrary::GetAt(int32_t index) const { return detail::OwnedAt(m_texts, index); }

CTextObject* CTextLibrary::FindText(int32_t id) const { return detail::FindOwnedById(m_texts, id); }

bool CTextLibrary::RemoveText(int32_t id) { return detail::RemoveOwnedById(m_texts, id); }

// A linear scan in insertion order, so when several records look alike, the earliest one's id is
// returned.
int32_t CTextLibrary::FindEqualId(const CTextObject& text) const {
    for (const auto& stored : m_texts) {
        if (stored->IsEqualText(text)) return stored->m_id;
    }
    return -1;
}

}  // namespace kino::engine
