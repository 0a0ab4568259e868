/*
 * Test helpers that make a private temporary folder and write small asset files into it: a vector
 * movie, a JPEG picture and a PCM wave sound. For its lifetime, AssetFolder points
 * KINORAMA_SETTINGS at a settings file inside the folder, so settings written by tests land there.
 * Its destructor restores the earlier value and deletes the folder. The writers use ASSERT macros,
 * which end the helper at the first failure and mark the test as failed.
 */
#include "assetfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/movie.h"
#include "platform/appsettings.h"
#include "platform/files.h"
#include "platform/imagecodec.h"
#include "platform/soundfile.h"

namespace kino::model::test {

namespace {

// Fills with the shape's only fill style: a move-to that selects fill 1, then four edges summing
// to zero so the outline closes, then a default record as the end.
std::unique_ptr<swf::CDefineShape> Rectangle(int16_t id, int32_t w, int32_t h) {
    auto shape = std::make_unique<swf::CDefineShape>();
    shape->m_id = id;
    shape->m_bounds = {0, w, 0, h};
    shape->m_styles.m_fillStyles.push_back(std::make_unique<swf::CFillStyle>(0xFF3366CCu));
    auto start = std::make_unique<swf::CStyleChangeRecord>();
    start->m_hasMoveTo = 1;
    start->m_hasFillStyle1 = 1;
    start->m_fillStyle1 = 1;
    auto& records = shape->m_styles.m_records;
    records.push_back(std::move(start));
    records.push_back(std::make_unique<swf::CStraightEdgeRecord>(w, 0));
    records.push_back(std::make_unique<swf::CStraightEdgeRecord>(0, h));
    records.push_back(std::make_unique<swf::CStraightEdgeRecord>(-w, 0));
    records.push_back(std::make_unique<swf::CStraightEdgeRecord>(0, -h));
    records.push_back(std::make_unique<swf::CShapeRecord>());
    return shape;
}

// The name flag is set only for a non-empty name, so an empty string means an unnamed placement.
std::unique_ptr<swf::CPlaceObject> Place(int16_t id, int16_t depth, const std::string& name) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_hasCharacter = 1;
    place->m_characterId = id;
    place->m_depth = depth;
    place->m_hasMatrix = 1;
    if (!name.empty()) {
        place->m_hasName = 1;
        place->m_name = name;
    }
    return place;
}

}  // namespace

AssetFolder::AssetFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kinorama-assets-XXXXXX").string();
    // ADD_FAILURE does not stop the constructor, so m_dir then holds the unfilled pattern.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    m_dir = pattern;
    // An unset variable and an empty one are both restored as unset.
    if (const char* previous = std::getenv("KINORAMA_SETTINGS")) m_previousSettings = previous;
    ::setenv("KINORAMA_SETTINGS", Path("settings.ini").c_str(), 1);
    // The program's own data folder is not this test's.
    platform::CAppSettings().WriteText("ProgramPath", Path("no-program-data"));
}

AssetFolder::~AssetFolder() {
    if (m_previousSettings.empty())
        ::unsetenv("KINORAMA_SETTINGS");
    else
        ::setenv("KINORAMA_SETTINGS", m_previousSettings.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

void WriteGraphicFile(const std::string& path, const GraphicFile& g) {
    engine::CMovie movie;
    int16_t id = 1;
    // The writer emits a definition just before its first placement, so the extra
    // shapes are placed too: after the two placements the import looks at.
    std::vector<int16_t> extras;
    // Extra shapes take ids 1 to n, the sizing shape n + 1, the inner shape n + 2 and the sprite n
    // + 3.
    for (int i = 0; i < g.extraShapes; ++i) {
        extras.push_back(id);
        movie.m_shapes.push_back(Rectangle(id++, 100, 100));
    }
    const int16_t sizeShape = id++;
    movie.m_shapes.push_back(Rectangle(sizeShape, g.width, g.height));
    const int16_t inner = id++;
    movie.m_shapes.push_back(Rectangle(inner, 40, 40));
    auto sprite = std::make_unique<swf::CSprite>();
    sprite->m_id = id++;
    auto spriteFrame = std::make_unique<swf::CFrame>();
    spriteFrame->m_places.push_back(Place(inner, 1, ""));
    sprite->m_frames.push_back(std::move(spriteFrame));
    const int16_t spriteId = sprite->m_id;
    movie.m_sprites.push_back(std::move(sprite));

    auto frame = std::make_unique<swf::CFrame>();
    auto sizePlace = Place(sizeShape, 1, "");
    auto spritePlace = Place(spriteId, 2, g.name);
    // With fewer than two placements only the named sprite is placed; otherwise namedFirst sets
    // whether the sprite (depth 2) or the sizing shape (depth 1) comes first.
    if (g.placements < 2) {
        frame->m_places.push_back(std::move(spritePlace));
    } else if (g.namedFirst) {
        frame->m_places.push_back(std::move(spritePlace));
        frame->m_places.push_back(std::move(sizePlace));
    } else {
        frame->m_places.push_back(std::move(sizePlace));
        frame->m_places.push_back(std::move(spritePlace));
    }
    // Extras follow at depths 3 and up, so two extras take depths 3 and 4.
    int16_t depth = 3;
    for (int16_t extra : extras) frame->m_places.push_back(Place(extra, depth++, ""));
    movie.m_frames.push_back(std::move(frame));
    ASSERT_TRUE(movie.WriteSwf(path));
}

void WritePictureFile(const std::string& path) {
    platform::RgbImage image;
    image.width = 64;
    image.height = 32;
    // Three bytes per pixel; the loop sets the first channel of every pixel to 200 and leaves the
    // other two at 0.
    image.pixels.assign(64 * 32 * 3, 0);
    for (size_t i = 0; i < image.pixels.size(); i += 3) image.pixels[i] = 200;
    const std::vector<uint8_t> jpeg = platform::EncodeJpeg(image, 90);
    ASSERT_EQ(platform::WriteFileAtomically(path, jpeg), platform::FileErrorKind::None);
}

void WriteSoundFile(const std::string& path) {
    // 2205 mono 16-bit samples at 22050 Hz make 0.1 s of silence.
    const std::vector<uint8_t> samples(2205 * 2, 0);
    const std::vector<uint8_t> wave = platform::MakePcmWave(1, 22050, 16, samples);
    ASSERT_EQ(platform::WriteFileAtomically(path, wave), platform::FileErrorKind::None);
}

}  // namespace kino::model::test
