#pragma once

#include "model/vfbobject.h"

namespace kino::model {

// A graphic (a sprite of an imported SWF file) in a scene; also the project's
// background graphic, control panel and preloader.
class CVFBSpriteObject : public CVFBObject {
public:
    // A graphic is 300 by 300 twips until its import gives the real size.
    CVFBSpriteObject();

    std::unique_ptr<CVFBObject> CreateSameKind() const override;

    // Instance name of the graphic's sprite inside its SWF file; a later import of the
    // same name reuses this object's character id.
    std::string m_fileName;

protected:
    void CopyOwnMembersTo(CVFBObject& dest) const override;
};

}  // namespace kino::model
