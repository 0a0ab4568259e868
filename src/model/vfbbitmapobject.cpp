#include "model/vfbbitmapobject.h"

#include <limits>

namespace kino::model {

namespace {

// Pixels to twips; an unknown size stays unknown, a size beyond the field is held at
// its largest value.
int32_t PixelsToTwips(int32_t pixels) {
    if (pixels < 0) return -1;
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

}  // namespace kino::model
