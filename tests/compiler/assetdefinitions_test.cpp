/*
 * Tests DefineAssets and BuildMovie, which turn a project's picture, sound and text libraries into
 * the bitmap, shape, sound, font and text definitions of a movie. Helpers add a generated JPEG
 * picture or a 16-bit WAV sound to a project made by MakeProject. The tests cover the ids and
 * geometry of a picture, quality and bit rate settings written back to the library, what a scene
 * preview defines, a sound without an encoder, reuse of the shared encode cache and byte-identical
 * output.
 */
#include "compiler/assetdefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "compilefixture.h"
#include "compiler/compilemovie.h"
#include "engine/encodecache.h"
#include "model/projectfile.h"
#include "platform/imagecodec.h"
#include "platform/soundfile.h"
#include "swf/shaperecord.h"

namespace kino::compiler {
namespace {

using namespace testing;

// A w x h picture of two colours, as the library stores it: a JPEG file.
std::vector<uint8_t> PictureJpeg(int32_t w, int32_t h) {
    // Three bytes per pixel: red follows the byte offset modulo 251, green stays 0 and blue is
    // 200.
    platform::RgbImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 3))};
    for (size_t i = 0; i < image.pixels.size(); i += 3) {
        image.pixels[i] = static_cast<uint8_t>(i % 251);
        image.pixels[i + 2] = 200;
    }
    return platform::EncodeJpeg(image, 90);
}

void AddPicture(model::CVFBData& project, int32_t id, int32_t w, int32_t h) {
    auto image = std::make_unique<engine::CImageData>();
    image->m_id = id;
    image->m_fileName = "pic" + std::to_string(id) + ".jpg";
    image->m_jpegData = PictureJpeg(w, h);
    image->m_pixelWidth = w;
    image->m_pixelHeight = h;
    project.m_manager.m_imageLibrary.Append(std::move(image));
}

void AddSoundFile(model::CVFBData& project, int32_t id) {
    // 2205 two-byte samples at 22050 Hz give one tenth of a second of mono sound.
    std::vector<uint8_t> samples(2205 * 2);
    for (size_t i = 0; i < samples.size(); i += 2) {
        // i steps by two bytes, so the phase advances 0.1 radians per sample; the amplitude of
        // 8000 stays inside int16_t.
        const auto v = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
        // Low byte first, the byte order of 16-bit PCM in a WAV file.
        samples[i] = static_cast<uint8_t>(v & 0xFF);
        samples[i + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }
    auto sound = std::make_unique<engine::CAudioObject>();
    sound->m_id = static_cast<int16_t>(id);
    sound->m_format = engine::kAudioFormatWav;
    sound->m_fileName = "s" + std::to_string(id) + ".wav";
    sound->m_data = platform::MakePcmWave(1, 22050, 16, samples);
    project.m_manager.m_audioLibrary.Append(std::move(sound));
}

class AssetDefinitionsTest : public ::testing::Test {
protected:
    // Clearing the shared cache keeps each test from getting hits on encodes made by earlier
    // tests.
    void SetUp() override { engine::CEncodeCache::Shared().Clear(); }
};

TEST_F(AssetDefinitionsTest, APictureIsABitmapAndAShapeOfItsExportSize) {
    auto project = MakeProject();
    AddPicture(*project, 7, 100, 50);
    engine::CMovie movie;
    DefineAssets(*project, movie, true, 0, {});
    ASSERT_EQ(movie.m_bitmaps.size(), 1u);
    // The bitmap takes the picture id minus one (7 gives 6), and the shape keeps the picture's own
    // id.
    EXPECT_EQ(movie.m_bitmaps[0]->m_id, 6);
    EXPECT_EQ(movie.m_bitmaps[0]->m_version, 2);
    EXPECT_EQ(movie.m_bitmaps[0]->m_lossless, 0);
    const auto size = platform::ReadImageSize(movie.m_bitmaps[0]->m_data);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 100);
    EXPECT_EQ(size->height, 50);

    ASSERT_EQ(movie.m_shapes.size(), 1u);
    const swf::CDefineShape& shape = *movie.m_shapes[0];
    EXPECT_EQ(shape.m_id, 7);
    // 100 x 50 px at 20 twips per px gives 2000 x 1000 twips.
    EXPECT_EQ(shape.m_bounds, (swf::SwfRect{0, 2000, 0, 1000}));
    ASSERT_EQ(shape.m_styles.m_fillStyles.size(), 1u);
    const swf::CFillStyle& fill = *shape.m_styles.m_fillStyles[0];
    EXPECT_EQ(fill.m_type, swf::kFillClippedBitmap);
    EXPECT_EQ(fill.m_bitmapId, 6);
    // 20 * 65536 is 20.0 in 16.16 fixed point, so one bitmap pixel spans 20 twips.
    EXPECT_EQ(fill.m_matrix.m_scaleX, 20 * 65536);
    EXPECT_EQ(fill.m_matrix.m_scaleY, 20 * 65536);
    EXPECT_EQ(fill.m_matrix.m_rotateSkew0, 0);
    const auto& records = shape.m_styles.m_records;
    ASSERT_EQ(records.size(), 6u);
    // Records 1 to 4 are the rectangle's edges, which walk the bounds from the origin and back to
    // it.
    const std::pair<int, int> edges[] = {{2000, 0}, {0, 1000}, {-2000, 0}, {0, -1000}};
    for (int i = 0; i < 4; ++i) {
        const auto* edge = dynamic_cast<const swf::CStraightEdgeRecord*>(records[i + 1].get());
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(std::make_pair(edge->m_dx, edge->m_dy), edges[i]);
    }
}

TEST_F(AssetDefinitionsTest, AWholeMovieTakesTheQualitySettingAScenePreviewKeepsTheStoredOne) {
    auto project = MakeProject();
    AddPicture(*project, 7, 40, 30);
    auto& images = project->m_manager.m_imageLibrary;
    images.FindImage(7)->m_quality = 30;
    engine::CMovie preview;
    AddGraphic(AddScene(*project, 1.0), 7);
    // Third argument false builds a scene preview; the settings ask for quality 95 and bit rate
    // 64.
    DefineAssets(*project, preview, false, 0, {95, 64});
    // The preview leaves the stored quality of 30 in place. The whole-movie build below writes 95
    // back, and its JPEG comes out larger.
    EXPECT_EQ(images.FindImage(7)->m_quality, 30);
    engine::CMovie whole;
    DefineAssets(*project, whole, true, 0, {95, 64});
    EXPECT_EQ(images.FindImage(7)->m_quality, 95);
    EXPECT_GT(whole.m_bitmaps[0]->m_data.size(), preview.m_bitmaps[0]->m_data.size());
}

TEST_F(AssetDefinitionsTest, AScenePreviewDefinesOnlyWhatTheSceneAndTheBackgroundUse) {
    auto project = MakeProject();
    AddPicture(*project, 7, 20, 20);
    AddPicture(*project, 9, 20, 20);
    AddPicture(*project, 11, 20, 20);
    project->m_bgImage.m_charId = 11;
    AddSoundFile(*project, 12);
    AddSoundFile(*project, 13);
    AddGraphic(AddScene(*project, 1.0), 9);
    AddSound(*project->GetScene(0), 13);
    engine::CMovie movie;
    DefineAssets(*project, movie, false, 0, {});
    ASSERT_EQ(movie.m_shapes.size(), 2u);
    EXPECT_EQ(movie.m_shapes[0]->m_id, 9);
    EXPECT_EQ(movie.m_shapes[1]->m_id, 11);
    ASSERT_EQ(movie.m_sounds.size(), 1u);
    EXPECT_EQ(movie.m_sounds[0]->m_id, 13);
}

TEST_F(AssetDefinitionsTest, ASoundBecomesMp3AndWithoutTheEncoderADefinitionWithoutData) {
    auto project = MakeProject();
    AddSoundFile(*project, 12);
    engine::CMovie movie;
    // Quality -1 is left alone, while bit rate 32 is written back to the sound.
    DefineAssets(*project, movie, true, 0, {-1, 32});
    ASSERT_EQ(movie.m_sounds.size(), 1u);
    EXPECT_EQ(project->m_manager.m_audioLibrary.FindAudio(12)->m_bitRate, 32);
    EXPECT_FALSE(movie.m_sounds[0]->m_data.empty());
    EXPECT_EQ(movie.m_sounds[0]->m_format, swf::kSoundFormatMp3);

    // No bit rate in the settings: each sound keeps its own.
    DefineAssets(*project, movie, true, 0, {-1, -1});
    EXPECT_EQ(project->m_manager.m_audioLibrary.FindAudio(12)->m_bitRate, 32);

    // The cache is cleared so that the sound must be encoded again instead of being taken from the
    // earlier result.
    engine::CEncodeCache::Shared().Clear();
    const char* path = std::getenv("PATH");
    const std::string keep = path ? path : "";
    // With PATH pointing at no real directory, no encoder looked up through it can be found. The
    // sound is still defined, with empty data.
    setenv("PATH", "/nonexistent", 1);
    engine::CMovie silent;
    DefineAssets(*project, silent, true, 0, {-1, 32});
    // PATH is restored before the assertions, so a failing ASSERT cannot leave it changed for
    // later tests.
    setenv("PATH", keep.c_str(), 1);
    ASSERT_EQ(silent.m_sounds.size(), 1u);
    EXPECT_EQ(silent.m_sounds[0]->m_id, 12);
    EXPECT_TRUE(silent.m_sounds[0]->m_data.empty());
}

// Every text is defined, in a scene preview too: font id - 1, then the text id.
TEST_F(AssetDefinitionsTest, EveryTextBecomesAFontAndAStaticTextEvenInAScenePreview) {
    auto project = MakeProject();
    auto& texts = project->m_manager.m_textLibrary;
    texts.AddText(std::make_unique<engine::CTextObject>(int16_t{21}, "Hello", "Arial", 24, 1, 0));
    texts.AddText(std::make_unique<engine::CTextObject>(int16_t{31}, "Unused", "Arial", 12, 0, 0));
    AddGraphic(AddScene(*project, 1.0), 21);
    engine::CMovie movie;
    DefineAssets(*project, movie, false, 0, {});
    // The unused text is defined too, so fonts 20 and 30 go with texts 21 and 31.
    ASSERT_EQ(movie.m_fonts.size(), 2u);
    ASSERT_EQ(movie.m_texts.size(), 2u);
    EXPECT_EQ(movie.m_fonts[0]->m_id, 20);
    EXPECT_EQ(movie.m_texts[0]->m_id, 21);
    EXPECT_EQ(movie.m_fonts[1]->m_id, 30);
    EXPECT_EQ(movie.m_texts[1]->m_id, 31);
    EXPECT_GT(movie.m_texts[0]->m_bounds.xMax, 0);
}

// The second compile re-encodes nothing, and the movie is the same byte for byte.
TEST_F(AssetDefinitionsTest, ACompileAfterAnotherTakesUnchangedMediaFromTheCache) {
    auto project = MakeProject();
    AddPicture(*project, 7, 64, 48);
    AddPicture(*project, 9, 32, 32);
    AddSoundFile(*project, 12);
    auto& scene = AddScene(*project, 1.0);
    AddGraphic(scene, 7);
    AddGraphic(scene, 9);
    AddSound(scene, 12);
    auto& cache = engine::CEncodeCache::Shared();
    const size_t missesBefore = cache.Misses();
    const size_t hitsBefore = cache.Hits();

    const auto first = BuildMovie(*project, 0, kWholeMovie)->WriteSwfToBytes();
    const size_t misses = cache.Misses();
    // Three misses: the two pictures and the sound, each encoded once.
    EXPECT_EQ(misses - missesBefore, 3u);
    const auto second = BuildMovie(*project, 0, kWholeMovie)->WriteSwfToBytes();
    EXPECT_EQ(cache.Misses(), misses);
    EXPECT_EQ(cache.Hits() - hitsBefore, 3u);
    EXPECT_EQ(first, second);

    // One picture changes its export size: only it is encoded again.
    project->m_manager.m_imageLibrary.SetExportWidth(9, 16);
    const auto third = BuildMovie(*project, 0, kWholeMovie)->WriteSwfToBytes();
    EXPECT_EQ(cache.Misses(), misses + 1);
    EXPECT_NE(third, second);
    cache.Clear();
    // A fresh encode after clearing must give the same bytes as the third build, so cached data
    // and new data agree.
    EXPECT_EQ(BuildMovie(*project, 0, kWholeMovie)->WriteSwfToBytes(), third);
    // One encode at a time gives the same bytes as all cores.
    cache.Clear();
    // Limiting encoding to one thread must not change the output.
    setenv("KINORAMA_ENCODE_THREADS", "1", 1);
    const auto serial = BuildMovie(*project, 0, kWholeMovie)->WriteSwfToBytes();
    unsetenv("KINORAMA_ENCODE_THREADS");
    EXPECT_EQ(serial, third);
}

// A picture saved in a project and read back compiles to the same JPEG bytes: the movie
// is made from the bytes the project holds, not from the picture's file.
TEST_F(AssetDefinitionsTest, APictureReadBackFromTheProjectFileCompilesToTheSameBytes) {
    auto project = MakeProject();
    AddPicture(*project, 7, 64, 48);
    // A folder that does not exist means the picture cannot be read from a file, so the rebuilt
    // movie must use the bytes stored in the project.
    project->m_manager.m_imageLibrary.FindImage(7)->m_folder = "/nowhere/";
    AddGraphic(AddScene(*project, 1.0), 7);
    const auto before = BuildMovie(*project, 0, 0);
    auto again = model::ReadProjectBytes(model::WriteProjectBytes(*project));
    // The cache is cleared so that the second build encodes from the read-back project instead of
    // reusing the first result.
    engine::CEncodeCache::Shared().Clear();
    const auto after = BuildMovie(*again, 0, 0);
    ASSERT_EQ(after->m_bitmaps.size(), 1u);
    EXPECT_FALSE(after->m_bitmaps[0]->m_data.empty());
    EXPECT_EQ(after->m_bitmaps[0]->m_data, before->m_bitmaps[0]->m_data);
}

}  // namespace
}  // namespace kino::compiler
