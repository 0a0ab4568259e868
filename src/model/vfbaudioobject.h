#pragma once

#include "model/vfbobject.h"

namespace kino::model {

// A sound in a scene, and the project's background sound.
class CVFBAudioObject : public CVFBObject {
public:
    CVFBAudioObject() : CVFBObject(kObjectAudio) {}

    std::unique_ptr<CVFBObject> CreateSameKind() const override;

    std::string m_fileName;  // sound file name

protected:
    void CopyOwnMembersTo(CVFBObject& dest) const override;
};

}  // namespace kino::model
