/*
 * Implements the graphic object: it starts at a default size, is created fresh for scene copies,
 * and hands its file name on only to another graphic object. Its archive payload is the shared
 * scene-object part, then its own version and the file name.
 */
#include "model/vfbspriteobject.h"

#include "model/archivereader.h"
#include "model/archivewriter.h"

namespace kino::model {

KINO_IMPLEMENT_SERIAL(CVFBSpriteObject, "CVFBSpriteObject", 1);

CVFBSpriteObject::CVFBSpriteObject() : CVFBObject(kObjectGraphic) {
    // The begin rectangle is not empty, so CopyTo does not recompute the rectangles for a new
    // graphic.
    m_width = 300;
    m_height = 300;
    m_beginRect = ObjectRect{0, 0, 300, 300};
}

std::unique_ptr<CVFBObject> CVFBSpriteObject::CreateSameKind() const {
    return std::make_unique<CVFBSpriteObject>();
}

void CVFBSpriteObject::CopyOwnMembersTo(CVFBObject& dest) const {
    // If dest is not a graphic object, nothing is copied.
    if (auto* graphic = dynamic_cast<CVFBSpriteObject*>(&dest)) graphic->m_fileName = m_fileName;
}

void CVFBSpriteObject::Serialize(CArchiveWriter& ar) const {
    SerializeObjectPart(ar);
    ar.WriteDWord(1);
    ar.WriteString(m_fileName);
}

void CVFBSpriteObject::Deserialize(CArchiveReader& ar, uint32_t /*schema*/) {
    DeserializeObjectPart(ar);
    // The stored version is read only to advance the archive, and its value is not checked.
    ar.ReadDWord();  // own version: every stored one has the same fields
    m_fileName = ar.ReadString();
}

}  // namespace kino::model
