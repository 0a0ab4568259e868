/*
 * Holds the Text page's values between a load from a text object and an apply by the caller. Load
 * fills the fields and disables Apply, EditText enables it, and ChooseStyle overwrites face, size,
 * flags and colour from a saved style. The size is held as a list index, with the loaded size kept
 * apart so FontSize can fall back to it.
 */
#include "editing/textpage.h"

#include <algorithm>

#include "editing/pagefield.h"
#include "model/vfbtextobject.h"

namespace kino::editing {

std::vector<std::string> CTextPage::SizeEntries() {
    std::vector<std::string> entries;
    // Eighty-three entries, "8" at index 0 up to "90" at 82.
    for (int32_t size = kSmallestSize; size <= kLargestSize; ++size) entries.push_back(std::to_string(size));
    return entries;
}

int CTextPage::SizeIndex(int32_t size) {
    if (size < kSmallestSize || size > kLargestSize) return -1;
    // Size 12 gives index 4.
    return static_cast<int>(size - kSmallestSize);
}

std::vector<std::string> CTextPage::FontEntries(std::vector<std::string> families) {
    families.emplace_back(kInitialFont);
    // Sorting first lets unique drop every duplicate, the added "Arial" included when the platform
    // already offers it; the order is by byte, so case counts.
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

void CTextPage::Load(const model::CVFBTextObject& object, std::vector<std::string> styleNames) {
    text = object.m_text;
    fontName = object.m_fontName;
    sizeIndex = SizeIndex(object.m_fontSize);
    // A stored size of 100 gives sizeIndex -1, and FontSize then returns this 100.
    m_loadedSize = object.m_fontSize;
    bold = object.m_bold != 0;
    italic = object.m_italic != 0;
    color = object.m_textColor;
    quickEffectName = object.m_quickEffectName;
    RefillStyles(std::move(styleNames));
    m_applyEnabled = false;
}

void CTextPage::EditText(std::string value) {
    text = std::move(value);
    m_applyEnabled = true;
}

int32_t CTextPage::FontSize() const {
    if (sizeIndex < 0 || sizeIndex > kLargestSize - kSmallestSize) return m_loadedSize;
    return static_cast<int32_t>(sizeIndex) + kSmallestSize;
}

model::CFontStyle CTextPage::StyleToSave() const {
    model::CFontStyle style;
    style.m_faceName = fontName;
    style.m_sizeText = std::to_string(FontSize());
    style.m_bold = bold ? 1 : 0;
    style.m_italic = italic ? 1 : 0;
    style.m_textColor = color;
    return style;
}

void CTextPage::RefillStyles(std::vector<std::string> names) {
    m_styleNames = std::move(names);
    if (std::find(m_styleNames.begin(), m_styleNames.end(), m_chosenStyle) == m_styleNames.end())
        m_chosenStyle.clear();
}

void CTextPage::ChooseStyle(const model::CFontStyle& style) {
    m_chosenStyle = style.m_styleName;
    fontName = style.m_faceName;
    // A size text "7" parses but has index -1, so the entry stays as it was.
    if (const std::optional<int32_t> size = pagefield::ParseWhole(style.m_sizeText); size && SizeIndex(*size) != -1)
        sizeIndex = SizeIndex(*size);
    bold = style.m_bold != 0;
    italic = style.m_italic != 0;
    color = style.m_textColor;
}

}  // namespace kino::editing
