#pragma once

#include "model/vfbobject.h"

namespace kino::model {

// A picture in a scene, and the project's background image.
class CVFBBitmapObject : public CVFBObject {
    KINO_DECLARE_SERIAL(CVFBBitmapObject)

public:
    CVFBBitmapObject() : CVFBObject(kObjectImage) {}

    std::unique_ptr<CVFBObject> CreateSameKind() const override;
    // Twips from the picture's pixel size; stays -1 while that size is unknown.
    void SetSize() override;

    std::string m_fileName;      // without folder
    int32_t m_imageKind = -1;    // legacy
    int32_t m_imageHeight = -1;  // pixels; -1 unknown
    int32_t m_imageWidth = -1;
    std::string m_imageData;  // legacy embedded picture bytes; empty in current files

    // Archive: the scene-object part, then u32 version 1, m_imageKind, m_fileName,
    // m_imageData, m_imageWidth, m_imageHeight (version 0 lacks the pixel size).
    void Serialize(CArchiveWriter& ar) const override;
    void Deserialize(CArchiveReader& ar, uint32_t schema) override;

protected:
    void CopyOwnMembersTo(CVFBObject& dest) const override;
};

}  // namespace kino::model
