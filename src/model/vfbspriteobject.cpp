#include "model/vfbspriteobject.h"

namespace kino::model {

CVFBSpriteObject::CVFBSpriteObject() : CVFBObject(kObjectGraphic) {
    m_width = 300;
    m_height = 300;
    m_beginRect = ObjectRect{0, 0, 300, 300};
}

std::unique_ptr<CVFBObject> CVFBSpriteObject::CreateSameKind() const {
    return std::make_unique<CVFBSpriteObject>();
}

void CVFBSpriteObject::CopyOwnMembersTo(CVFBObject& dest) const {
    if (auto* graphic = dynamic_cast<CVFBSpriteObject*>(&dest)) graphic->m_fileName = m_fileName;
}

}  // namespace kino::model
