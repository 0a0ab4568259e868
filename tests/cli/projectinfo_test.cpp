/*
 * Checks that the sample project survives a round trip through project file bytes, and checks the
 * two renderings DescribeProject gives: indented text for people and JSON. Each test builds its
 * own sample project, so the change to m_description in the JSON test reaches no other test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/projectinfo.h"
#include "model/projectfile.h"
#include "sampleproject.h"

namespace kino::cli {
namespace {

TEST(SampleProject, SurvivesSavingAndLoadingUnchanged) {
    const auto project = test::BuildSampleProject();
    // Equal bytes on the second write show that reading keeps everything the writer put out.
    const std::vector<uint8_t> first = model::WriteProjectBytes(*project);
    const auto loaded = model::ReadProjectBytes(first);
    EXPECT_EQ(model::WriteProjectBytes(*loaded), first);
    // And what it says about itself is the same before and after.
    EXPECT_EQ(DescribeProject(*loaded).ToJson(), DescribeProject(*project).ToJson());
    // Character ids handed out after loading must continue from where the original project left
    // off.
    EXPECT_EQ(loaded->m_manager.GetNextCharacterId(), project->m_manager.GetNextCharacterId());
    ASSERT_EQ(loaded->m_importedMovies.size(), 1u);
    EXPECT_EQ(loaded->m_importedMovies[0]->m_shapes.size(), project->m_importedMovies[0]->m_shapes.size());
}

TEST(ProjectInfo, ListsCanvasScenesObjectsAndLibrariesForPeople) {
    const auto project = test::BuildSampleProject();
    const std::string text = DescribeProject(*project).ToText();
    // Each entry is a run of whole lines with two spaces of indent per nesting level, so a change
    // of indent or of line order breaks the match.
    for (const char* line : {
             "canvas:\n  width: 480\n  height: 360\n  frame rate: 12\n  background colour: #403020\n",
             "  control panel:\n    name: Blue Buttons\n    character id: 2\n",
             "scenes:\n  #1\n    label: Scene 1\n    seconds: 0.2\n    frames: 2\n",
             "        type: image\n        character id: 2\n        file: sky.jpg\n",
             "          style: Waves\n          begin:\n            horizontal: Defined\n",
             "        text: Caf\xC3\xA9 \xE2\x82\xAC 5\n",
             "        effects:\n          - drop shadow\n",
             "        link:\n          kind: address\n          target: http://example.com/sky\n",
             "          kind: scene\n          target: Scene 3\n",
             "    label: Scene 3\n    seconds: 2.2\n    frames: 26\n    objects: none\n",
             "  images:\n    #1\n      id: 2\n      file: sky.jpg\n",
             "      format: MP3\n      milliseconds: 4200\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << "missing:\n" << line << "\nin:\n" << text;
    }
}

TEST(ProjectInfo, JsonCarriesTheSameFactsWithEscapedText) {
    auto project = test::BuildSampleProject();
    project->m_description = "Quote \" back\\slash\nnew line\x01";
    const std::string json = DescribeProject(*project).ToJson();
    for (const char* fragment : {
             "\"canvas\": {\n    \"width\": 480,",
             "\"description\": \"Quote \\\" back\\\\slash\\nnew line\\u0001\"",
             "\"loop movie\": true",
             "\"frames\": 2,",
             "\"effects\": [\n",
             "\"objects\": []",
             "\"next character id\": ",
         }) {
        EXPECT_NE(json.find(fragment), std::string::npos) << "missing: " << fragment << "\nin:\n" << json;
    }
}

}  // namespace
}  // namespace kino::cli
