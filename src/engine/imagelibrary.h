#pragma once

#include <cstdint>
#include <functional>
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

// The JPEG quality an export uses when asked for quality: 80 for -1, otherwise the value
// held to 0..100.
int32_t ResolveExportQuality(int32_t quality);

// The project's pictures, in the order they were added. Lookups by id give -1 or
// nullptr for an unknown id and setters ignore it; file names are compared without
// folder and without regard to case.
class CImageLibrary {
public:
    // Where failures the user must see are reported (the editor shows message boxes).
    using MessageSink = std::function<void(const std::string&)>;

    // The JPEG quality a picture is converted at when it is added: high, since every
    // compile encodes it once more at the quality the user chose.
    static constexpr int32_t kAddQuality = 90;

    // Loads the picture file at path (JPEG, BMP, PNG or GIF, recognised by content),
    // stores it as a JPEG file under id with its pixel size, quality 80 and export size
    // -1 x -1, and returns id. -1, adding nothing, when a picture of the same file name
    // is stored already or the file cannot be read or decoded.
    int32_t AddImage(const std::string& path, int32_t id);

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

    // Writes the picture as a JPEG file at outputPath; 0 on success, -1 on failure (an
    // unknown id, a size outside the codec's limits, or a file that cannot be written,
    // which is reported). When quality is -1 and the size is -1 x -1 or the pixel size,
    // the stored export size and quality are used. Otherwise the arguments are: -1 for
    // width or height means the pixel width or height, and the quality is resolved by
    // ResolveExportQuality.
    int32_t ExportImage(int32_t id, const std::string& outputPath, int32_t width, int32_t height,
                        int32_t quality, const MessageSink& report = {}) const;
    // The JPEG file a movie holds for the picture: its stored bytes encoded again at
    // GetExportWidth x GetExportHeight and ResolveExportQuality(m_quality), which is
    // platform::ReencodeJpeg of those values. 0, or -1 with out empty for an unknown id
    // or a size the codec refuses.
    int32_t GetImageJpeg(int32_t id, std::vector<uint8_t>& out) const;

    // 0 when the picture was deleted, -1 when there is none of that id.
    int32_t RemoveImage(int32_t id);
    void Clear() { m_images.clear(); }

    std::vector<std::unique_ptr<CImageData>> m_images;
};

}  // namespace kino::engine
