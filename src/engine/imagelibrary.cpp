#include "engine/imagelibrary.h"

#include <utility>

#include "engine/assetfilename.h"
#include "engine/ownedlist.h"

namespace kino::engine {

int32_t CImageLibrary::Append(std::unique_ptr<CImageData> image) {
    return detail::AppendOwned(m_images, std::move(image));
}

CImageData* CImageLibrary::GetAt(int32_t index) const { return detail::OwnedAt(m_images, index); }

CImageData* CImageLibrary::FindImage(int32_t id) const {
    return detail::FindOwnedById(m_images, id);
}

int32_t CImageLibrary::FindIdByFile(std::string_view path) const {
    const std::string_view name = AssetFileName(path);
    for (const auto& image : m_images) {
        if (SameAssetFileName(image->m_fileName, name)) return image->m_id;
    }
    return -1;
}

int32_t CImageLibrary::GetIdAt(int32_t index) const { return detail::IdAt(m_images, index); }

int32_t CImageLibrary::SetIdAt(int32_t index, int32_t id) {
    CImageData* image = GetAt(index);
    if (image == nullptr) return -1;
    image->m_id = id;
    return id;
}

int32_t CImageLibrary::GetPixelWidth(int32_t id) const {
    const CImageData* image = FindImage(id);
    return image == nullptr ? -1 : image->m_pixelWidth;
}

int32_t CImageLibrary::GetPixelHeight(int32_t id) const {
    const CImageData* image = FindImage(id);
    return image == nullptr ? -1 : image->m_pixelHeight;
}

int32_t CImageLibrary::GetExportWidth(int32_t id) const {
    const CImageData* image = FindImage(id);
    if (image == nullptr) return -1;
    return image->m_exportWidth == -1 ? image->m_pixelWidth : image->m_exportWidth;
}

int32_t CImageLibrary::GetExportHeight(int32_t id) const {
    const CImageData* image = FindImage(id);
    if (image == nullptr) return -1;
    return image->m_exportHeight == -1 ? image->m_pixelHeight : image->m_exportHeight;
}

void CImageLibrary::SetExportWidth(int32_t id, int32_t width) {
    if (CImageData* image = FindImage(id)) image->m_exportWidth = width;
}

void CImageLibrary::SetExportHeight(int32_t id, int32_t height) {
    if (CImageData* image = FindImage(id)) image->m_exportHeight = height;
}

void CImageLibrary::SetQuality(int32_t id, int32_t quality) {
    if (CImageData* image = FindImage(id)) image->m_quality = quality;
}

int32_t CImageLibrary::RemoveImage(int32_t id) {
    return detail::RemoveOwnedById(m_images, id) ? 0 : -1;
}

}  // namespace kino::engine
