#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kino::model::test {

// A folder of its own for one test, removed with everything in it; the test process
// reads and writes its settings there too, so tests never share a settings file.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    const std::filesystem::path& Dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    std::string m_previousSettings;  // put back when the test ends
};

// A graphic's SWF file as the import expects it, or not quite: its first frame places
// a size shape of width x height twips and a one-frame sprite named name (the shape
// first unless namedFirst). extraShapes more shapes are defined before them; with
// placements 1 only the sprite is placed.
struct GraphicFile {
    std::string name = "graphic";
    int32_t width = 2000;
    int32_t height = 1000;
    bool namedFirst = false;
    int extraShapes = 0;
    int placements = 2;
};
// Definitions in the file: the extra shapes, the size shape, the sprite's shape and
// the sprite.
inline int DefinitionCount(const GraphicFile& g) { return g.extraShapes + 3; }
void WriteGraphicFile(const std::string& path, const GraphicFile& graphic);

// A 64 x 32 JPEG picture and a short WAVE sound.
void WritePictureFile(const std::string& path);
void WriteSoundFile(const std::string& path);

}  // namespace kino::model::test
