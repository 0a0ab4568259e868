#pragma once

#include "model/vfbobject.h"

namespace kino::model {

// A sound in a scene, and the project's background sound.
class CVFBAudioObject : public CVFBObject {
    KINO_DECLARE_SERIAL(CVFBAudioObject)

public:
    CVFBAudioObject() : CVFBObject(kObjectAudio) {}

    std::unique_ptr<CVFBObject> CreateSameKind() const override;

    std::string m_fileName;  // sound file name

    // Archive: the scene-object part, then u32 version 1 and m_fileName.
    void Serialize(CArchiveWriter& ar) const override;
    void Deserialize(CArchiveReader& ar, uint32_t schema) override;

protected:
    void CopyOwnMembersTo(CVFBObject& dest) const override;
};

}  // namespace kino::model
