/*
 * Gives the scene sound object its cloning, member copy and archive form: the shared scene-object
 * part comes first, then a version word and the file name, and reading takes them back in that
 * same order.
 */
#include "model/vfbaudioobject.h"

#include "model/archivereader.h"
#include "model/archivewriter.h"

namespace kino::model {

KINO_IMPLEMENT_SERIAL(CVFBAudioObject, "CVFBAudioObject", 1);

std::unique_ptr<CVFBObject> CVFBAudioObject::CreateSameKind() const {
    return std::make_unique<CVFBAudioObject>();
}

void CVFBAudioObject::CopyOwnMembersTo(CVFBObject& dest) const {
    // A destination of any other object kind is left untouched.
    if (auto* sound = dynamic_cast<CVFBAudioObject*>(&dest)) sound->m_fileName = m_fileName;
}

void CVFBAudioObject::Serialize(CArchiveWriter& ar) const {
    SerializeObjectPart(ar);
    ar.WriteDWord(1);
    ar.WriteString(m_fileName);
}

void CVFBAudioObject::Deserialize(CArchiveReader& ar, uint32_t /*schema*/) {
    DeserializeObjectPart(ar);
    ar.ReadDWord();  // own version: every stored one has the same fields
    m_fileName = ar.ReadString();
}

}  // namespace kino::model
