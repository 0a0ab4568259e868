#pragma once

#include <QPainterPath>
#include <string>
#include <string_view>
#include <vector>

#include "swf/swfcolors.h"

namespace kino::swf {
class CDefineEditText;
}

namespace kino::player {

class CCharacterTable;

// The text of an edit text field as it shows: HTML markup taken out (a paragraph or line
// break becomes a new line, entities their characters), or the plain text as it is.
std::string VisibleText(const swf::CDefineEditText& field, std::string_view text);

// An edit text field laid out: its lines of glyphs in the field's twips, with the 2-pixel
// gutter inside its bounds, the margins, the indent and the alignment; words wrapped at
// the field's width when it wraps; only the first line when it is not multiline. Glyphs
// come from the embedded font when the field draws with outlines, else from the system
// face of the font's name (device fonts "_sans", "_serif" and "_typewriter" as Arial,
// Times New Roman and Courier New).
struct EditTextLayout {
    QPainterPath glyphs;  // odd-even
    swf::SwfRgba color;
};

EditTextLayout LayOutEditText(const swf::CDefineEditText& field, std::string_view text,
                              CCharacterTable& characters);

}  // namespace kino::player
