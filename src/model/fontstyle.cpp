/*
 * Archives CFontStyle under schema 2. Schema 1 styles stored their colour and bold/italic as
 * words, and these are turned into the numeric fields on load.
 */
#include "model/fontstyle.h"

#include <string_view>

#include "model/archivereader.h"
#include "model/archivewriter.h"

namespace kino::model {

KINO_IMPLEMENT_SERIAL(CFontStyle, "CFontStyle", 2);

namespace {

// The colour names of the old text page's colour list, as 0x00BBGGRR; matched exactly.
struct NamedColor {
    std::string_view name;
    uint32_t color;
};

constexpr NamedColor kNamedColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

// An unknown or differently cased name gives 0, which is black.
uint32_t ColorFromName(std::string_view name) {
    for (const NamedColor& c : kNamedColors) {
        if (c.name == name) return c.color;
    }
    return 0x000000;
}

}  // namespace

// Always writes the schema 2 layout, whichever schema the style was read under.
void CFontStyle::Serialize(CArchiveWriter& ar) const {
    ar.WriteString(m_styleName);
    ar.WriteString(m_faceName);
    ar.WriteString(m_sizeText);
    ar.WriteString(m_reservedText);
    ar.WriteString(m_legacyColorName);
    ar.WriteString(m_legacyStyleWords);
    ar.WriteInt(m_bold);
    ar.WriteInt(m_italic);
    ar.WriteDWord(m_textColor);
}

void CFontStyle::Deserialize(CArchiveReader& ar, uint32_t schema) {
    m_styleName = ar.ReadString();
    m_faceName = ar.ReadString();
    m_sizeText = ar.ReadString();
    m_reservedText = ar.ReadString();
    m_legacyColorName = ar.ReadString();
    m_legacyStyleWords = ar.ReadString();
    m_bold = ar.ReadInt();
    m_italic = ar.ReadInt();
    // From schema 2 on, the two legacy words stay as they were read.
    if (schema > 1) {
        m_textColor = ar.ReadDWord();
        return;
    }
    // Schema 1 overrides the two ints just read, using a substring search: "Bold Italic" gives 1
    // and 1, and "Bolder" also counts as bold. The words are then emptied, so a later save writes
    // them blank.
    m_textColor = ColorFromName(m_legacyColorName);
    m_bold = m_legacyStyleWords.find("Bold") != std::string::npos ? 1 : 0;
    m_italic = m_legacyStyleWords.find("Italic") != std::string::npos ? 1 : 0;
    m_legacyColorName.clear();
    m_legacyStyleWords.clear();
}

}  // namespace kino::model
