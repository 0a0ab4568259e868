#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kino::engine {

// One picture of the project: the JPEG file made when it was added, its size as loaded,
// and the size and quality it is exported at. Its id is that of the shape that shows it
// in a compiled movie; the bitmap takes id - 1.
class CImageData {
public:
    int32_t m_quality = 80;       // JPEG quality of exports, 0 to 100
    int32_t m_exportWidth = -1;   // pixels; -1 = the picture's own width
    int32_t m_exportHeight = -1;  // pixels; -1 = the picture's own height
    int32_t m_id = -1;
    std::string m_folder;    // folder of the source file, with its trailing separator
    std::string m_fileName;  // without folder: the library's key
    std::vector<uint8_t> m_jpegData;
    int32_t m_pixelWidth = 0;  // as loaded
    int32_t m_pixelHeight = 0;
    std::string m_linkAddress;  // stored with the picture; the engine does not use it
    std::string m_linkTarget = "_new";
};

// The project's pictures, in the order they were added. Lookups by id give -1 or
// nullptr for an unknown id and setters ignore it; file names are compared without
// folder and without regard to case.
class CImageLibrary {
public:
    // Takes ownership; returns the new index, or -1 for a null record (not stored).
    int32_t Append(std::unique_ptr<CImageData> image);
    int32_t GetCount() const { return static_cast<int32_t>(m_images.size()); }
    // nullptr when index is outside the library.
    CImageData* GetAt(int32_t index) const;
    CImageData* FindImage(int32_t id) const;
    // Only the file name of path counts.
    bool ContainsFile(std::string_view path) const { return FindIdByFile(path) != -1; }
    int32_t FindIdByFile(std::string_view path) const;
    // -1 when index is outside the library; SetIdAt returns the id stored.
    int32_t GetIdAt(int32_t index) const;
    int32_t SetIdAt(int32_t index, int32_t id);

    int32_t GetPixelWidth(int32_t id) const;
    int32_t GetPixelHeight(int32_t id) const;
    // The export size, or the pixel size where the export size is -1.
    int32_t GetExportWidth(int32_t id) const;
    int32_t GetExportHeight(int32_t id) const;
    void SetExportWidth(int32_t id, int32_t width);
    void SetExportHeight(int32_t id, int32_t height);
    void SetQuality(int32_t id, int32_t quality);

    // 0 when the picture was deleted, -1 when there is none of that id.
    int32_t RemoveImage(int32_t id);
    void Clear() { m_images.clear(); }

    std::vector<std::unique_ptr<CImageData>> m_images;
};

}  // namespace kino::engine
