#pragma once

#include "model/vfbobject.h"

namespace kino::model {

// A graphic (a sprite of an imported SWF file) in a scene; also the project's
// background graphic, control panel and preloader.
class CVFBSpriteObject : public CVFBObject {
    KINO_DECLARE_SERIAL(CVFBSpriteObject)

public:
    // A graphic is 300 by 300 twips until its import gives the real size.
    CVFBSpriteObject();

    std::unique_ptr<CVFBObject> CreateSameKind() const override;

    // Instance name of the graphic's sprite inside its SWF file; a later import of the
    // same name reuses this object's character id.
    std::string m_fileName;

    // Archive: the scene-object part, then u32 version 1 and m_fileName.
    void Serialize(CArchiveWriter& ar) const override;
    void Deserialize(CArchiveReader& ar, uint32_t schema) override;

protected:
    void CopyOwnMembersTo(CVFBObject& dest) const override;
};

}  // namespace kino::model
