/*
 * Saves and restores the flash manager inline: a manager version, five libraries of owned records,
 * then scalar fields, reserved bytes and strings. Each library is wrapped with its own version and
 * handed to the object-array form, so its records are written and recreated by their registered
 * forms. Reading builds a whole new manager and moves it into place only after every field has
 * been read.
 */
#include "model/form_flashmanager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/archiveexception.h"
#include "model/foreignform.h"

namespace kino::model {

namespace {

using Cause = CArchiveException::Cause;

constexpr int32_t kManagerVersion = 2;
constexpr int32_t kLibraryVersion = 1;
constexpr size_t kStoredStrings = 3;

// The file order of the reserved bytes: slot k of the file holds m_reservedFlags[order[k]].
constexpr std::array<size_t, 12> kFlagOrder{0, 2, 1, 3, 4, 6, 5, 7, 8, 10, 9, 11};

// Only versions newer than newest are refused; older, zero or negative values are returned for the
// caller to branch on.
int32_t ReadVersion(CArchiveReader& ar, int32_t newest) {
    const int32_t version = ar.ReadInt();
    if (version > newest) throw CArchiveException(Cause::BadFormat);
    return version;
}

template <class T>
void WriteLibrary(CArchiveWriter& ar, const std::vector<std::unique_ptr<T>>& records) {
    ar.WriteInt(kLibraryVersion);
    WriteForeignList<T>(ar, records);
}

template <class T>
std::vector<std::unique_ptr<T>> ReadLibrary(CArchiveReader& ar) {
    (void)ReadVersion(ar, kLibraryVersion);
    return ReadForeignList<T>(ar);
}

}  // namespace

void WriteFlashManagerForm(CArchiveWriter& ar, const engine::CFlashManager& manager) {
    ar.WriteInt(kManagerVersion);
    WriteLibrary(ar, manager.m_imageLibrary.m_images);
    WriteLibrary(ar, manager.m_instanceLibrary.m_instances);
    WriteLibrary(ar, manager.m_tweenLibrary.m_tweens);
    WriteLibrary(ar, manager.m_textLibrary.m_texts);
    WriteLibrary(ar, manager.m_audioLibrary.m_sounds);
    ar.WriteInt(manager.m_nextCharId);
    ar.WriteInt(manager.m_reservedA);
    ar.WriteInt(manager.m_reservedB);
    ar.WriteInt(manager.m_reservedC);
    // With kFlagOrder, file slot 1 holds flag 2 and slot 2 holds flag 1; the reader walks the same
    // order, so every byte returns to its own index.
    for (const size_t slot : kFlagOrder) ar.WriteByte(manager.m_reservedFlags[slot]);
    ar.WriteInt(manager.m_reservedD);
    ar.WriteInt(manager.m_reservedE);
    // Only the first kStoredStrings strings go to the file.
    for (size_t i = 0; i < kStoredStrings; ++i) ar.WriteString(manager.m_reservedStrings[i]);
    ar.WriteInt(manager.m_reservedF);
    ar.WriteInt(manager.m_reservedG);
}

void ReadFlashManagerForm(CArchiveReader& ar, engine::CFlashManager& manager) {
    // Read into a fresh manager: fields a version 1 file lacks keep their initial
    // values, and a failed read leaves the caller's manager untouched.
    engine::CFlashManager read;
    const int32_t version = ReadVersion(ar, kManagerVersion);
    // The libraries must be read in the order they were written: images, instances, tweens, texts,
    // audio.
    read.m_imageLibrary.m_images = ReadLibrary<engine::CImageData>(ar);
    read.m_instanceLibrary.m_instances = ReadLibrary<engine::CFOInstance>(ar);
    read.m_tweenLibrary.m_tweens = ReadLibrary<engine::CTweenObject>(ar);
    read.m_textLibrary.m_texts = ReadLibrary<engine::CTextObject>(ar);
    read.m_audioLibrary.m_sounds = ReadLibrary<engine::CAudioObject>(ar);
    read.m_nextCharId = ar.ReadInt();
    read.m_reservedA = ar.ReadInt();
    read.m_reservedB = ar.ReadInt();
    // A version of 1 or below stops here.
    if (version >= 2) {
        read.m_reservedC = ar.ReadInt();
        for (const size_t slot : kFlagOrder) read.m_reservedFlags[slot] = ar.ReadByte();
        read.m_reservedD = ar.ReadInt();
        read.m_reservedE = ar.ReadInt();
        for (size_t i = 0; i < kStoredStrings; ++i) read.m_reservedStrings[i] = ar.ReadString();
        read.m_reservedF = ar.ReadInt();
        read.m_reservedG = ar.ReadInt();
    }
    // Move-assigned only after the last read has succeeded.
    manager = std::move(read);
}

}  // namespace kino::model
