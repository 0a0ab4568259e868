/*
 * Linear lookups, sorting and editing over a FontStyleList. Each function works on whole
 * unique_ptr elements, so removing deletes the style and adding stores a copy.
 */
#include "model/fontstylelist.h"

#include <algorithm>
#include <cctype>

namespace kino::model {

const CFontStyle* FindEqualFontStyle(const FontStyleList& styles, const CFontStyle& style) {
    for (const auto& s : styles) {
        // The reserved ints are compared too; Serialize never writes them, so loaded styles hold
        // their default 0 there.
        if (s->m_reservedInt1 == style.m_reservedInt1 && s->m_reservedInt2 == style.m_reservedInt2 &&
            s->m_reservedText == style.m_reservedText && s->m_legacyColorName == style.m_legacyColorName &&
            s->m_legacyStyleWords == style.m_legacyStyleWords && s->m_sizeText == style.m_sizeText &&
            s->m_faceName == style.m_faceName && s->m_bold == style.m_bold && s->m_italic == style.m_italic &&
            s->m_textColor == style.m_textColor)
            return s.get();
    }
    return nullptr;
}

const CFontStyle* FindFontStyle(const FontStyleList& styles, const std::string& name) {
    for (const auto& s : styles)
        if (s->m_styleName == name) return s.get();
    return nullptr;
}

CFontStyle* FindFontStyle(FontStyleList& styles, const std::string& name) {
    // The list is non-const here, so casting the found style's const away hands out an object the
    // caller may change.
    return const_cast<CFontStyle*>(FindFontStyle(static_cast<const FontStyleList&>(styles), name));
}

std::vector<std::string> SortedFontStyleNames(const FontStyleList& styles) {
    std::vector<std::string> names;
    names.reserve(styles.size());
    for (const auto& s : styles) names.push_back(s->m_styleName);
    // Characters go through unsigned char so that bytes above 127 never reach tolower as negative
    // values.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const bool less = std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [&](char x, char y) { return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y)); });
        const bool greater = std::lexicographical_compare(
            b.begin(), b.end(), a.begin(), a.end(),
            [&](char x, char y) { return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y)); });
        // Case-insensitive order comes first, and exact order only breaks ties: "Apple" < "apple"
        // < "banana".
        return less || (!greater && a < b);
    });
    return names;
}

void AddFontStyle(FontStyleList& styles, const CFontStyle& style) {
    styles.push_back(std::make_unique<CFontStyle>(style));
}

bool RemoveFontStyle(FontStyleList& styles, const std::string& name) {
    // Only the first style of that name is removed.
    const auto it = std::find_if(styles.begin(), styles.end(), [&](const auto& s) { return s->m_styleName == name; });
    if (it == styles.end()) return false;
    styles.erase(it);
    return true;
}

}  // namespace kino::model
