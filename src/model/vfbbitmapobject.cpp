/*
 * Gives the picture scene object its cloning, member copy, sizing and archive form. SetSize turns
 * the stored pixel size into twips through PixelsToTwips. Deserialize reads the pixel size only
 * from records of a nonzero version, so a version 0 picture keeps the size it had before, -1 on a
 * fresh object.
 */
#include "model/vfbbitmapobject.h"

#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/filename.h"

#include <limits>

namespace kino::model {

KINO_IMPLEMENT_SERIAL(CVFBBitmapObject, "CVFBBitmapObject", 1);

namespace {

// Pixels to twips; an unknown size stays unknown, a size beyond the field is held at
// its largest value.
int32_t PixelsToTwips(int32_t pixels) {
    // Any negative pixel count is treated as unknown and maps to -1, never to a negative twip
    // count.
    if (pixels < 0) return -1;
    // Twenty twips per pixel, computed in 64 bits: 150 pixels give 3000 twips, and anything above
    // 107374182 pixels would pass the int32 limit, so it is clamped to INT32_MAX.
    const int64_t twips = int64_t{pixels} * 20;
    return twips > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(twips);
}

}  // namespace

std::unique_ptr<CVFBObject> CVFBBitmapObject::CreateSameKind() const {
    return std::make_unique<CVFBBitmapObject>();
}

void CVFBBitmapObject::SetSize() {
    m_width = PixelsToTwips(m_imageWidth);
    m_height = PixelsToTwips(m_imageHeight);
}

void CVFBBitmapObject::CopyOwnMembersTo(CVFBObject& dest) const {
    auto* image = dynamic_cast<CVFBBitmapObject*>(&dest);
    if (image == nullptr) return;
    image->m_imageKind = m_imageKind;
    image->m_imageWidth = m_imageWidth;
    image->m_imageHeight = m_imageHeight;
    image->m_fileName = m_fileName;
    image->m_imageData = m_imageData;
}

void CVFBBitmapObject::Serialize(CArchiveWriter& ar) const {
    SerializeObjectPart(ar);
    ar.WriteDWord(1);
    ar.WriteInt(m_imageKind);
    ar.WriteString(m_fileName);
    ar.WriteString(m_imageData);
    ar.WriteInt(m_imageWidth);
    ar.WriteInt(m_imageHeight);
}

void CVFBBitmapObject::Deserialize(CArchiveReader& ar, uint32_t /*schema*/) {
    DeserializeObjectPart(ar);
    const uint32_t version = ar.ReadDWord();
    m_imageKind = ar.ReadInt();
    // Old files kept the full path the picture was added from.
    m_fileName = FileNamePart(ar.ReadString());
    m_imageData = ar.ReadString();
    // Only records of a nonzero version hold the pixel size; a version 0 record ends after the
    // picture bytes.
    if (version > 0) {
        m_imageWidth = ar.ReadInt();
        m_imageHeight = ar.ReadInt();
    }
}

}  // namespace kino::model
