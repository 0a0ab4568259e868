// The tutorial project the build makes: it reads as a project, shows every kind of effect
// with a web link and a scene link on the shipped background and control panel, and
// compiles into a movie.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "compiler/compilemovie.h"
#include "model/projectfile.h"
#include "model/vfbframe.h"
#include "platform/programfolders.h"

namespace {

// Reads the whole tutorial file from the build's data folder. A missing or empty file gives no
// bytes, and the function then returns null without parsing, so each test stops at its ASSERT_NE.
std::unique_ptr<kino::model::CVFBData> ReadTutorial() {
    std::ifstream in(kino::platform::BuildDataFolder() + "/Demo/Tutorial.krm", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) return nullptr;
    return kino::model::ReadProjectBytes(bytes);
}

TEST(TutorialProjectTest, ShowsEveryEffectWithLinksOnTheShippedBackground) {
    const auto project = ReadTutorial();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->m_bgKind, 2);
    EXPECT_NE(project->m_bgGraphic.m_charId, -1);
    EXPECT_EQ(project->m_controlPanelName, "Blue Buttons");
    EXPECT_NE(project->m_controlPanel.m_charId, -1);

    // Labels are collected from every scene first, so a scene link can be checked against any
    // scene, including one that comes after the linking object.
    std::set<std::string> labels;
    for (int i = 0; i < project->GetSceneCount(); ++i) labels.insert(project->GetScene(i)->m_label);
    bool moves = false, scales = false, turns = false, fades = false, tints = false;
    std::set<int> effects;  // which of the five special effects some object carries
    int urlLinks = 0, sceneLinks = 0, texts = 0;
    for (int i = 0; i < project->GetSceneCount(); ++i) {
        for (const auto& object : project->GetScene(i)->m_objects) {
            // Each flag turns true once any object in any scene has a nonzero transition on that
            // track, and all five must end true.
            moves |= object->m_posTransition != 0;
            scales |= object->m_scaleTransition != 0;
            turns |= object->m_skewTransition != 0;
            fades |= object->m_alphaTransition != 0;
            tints |= object->m_colorTransition != 0;
            const int32_t flags[] = {object->m_sfxDropShadow, object->m_sfxTrail, object->m_sfxPulse,
                                     object->m_sfxStarburst, object->m_sfxBlur};
            // The index k goes into the set, not the flag value, so effects.size() reaches 5 only
            // when each of the five effects is set on some object.
            for (int k = 0; k < 5; ++k)
                if (flags[k] != 0) effects.insert(k);
            if (object->m_linkType == 1 && object->m_link.rfind("https://", 0) == 0) ++urlLinks;
            if (object->m_linkType == 2) {
                ++sceneLinks;
                EXPECT_TRUE(labels.count(object->m_link)) << "link to a missing scene " << object->m_link;
            }
            // The comparison adds 1 for a text object and 0 for any other kind.
            texts += object->m_type == kino::model::kObjectText;
        }
    }
    EXPECT_TRUE(moves && scales && turns && fades && tints);
    EXPECT_EQ(effects.size(), 5u);
    EXPECT_EQ(urlLinks, 1);
    EXPECT_EQ(sceneLinks, 1);
    EXPECT_GE(texts, 2 * project->GetSceneCount());  // every scene explains itself
}

TEST(TutorialProjectTest, CompilesIntoAMovie) {
    auto project = ReadTutorial();
    ASSERT_NE(project, nullptr);
    double seconds = 0;
    // Adds up the scene durations; at 12 frames per second, scenes of 2.5 s and 4 s give 6.5 s, or
    // 78 frames.
    for (int i = 0; i < project->GetSceneCount(); ++i) seconds += project->GetScene(i)->m_duration;
    const auto movie = kino::compiler::BuildMovie(*project, 0, kino::compiler::kWholeMovie);
    ASSERT_NE(movie, nullptr);
    // The cast truncates, so a total of 6.55 s expects 78 frames, not 79.
    EXPECT_EQ(movie->m_frames.size(), static_cast<size_t>(seconds * 12));

    const std::string path = (std::filesystem::temp_directory_path() / "kinorama-tutorial-test.swf").string();
    ASSERT_TRUE(kino::compiler::WriteMovie(*project, path, 0, kino::compiler::kWholeMovie));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The temporary file is removed right after reading, before any assertion can end the test.
    std::filesystem::remove(path);
    // More than 8 bytes guarantees that the signature and version read below lie inside the
    // buffer.
    ASSERT_GT(bytes.size(), 8u);
    // An uncompressed SWF file starts with "FWS", and its fourth byte is the file version.
    EXPECT_EQ(std::string(bytes.data(), 3), "FWS");
    EXPECT_EQ(bytes[3], 5);
}

}  // namespace
