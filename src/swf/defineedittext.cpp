/*
 * Serialises an edit text character into a DefineEditText body. The rectangle and sixteen flag
 * bits come first, then only the optional fields whose flags are set, in the tag's order, then the
 * variable name and, if set, the initial text. The finished bytes are wrapped in a writer that
 * carries m_id.
 */
#include "swf/defineedittext.h"

#include "swf/swfedittextwriter.h"
#include "swf/swfmoviewriter.h"
#include "swf/swfrecords.h"
#include "swf/swfstream.h"

namespace kino::swf {

int CDefineEditText::CollectDependencies(std::vector<uint16_t>& ids) const {
    // A field without its own font depends on no other character.
    if (m_hasFont == 0) return 0;
    ids.push_back(static_cast<uint16_t>(m_fontId));
    return 1;
}

void CDefineEditText::AddToWriter(CSwfMovieWriter& writer) { writer.Add(MakeWriter()); }

std::unique_ptr<CSwfDefineEditText> CDefineEditText::MakeWriter() const {
    CSwfStream body;
    CSwfRect(m_bounds.xMin, m_bounds.xMax, m_bounds.yMin, m_bounds.yMax).Write(body);
    // Sixteen one-bit flags fill the tag's two flag bytes. The flag order must match the reader's
    // order, because moving one flag shifts every flag after it.
    for (const uint8_t flag :
         {m_hasText, m_wordWrap, m_multiline, m_password, m_readOnly, m_hasTextColor,
          m_hasMaxLength, m_hasFont, m_hasFontClass, m_autoSize, m_hasLayout, m_noSelect, m_border,
          m_wasStatic, m_html, m_useOutlines})
        body.WriteBits(flag != 0 ? 1 : 0, 1);
    if (m_hasFont != 0) body.WriteWord(static_cast<uint16_t>(m_fontId));
    if (m_hasFontClass != 0) body.WriteString(m_fontClass, true);
    // The height follows either a font id or a font class. When both are set, it follows the class
    // name, so the order here matters.
    if (m_hasFont != 0 || m_hasFontClass != 0) body.WriteWord(m_fontHeight);
    if (m_hasTextColor != 0)
        CSwfColor(m_textColor.r, m_textColor.g, m_textColor.b, m_textColor.a).Write(body);
    if (m_hasMaxLength != 0) body.WriteWord(m_maxLength);
    if (m_hasLayout != 0) {
        body.WriteByte(m_align);
        body.WriteWord(m_leftMargin);
        body.WriteWord(m_rightMargin);
        body.WriteWord(m_indent);
        body.WriteWord(static_cast<uint16_t>(m_leading));
    }
    // Always written, even when empty, as a terminated string.
    body.WriteString(m_variableName, true);
    if (m_hasText != 0) body.WriteString(m_initialText, true);
    auto writer = std::make_unique<CSwfDefineEditText>(body.ToBytes());
    writer->SetCharacterId(m_id);
    return writer;
}

}  // namespace kino::swf
