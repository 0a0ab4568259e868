// libFuzzer entry for the object archive of project files: any byte sequence read as
// one object reference must either give an object or raise the archive error, without
// a read out of bounds, a crash, a stack overflow or an unbounded allocation. An object
// that reads must write back in a form that reads again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "archivetestclasses.h"
#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "quietenvironment.h"

namespace {

std::vector<uint8_t> WriteBack(const kino::model::CArchivable* obj) {
    kino::model::CArchiveWriter ar;
    ar.WriteObject(obj);
    return ar.TakeBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kino::model;
    std::unique_ptr<CArchivable> obj;
    try {
        CArchiveReader ar(std::span<const uint8_t>(data, size));
        obj = ar.ReadObject();
    } catch (const CArchiveException&) {
        return 0;
    }
    const std::vector<uint8_t> first = WriteBack(obj.get());
    CArchiveReader again(first);
    std::unique_ptr<CArchivable> copy;
    try {
        copy = again.ReadObject();
    } catch (const CArchiveException&) {
        std::abort();  // what the writer wrote must read
    }
    if (!again.AtEnd() || WriteBack(copy.get()) != first) std::abort();
    return 0;
}
