// The shipped quick effects as the build copies them: every effect in the file's own
// format, with values the pages can show, and each one applied to an object of a project
// that then compiles.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compiler/compilemovie.h"
#include "editing/editorsession.h"
#include "editing/quickeffects.h"
#include "model/vfbbitmapobject.h"
#include "platform/profilefile.h"
#include "platform/programfolders.h"

namespace {

namespace fs = std::filesystem;
using kino::editing::CQuickEffects;
using kino::platform::CProfileDocument;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShippedQuickEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kino-shipped-effects-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Shipped() const { return fs::path(kino::platform::BuildDataFolder()) / CQuickEffects::kFileName; }

    fs::path m_dir;
};

// Each effect, applied in place of an object's settings and saved again, gives back its
// section key for key and value for value: nothing is missing, misspelt, out of order or
// out of the pages' ranges.
TEST_F(ShippedQuickEffectsTest, EveryEffectIsWhatSaveWouldWrite) {
    const std::string text = ReadText(Shipped());
    ASSERT_FALSE(text.empty()) << Shipped();
    const CProfileDocument shipped(text);
    const CQuickEffects effects(Shipped().string(), (m_dir / "QuickEffects.ini").string());
    const std::vector<std::string> names = effects.Names();
    EXPECT_EQ(names, shipped.SectionNames());  // all of them fit into the names buffer
    EXPECT_GE(names.size(), 15u);

    for (const std::string& name : names) {
        kino::model::CVFBBitmapObject object;
        ASSERT_TRUE(effects.ApplyTo(name, false, object)) << name;
        ASSERT_TRUE(effects.Save("Saved Again", object, [](const auto&) { return true; })) << name;
        const CProfileDocument saved(ReadText(m_dir / "QuickEffects.ini"));
        const std::vector<std::string> keys = saved.Keys("Saved Again");
        ASSERT_EQ(shipped.Keys(name), keys) << name;
        for (const std::string& key : keys)
            EXPECT_EQ(*shipped.Find(name, key), *saved.Find("Saved Again", key)) << name << " " << key;
    }
    EXPECT_EQ(ReadText(Shipped()), text);
}

TEST_F(ShippedQuickEffectsTest, EveryEffectAppliesToATextThatCompiles) {
    const CQuickEffects effects(Shipped().string(), (m_dir / "QuickEffects.ini").string());
    kino::editing::CEditorSession session;
    session.AddText();
    ASSERT_TRUE(session.Select(0, 0));
    for (const bool additive : {false, true}) {
        for (const std::string& name : effects.Names()) {
            const auto result = session.ApplyQuickEffect(effects, name, additive);
            EXPECT_FALSE(result.message) << name;
            EXPECT_EQ(session.Project().GetScene(0)->GetObject(0)->m_quickEffectName, name);
            const auto movie = kino::compiler::BuildMovie(session.Project(), 0, kino::compiler::kWholeMovie);
            ASSERT_NE(movie, nullptr) << name;
            EXPECT_EQ(movie->m_frames.size(), static_cast<size_t>(session.Project().GetScene(0)->m_duration * 12))
                << name;
        }
    }
}

}  // namespace
