#include "model/vfbaudioobject.h"

namespace kino::model {

std::unique_ptr<CVFBObject> CVFBAudioObject::CreateSameKind() const {
    return std::make_unique<CVFBAudioObject>();
}

void CVFBAudioObject::CopyOwnMembersTo(CVFBObject& dest) const {
    if (auto* sound = dynamic_cast<CVFBAudioObject*>(&dest)) sound->m_fileName = m_fileName;
}

}  // namespace kino::model
