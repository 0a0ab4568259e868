#pragma once

#include "model/vfbobject.h"

namespace kino::model {

// A text in a scene. The text record with its font lives in the text library.
class CVFBTextObject : public CVFBObject {
    KINO_DECLARE_SERIAL(CVFBTextObject)

public:
    CVFBTextObject() : CVFBObject(kObjectText) {}

    std::unique_ptr<CVFBObject> CreateSameKind() const override;
    // The measured box of the text's record in the owner's text library, in twips;
    // without an owner or a record the size stays as it is.
    void SetSize() override;

    std::string m_text;
    std::string m_fontName = "Arial";
    int32_t m_fontSize = 18;     // points
    int32_t m_reservedInt = 35;  // kept and written back
    uint32_t m_textColor = 0;    // 0x00BBGGRR
    int32_t m_bold = 0;
    int32_t m_italic = 0;

    // Archive: the scene-object part, then u32 version 1, m_text, m_fontName, m_fontSize,
    // the reserved int, m_textColor, m_bold, m_italic.
    void Serialize(CArchiveWriter& ar) const override;
    void Deserialize(CArchiveReader& ar, uint32_t schema) override;

protected:
    void CopyOwnMembersTo(CVFBObject& dest) const override;
};

}  // namespace kino::model
