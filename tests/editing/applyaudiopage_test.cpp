// The audio object page's Apply through the session: one step "Apply Audio".

#include <gtest/gtest.h>

#include "engine/audiolibrary.h"
#include "model/vfbaudioobject.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

class ApplyAudioPageTest : public SessionTest {
protected:
    // A sound file named name in a folder of its own, as each page's working folder is.
    std::string Sound(const std::string& folder, const std::string& name) {
        std::filesystem::create_directories(folder_.Dir() / folder);
        const std::string path = folder_.Path(folder + "/" + name);
        model::test::WriteSoundFile(path);
        return path;
    }
    model::CVFBAudioObject& Audio(int index) {
        return dynamic_cast<model::CVFBAudioObject&>(*session_.Project().GetScene(0)->GetObject(index));
    }
    const engine::CAudioLibrary& Sounds() { return session_.Project().m_manager.GetAudioLibrary(); }
};

TEST_F(ApplyAudioPageTest, TheSoundGoesIntoTheLibraryAndTheObjectAsOneStep) {
    ASSERT_TRUE(session_.AddAudio().changed);
    const std::vector<uint8_t> before = Saved();
    // Nothing without a name, or with a scene selected.
    EXPECT_FALSE(session_.ApplyAudioPage(Sound("a", "Voice.wav"), "").changed);
    ASSERT_TRUE(session_.Select(0));
    EXPECT_FALSE(session_.ApplyAudioPage(folder_.Path("a/Voice.wav"), "Voice.wav").changed);
    ASSERT_TRUE(session_.Select(0, 0));
    EXPECT_EQ(Saved(), before);

    ASSERT_TRUE(session_.ApplyAudioPage(folder_.Path("a/Voice.wav"), "Voice.wav").changed);
    EXPECT_EQ(session_.UndoText(), "Undo Apply Audio");
    EXPECT_EQ(Audio(0).m_fileName, "Voice.wav");
    ASSERT_EQ(Sounds().GetCount(), 1);
    EXPECT_EQ(Audio(0).m_charId, Sounds().GetIdAt(0));
    EXPECT_EQ(ObjectTexts(0), std::vector<std::string>{"Voice.wav"});

    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), before);
}

TEST_F(ApplyAudioPageTest, TwoObjectsOfOneFileShareItsEntryAndAReplacedSoundGoes) {
    ASSERT_TRUE(session_.AddAudio().changed);
    ASSERT_TRUE(session_.ApplyAudioPage(Sound("a", "Voice.wav"), "Voice.wav").changed);
    ASSERT_TRUE(session_.AddAudio().changed);
    // Another page's copy of the same file: the library holds it by name already.
    ASSERT_TRUE(session_.ApplyAudioPage(Sound("b", "Voice.wav"), "Voice.wav").changed);
    EXPECT_EQ(Sounds().GetCount(), 1);
    EXPECT_EQ(Audio(0).m_charId, Audio(1).m_charId);

    // The second object takes another sound: the first one still plays the shared one.
    ASSERT_TRUE(session_.ApplyAudioPage(Sound("b", "Music.wav"), "Music.wav").changed);
    EXPECT_EQ(Sounds().GetCount(), 2);
    // Then the first takes it too: Voice.wav is no longer played and leaves the library.
    ASSERT_TRUE(session_.Select(0, 1));
    const std::vector<uint8_t> shared = Saved();
    ASSERT_TRUE(session_.ApplyAudioPage(folder_.Path("b/Music.wav"), "Music.wav").changed);
    EXPECT_EQ(Sounds().GetCount(), 1);
    EXPECT_EQ(Sounds().GetAt(0)->m_fileName, "Music.wav");
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), shared);
}

TEST_F(ApplyAudioPageTest, AFileThatCannotBeReadChangesNothing) {
    ASSERT_TRUE(session_.AddAudio().changed);
    const std::vector<uint8_t> before = Saved();
    const int32_t next = session_.Project().m_manager.GetNextCharacterId();
    const CCommandResult result = session_.ApplyAudioPage(folder_.Path("none.wav"), "none.wav");
    EXPECT_FALSE(result.changed);
    ASSERT_TRUE(result.message.has_value());
    EXPECT_EQ(result.message->caption, "Kinorama - Apply Audio");
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(session_.Project().m_manager.GetNextCharacterId(), next);
}

}  // namespace
}  // namespace kino::editing::test
