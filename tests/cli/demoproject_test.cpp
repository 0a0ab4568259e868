#include "cli/demoproject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "compiler/compilemovie.h"

namespace kino::cli {
namespace {

// The demonstration shows every kind of media: its movie defines a JPEG picture, a font
// and a text, and a sound with MP3 data, and places or starts each of them.
TEST(DemoProject, CompilesToAMovieWithAPictureATextAndASound) {
    const auto project = BuildDemoProject();
    const auto movie = compiler::BuildMovie(*project, 0, compiler::kWholeMovie);
    // The demonstration movie's own graphics bring a lossless bitmap; the picture is the
    // JPEG one.
    size_t jpegs = 0;
    for (const auto& bitmap : movie->m_bitmaps) {
        if (bitmap->m_lossless != 0) continue;
        ++jpegs;
        EXPECT_GT(bitmap->m_data.size(), 1000u);
    }
    EXPECT_EQ(jpegs, 1u);
    ASSERT_EQ(movie->m_fonts.size(), 1u);
    ASSERT_EQ(movie->m_texts.size(), 1u);
    ASSERT_EQ(movie->m_sounds.size(), 1u);
    EXPECT_GT(movie->m_sounds[0]->m_data.size(), 1000u);  // lame is installed with the project

    const std::vector<uint8_t> bytes = movie->WriteSwfToBytes();
    auto has = [&bytes](int code) {
        for (size_t pos = 22; pos + 2 <= bytes.size();) {
            const int word = bytes[pos] | bytes[pos + 1] << 8;
            size_t length = static_cast<size_t>(word & 0x3F);
            pos += 2;
            if (length == 0x3F) {
                length = bytes[pos] | bytes[pos + 1] << 8 | bytes[pos + 2] << 16 |
                         size_t{bytes[pos + 3]} << 24;
                pos += 4;
            }
            if (word >> 6 == code) return true;
            pos += length;
        }
        return false;
    };
    for (int code : {21 /* DefineBitsJPEG2 */, 10 /* DefineFont */, 11 /* DefineText */,
                     14 /* DefineSound */, 15 /* StartSound */})
        EXPECT_TRUE(has(code)) << code;
    EXPECT_EQ(project->m_sceneCounter, 1);
    EXPECT_EQ(project->GetSceneCount(), 2);
}

// The build writes the program's data folder, where the demonstration finds its control
// panel, preloader and star; the movie shows them.
TEST(DemoProject, UsesTheShippedControlPanelPreloaderAndAGraphic) {
    const auto project = BuildDemoProject();
    EXPECT_EQ(project->m_controlPanelName, "Blue Buttons");
    ASSERT_NE(project->m_controlPanel.m_charId, -1);
    ASSERT_NE(project->m_preloader.m_charId, -1);
    const model::CVFBFrame& goodbye = *project->GetScene(1);
    const model::CVFBObject& star = *goodbye.GetObject(goodbye.GetObjectCount() - 1);
    EXPECT_EQ(star.m_type, model::kObjectGraphic);
    EXPECT_GT(star.m_width, 0);

    const auto movie = compiler::BuildMovie(*project, 0, compiler::kWholeMovie);
    std::vector<int> placed;
    for (const auto& frame : movie->m_frames)
        for (const auto& place : frame->m_places)
            if (place->m_hasCharacter) placed.push_back(static_cast<uint16_t>(place->m_characterId));
    for (int32_t id : {project->m_controlPanel.m_charId, project->m_preloader.m_charId, star.m_charId})
        EXPECT_NE(std::find(placed.begin(), placed.end(), id), placed.end()) << id;
}

}  // namespace
}  // namespace kino::cli
