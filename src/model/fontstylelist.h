#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/fontstyle.h"

namespace kino::model {

// The saved font styles of a project, in the order they were saved. The text page
// shows them sorted by name and acts on a style by its name, never by its place.
using FontStyleList = std::vector<std::unique_ptr<CFontStyle>>;

// The first style that equals style in everything but its name: the two reserved
// numbers, the three further texts, size text, face, bold, italic and colour, texts
// compared exactly. nullptr when none does.
const CFontStyle* FindEqualFontStyle(const FontStyleList& styles, const CFontStyle& style);

// The style of exactly that name (case counts); nullptr when there is none.
const CFontStyle* FindFontStyle(const FontStyleList& styles, const std::string& name);
CFontStyle* FindFontStyle(FontStyleList& styles, const std::string& name);
inline bool FontStyleNameExists(const FontStyleList& styles, const std::string& name) {
    return FindFontStyle(styles, name) != nullptr;
}

// The names as the page's sorted list shows them: without regard to case, then exactly.
std::vector<std::string> SortedFontStyleNames(const FontStyleList& styles);

// Appends a copy of style.
void AddFontStyle(FontStyleList& styles, const CFontStyle& style);
// Removes and deletes the style of that name; false when there is none.
bool RemoveFontStyle(FontStyleList& styles, const std::string& name);

}  // namespace kino::model
