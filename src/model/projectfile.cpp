#include "model/projectfile.h"

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/fontstyle.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"

namespace kino::model {

// Every class a project file may hold. The classes register themselves as their files
// are linked; naming them here, in a table the linker must keep, links them into every
// program that reads projects, also one that never names a text or sound object itself.
extern const ClassInfo* const kProjectClasses[];
const ClassInfo* const kProjectClasses[] = {
    &CVFBData::kClassInfo,         &CVFBFrame::kClassInfo,      &CVFBBitmapObject::kClassInfo,
    &CVFBTextObject::kClassInfo,   &CVFBSpriteObject::kClassInfo, &CVFBAudioObject::kClassInfo,
    &CFontStyle::kClassInfo,
};

std::vector<uint8_t> WriteProjectBytes(const CVFBData& project) {
    CArchiveWriter ar;
    ar.WriteObject(&project);
    return ar.TakeBytes();
}

std::unique_ptr<CVFBData> ReadProjectBytes(std::span<const uint8_t> bytes) {
    CArchiveReader ar(bytes);
    std::unique_ptr<CVFBData> project = ar.ReadObject<CVFBData>();
    if (!project) throw CArchiveException(CArchiveException::Cause::BadFormat);
    return project;
}

}  // namespace kino::model
