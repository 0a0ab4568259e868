// The Background Audio page's values stored through the session as one step.

#include <gtest/gtest.h>

#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

class BackgroundAudioTest : public SessionTest {};

TEST_F(BackgroundAudioTest, ASoundIsSetLoopedAndClearedEachOneUndoableStep) {
    const std::vector<uint8_t> before = Saved();
    const std::string path = folder_.Path("music.wav");
    model::test::WriteSoundFile(path);
    // The first argument is the loop flag, stored as 1 when true. The path is reduced to its file
    // name, and the sound gets a character id other than -1.
    ASSERT_TRUE(session_.ApplyBackgroundAudioPage(true, path).changed);
    EXPECT_EQ(session_.UndoText(), "Undo Movie Properties");
    EXPECT_EQ(session_.Project().m_bgAudio.m_fileName, "music.wav");
    EXPECT_NE(session_.Project().m_bgAudio.m_charId, -1);
    EXPECT_EQ(session_.Project().m_loopBgAudio, 1);
    const std::vector<uint8_t> withSound = Saved();

    // An empty path clears the sound, putting the character id back to -1, and it counts as a step
    // of its own.
    ASSERT_TRUE(session_.ApplyBackgroundAudioPage(true, "").changed);  // "Clear"
    EXPECT_EQ(session_.Project().m_bgAudio.m_charId, -1);

    // There is one undo per apply: the first returns the bytes saved with the sound, the second
    // those of the untouched project.
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), withSound);
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), before);

    // A path that cannot be read changes nothing and returns a message instead.
    const CCommandResult missing = session_.ApplyBackgroundAudioPage(false, folder_.Path("none.wav"));
    EXPECT_FALSE(missing.changed);
    EXPECT_TRUE(missing.message.has_value());
    EXPECT_EQ(Saved(), before);
}

}  // namespace
}  // namespace kino::editing::test
