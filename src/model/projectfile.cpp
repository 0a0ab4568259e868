#include "model/projectfile.h"

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"

namespace kino::model {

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
