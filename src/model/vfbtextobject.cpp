/*
 * Implements the text object: it measures its size from the record in the owner's text library,
 * copies its text settings onto another text object, and archives them after the shared
 * scene-object part. SetSize runs from CopyTo when the size is still unknown, so it depends on
 * m_pOwner and m_charId already being set.
 */
#include "model/vfbtextobject.h"

#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/vfbdata.h"

namespace kino::model {

KINO_IMPLEMENT_SERIAL(CVFBTextObject, "CVFBTextObject", 3);

std::unique_ptr<CVFBObject> CVFBTextObject::CreateSameKind() const {
    return std::make_unique<CVFBTextObject>();
}

void CVFBTextObject::SetSize() {
    // With no owner, no text id (m_charId -1) or no record, m_width and m_height stay as they are,
    // which can leave them at -1.
    if (m_pOwner == nullptr || m_charId == -1) return;
    const engine::CTextObject* record = m_pOwner->m_manager.GetTextLibrary().FindText(m_charId);
    if (record == nullptr) return;
    // The box's right and bottom edges are used as width and height, so the box is treated as
    // starting at the origin.
    m_width = record->GetBoxRight();
    m_height = record->GetBoxBottom();
}

void CVFBTextObject::CopyOwnMembersTo(CVFBObject& dest) const {
    auto* text = dynamic_cast<CVFBTextObject*>(&dest);
    // If dest is not a text object, nothing is copied.
    if (text == nullptr) return;
    text->m_text = m_text;
    text->m_fontName = m_fontName;
    text->m_fontSize = m_fontSize;
    text->m_reservedInt = m_reservedInt;
    text->m_textColor = m_textColor;
    text->m_bold = m_bold;
    text->m_italic = m_italic;
}

void CVFBTextObject::Serialize(CArchiveWriter& ar) const {
    SerializeObjectPart(ar);
    // Own version 1 is written before the text fields; Deserialize reads it back without checking
    // it.
    ar.WriteDWord(1);
    ar.WriteString(m_text);
    ar.WriteString(m_fontName);
    ar.WriteInt(m_fontSize);
    ar.WriteInt(m_reservedInt);
    ar.WriteDWord(m_textColor);
    ar.WriteInt(m_bold);
    ar.WriteInt(m_italic);
}

void CVFBTextObject::Deserialize(CArchiveReader& ar, uint32_t /*schema*/) {
    DeserializeObjectPart(ar);
    ar.ReadDWord();  // own version: every stored one has the same fields
    m_text = ar.ReadString();
    m_fontName = ar.ReadString();
    m_fontSize = ar.ReadInt();
    m_reservedInt = ar.ReadInt();
    m_textColor = ar.ReadDWord();
    m_bold = ar.ReadInt();
    m_italic = ar.ReadInt();
}

}  // namespace kino::model
