#include "model/vfbtextobject.h"

namespace kino::model {

std::unique_ptr<CVFBObject> CVFBTextObject::CreateSameKind() const {
    return std::make_unique<CVFBTextObject>();
}

void CVFBTextObject::CopyOwnMembersTo(CVFBObject& dest) const {
    auto* text = dynamic_cast<CVFBTextObject*>(&dest);
    if (text == nullptr) return;
    text->m_text = m_text;
    text->m_fontName = m_fontName;
    text->m_fontSize = m_fontSize;
    text->m_reservedInt = m_reservedInt;
    text->m_textColor = m_textColor;
    text->m_bold = m_bold;
    text->m_italic = m_italic;
}

}  // namespace kino::model
