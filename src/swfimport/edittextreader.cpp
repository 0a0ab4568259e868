/*
 * Reads a DefineEditText tag field by field. The two flag bytes decide which optional fields
 * follow, in the order they are read here, and the font reference is mapped through CIdMap. The
 * text asks for a play-only id only after its strings are read, so a text that gets no id still
 * has its whole tag consumed.
 */
#include "swfimport/edittextreader.h"

#include <optional>

#include "swfimport/recordreader.h"

namespace kino::swfimport {

namespace {

// Gives 0 or 1, the form in which the model stores each flag.
uint8_t Flag(uint32_t flags, uint32_t bit) { return (flags & bit) != 0 ? 1 : 0; }

}  // namespace

std::unique_ptr<swf::CDefineEditText> ReadDefineEditText(CSwfInput& in, CIdMap& ids) {
    auto text = std::make_unique<swf::CDefineEditText>();
    // This id is held until the tag has been read through, not defined at once.
    const uint16_t fileId = in.ReadU16();
    text->m_bounds = ReadRect(in);
    // The first byte carries the flags from hasText down to hasFont, and the second those from the
    // font class down to outlines.
    const uint32_t high = in.ReadU8(), low = in.ReadU8();
    text->m_hasText = Flag(high, 0x80);
    text->m_wordWrap = Flag(high, 0x40);
    text->m_multiline = Flag(high, 0x20);
    text->m_password = Flag(high, 0x10);
    text->m_readOnly = Flag(high, 0x08);
    text->m_hasTextColor = Flag(high, 0x04);
    text->m_hasMaxLength = Flag(high, 0x02);
    text->m_hasFont = Flag(high, 0x01);
    text->m_hasFontClass = Flag(low, 0x80);
    text->m_autoSize = Flag(low, 0x40);
    text->m_hasLayout = Flag(low, 0x20);
    text->m_noSelect = Flag(low, 0x10);
    text->m_border = Flag(low, 0x08);
    text->m_wasStatic = Flag(low, 0x04);
    text->m_html = Flag(low, 0x02);
    text->m_useOutlines = Flag(low, 0x01);
    if (text->m_hasFont) text->m_fontId = static_cast<int16_t>(ids.Map(in.ReadU16()));
    if (text->m_hasFontClass) text->m_fontClass = in.ReadString();
    // The height follows a font, a font class or both, and is read once even when both are
    // present.
    if (text->m_hasFont || text->m_hasFontClass) text->m_fontHeight = in.ReadU16();
    if (text->m_hasTextColor) text->m_textColor = ReadColor(in, true);
    if (text->m_hasMaxLength) text->m_maxLength = in.ReadU16();
    if (text->m_hasLayout) {
        text->m_align = in.ReadU8();
        text->m_leftMargin = in.ReadU16();
        text->m_rightMargin = in.ReadU16();
        text->m_indent = in.ReadU16();
        text->m_leading = in.ReadS16();
    }
    text->m_variableName = in.ReadString();
    if (text->m_hasText) text->m_initialText = in.ReadString();
    // When the ids are used up, the caller gets nullptr, but the tag's fields have been read all
    // the same.
    const std::optional<uint16_t> id = ids.DefinePlayOnly(fileId);
    if (!id) return nullptr;
    text->m_id = static_cast<int16_t>(*id);
    return text;
}

}  // namespace kino::swfimport
