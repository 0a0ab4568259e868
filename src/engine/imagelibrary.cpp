/*
 * Brings pictures into the project as JPEG files and encodes them again for export and for movies.
 * AddImage decodes a source file, converts it at kAddQuality and appends a record. ExportImage and
 * GetImageJpeg pick width, height and quality through RequestedSettings or StoredSettings, then
 * pass the stored JPEG bytes to the platform codec through Reencode. Storage, lookup by index or
 * id, and removal go through the owned-list helpers; the remaining accessors read or set one field
 * of the record found by id.
 */
#include "engine/imagelibrary.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/assetfilename.h"
#include "engine/ownedlist.h"
#include "platform/files.h"
#include "platform/imagecodec.h"

namespace kino::engine {

namespace {

struct ExportSettings {
    int32_t width;
    int32_t height;
    int32_t quality;  // as ResolveExportQuality gives it
};

// An export size of -1 falls back to the pixel size: a 640 x 480 picture with export size -1 x 200
// is encoded at 640 x 200.
ExportSettings StoredSettings(const CImageData& image) {
    return {image.m_exportWidth == -1 ? image.m_pixelWidth : image.m_exportWidth,
            image.m_exportHeight == -1 ? image.m_pixelHeight : image.m_exportHeight,
            ResolveExportQuality(image.m_quality)};
}

// What an export asked for width x height at quality actually uses.
ExportSettings RequestedSettings(const CImageData& image, int32_t width, int32_t height,
                                 int32_t quality) {
    // Take a 640 x 480 picture stored at 320 x 240 and quality 60. Both (-1, -1, -1) and (640,
    // 480, -1) give 320 x 240 at 60, (-1, -1, 50) gives 640 x 480 at 50, and (800, -1, -1) gives
    // 800 x 480 at 80.
    const bool ownSize = (width == -1 && height == -1) ||
                         (width == image.m_pixelWidth && height == image.m_pixelHeight);
    if (quality == -1 && ownSize) return StoredSettings(image);
    return {width == -1 ? image.m_pixelWidth : width, height == -1 ? image.m_pixelHeight : height,
            ResolveExportQuality(quality)};
}

std::vector<uint8_t> Reencode(const CImageData& image, const ExportSettings& settings) {
    return platform::ReencodeJpeg(image.m_jpegData, settings.width, settings.height,
                                  settings.quality);
}

}  // namespace

int32_t ResolveExportQuality(int32_t quality) {
    // 150 becomes 100 and -5 becomes 0; only -1 selects the default.
    if (quality == -1) return 80;
    return std::clamp(quality, 0, 100);
}

int32_t CImageLibrary::AddImage(const std::string& path, int32_t id) {
    // Checked before the file is read, so a duplicate name reads nothing.
    if (ContainsFile(path)) return -1;
    std::vector<uint8_t> file;
    if (platform::ReadWholeFile(path, file) != platform::FileErrorKind::None) return -1;
    const std::optional<platform::RgbImage> picture = platform::DecodeImage(file);
    if (!picture) return -1;
    std::vector<uint8_t> jpeg = platform::EncodeJpeg(*picture, kAddQuality);
    if (jpeg.empty()) return -1;

    // The record is built only after every step has succeeded, so a failure leaves the library
    // unchanged.
    auto image = std::make_unique<CImageData>();
    const std::string_view name = AssetFileName(path);
    // The folder is the part of path before the file name, so it keeps its trailing separator.
    image->m_folder = path.substr(0, path.size() - name.size());
    image->m_fileName = std::string(name);
    image->m_id = id;
    image->m_jpegData = std::move(jpeg);
    image->m_pixelWidth = picture->width;
    image->m_pixelHeight = picture->height;
    Append(std::move(image));
    return id;
}

int32_t CImageLibrary::ExportImage(int32_t id, const std::string& outputPath, int32_t width,
                                   int32_t height, int32_t quality,
                                   const MessageSink& report) const {
    const CImageData* image = FindImage(id);
    if (image == nullptr) return -1;
    const std::vector<uint8_t> jpeg =
        Reencode(*image, RequestedSettings(*image, width, height, quality));
    // A failed encoding returns -1 without a report; only a failed write is reported.
    if (jpeg.empty()) return -1;
    const platform::FileErrorKind error = platform::WriteFileAtomically(outputPath, jpeg);
    if (error != platform::FileErrorKind::None) {
        if (report) report(platform::FileErrorMessage(error, outputPath));
        return -1;
    }
    return 0;
}

int32_t CImageLibrary::GetImageJpeg(int32_t id, std::vector<uint8_t>& out) const {
    // Cleared first so that an unknown id also leaves out empty.
    out.clear();
    const CImageData* image = FindImage(id);
    if (image == nullptr) return -1;
    out = Reencode(*image, StoredSettings(*image));
    return out.empty() ? -1 : 0;
}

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
    // This is the same fallback StoredSettings uses, so the size reported here is the size
    // GetImageJpeg encodes at.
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
    // Maps the helper's result to 0 when a picture was removed and -1 when none had that id.
    return detail::RemoveOwnedById(m_images, id) ? 0 : -1;
}

}  // namespace kino::engine
