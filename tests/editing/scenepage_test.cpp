// The scene page's values: loading a scene, typing, collecting for Apply and "Set All
// Durations", and the page's values applied through the session as the view applies them.

#include "editing/scenepage.h"

#include <gtest/gtest.h>

#include <optional>

#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

// Each case pairs a typed text with the duration ParseDuration should return and the refusal it
// should report. A null refusal means the text is accepted, so the limits 0.2 and 500 are both
// inclusive, while 0.19 and 500.01 fall outside.
TEST(ScenePageTest, DurationFieldAcceptsNumbersFrom02To500) {
    struct Case {
        const char* text;
        std::optional<double> duration;
        const char* refusal;
    };
    const Case cases[] = {
        {"5", 5.0, nullptr},
        {"0.2", 0.2, nullptr},
        {"500", 500.0, nullptr},
        {"500.00", 500.0, nullptr},
        {" 7.5 ", 7.5, nullptr},
        {"+3", 3.0, nullptr},
        {"12.345", 12.345, nullptr},  // more decimals than shown are kept
        {"1e2", 100.0, nullptr},
        {"0.19", std::nullopt, CScenePage::kRangeMessage},
        {"500.01", std::nullopt, CScenePage::kRangeMessage},
        {"-1", std::nullopt, CScenePage::kRangeMessage},
        {"0", std::nullopt, CScenePage::kRangeMessage},
        {"", std::nullopt, CScenePage::kNotANumberMessage},
        {"abc", std::nullopt, CScenePage::kNotANumberMessage},
        {"5s", std::nullopt, CScenePage::kNotANumberMessage},
        {"5,5", std::nullopt, CScenePage::kNotANumberMessage},
        {"inf", std::nullopt, CScenePage::kNotANumberMessage},
        {"nan", std::nullopt, CScenePage::kNotANumberMessage},
        {"++5", std::nullopt, CScenePage::kNotANumberMessage},
    };
    // Both outputs are checked for every case, the returned value and whether the out-parameter
    // was filled, so an accepted text must also leave the refusal empty.
    for (const Case& c : cases) {
        // Starts empty on each pass, so a refusal left over from an earlier case cannot make an
        // accepted text look refused.
        std::optional<CUserMessage> refusal;
        EXPECT_EQ(CScenePage::ParseDuration(c.text, &refusal), c.duration) << c.text;
        if (c.refusal != nullptr) {
            ASSERT_TRUE(refusal.has_value()) << c.text;
            EXPECT_EQ(refusal->text, c.refusal) << c.text;
        } else {
            EXPECT_FALSE(refusal.has_value()) << c.text;
        }
    }
}

// FormatDuration always shows two decimals, padding 5 to "5.00" and 0.2 to "0.20". The Set All
// question uses the same formatting, so 7.5 reads as 7.50.
TEST(ScenePageTest, DurationShowsTwoDecimalsAndTheQuestionNamesIt) {
    EXPECT_EQ(CScenePage::FormatDuration(5.0), "5.00");
    EXPECT_EQ(CScenePage::FormatDuration(0.2), "0.20");
    EXPECT_EQ(CScenePage::FormatDuration(12.5), "12.50");
    EXPECT_EQ(CScenePage::SetAllDurationsQuestion(7.5).text, "Do you want to set all scene durations to 7.50?");
    EXPECT_EQ(CScenePage::SetAllDurationsQuestion(7.5).caption, kProgramCaption);
}

TEST(ScenePageTest, TypingEnablesApplyWhichCollectsOnceAndARefusalChangesNothing) {
    model::CVFBFrame scene;
    scene.m_label = "Intro";
    scene.m_duration = 3.25;
    CScenePage page;
    // A label typed before Load is overwritten by the loaded scene, and loading leaves Apply
    // disabled.
    page.EditLabel("typed before loading");
    page.Load(scene);
    EXPECT_EQ(page.Label(), "Intro");
    EXPECT_EQ(page.DurationText(), "3.25");
    EXPECT_FALSE(page.ApplyEnabled());

    // 600 is over the 500 limit, yet typing alone enables Apply; the range is checked only when
    // Apply collects.
    page.EditDuration("600");
    EXPECT_TRUE(page.ApplyEnabled());
    const CScenePage::CCollected refused = page.Apply();
    EXPECT_FALSE(refused.values.has_value());
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->text, CScenePage::kRangeMessage);
    // A refused Apply keeps Apply enabled and the typed text unchanged, so the user can correct it
    // and apply again.
    EXPECT_TRUE(page.ApplyEnabled());
    EXPECT_EQ(page.DurationText(), "600");

    page.EditLabel("Finale");
    page.EditDuration("8");
    const CScenePage::CCollected applied = page.Apply();
    ASSERT_TRUE(applied.values.has_value());
    EXPECT_EQ(applied.values->label, "Finale");
    EXPECT_DOUBLE_EQ(applied.values->duration, 8.0);
    // Only a collection that succeeds turns Apply off again.
    EXPECT_FALSE(page.ApplyEnabled());

    // Set All Durations collects without touching Apply.
    page.EditDuration("2.5");
    const CScenePage::CCollected all = page.CollectDuration();
    ASSERT_TRUE(all.values.has_value());
    EXPECT_DOUBLE_EQ(all.values->duration, 2.5);
    EXPECT_TRUE(page.ApplyEnabled());
}

using ScenePageSessionTest = SessionTest;

// Scene 2 is inserted at index 1 with a duration of 5, which the undo below brings back.
TEST_F(ScenePageSessionTest, AppliedPageIsOneStepAndARefusedLabelComesBackOnLoading) {
    session_.InsertScene();  // "Scene 2", current
    CScenePage page;
    page.Load(*session_.Project().GetScene(1));
    EXPECT_EQ(page.Label(), "Scene 2");

    page.EditLabel("Finale");
    page.EditDuration("7.25");
    const CScenePage::CValues values = *page.Apply().values;
    // Apply collects the label and duration, and the session applies both together; changed
    // reports that the project was altered.
    EXPECT_TRUE(session_.ApplyScenePage(values.label, values.duration).changed);
    EXPECT_EQ(session_.Project().GetScene(1)->m_label, "Finale");
    EXPECT_DOUBLE_EQ(session_.Project().GetScene(1)->m_duration, 7.25);
    EXPECT_EQ(session_.UndoText(), "Undo Scene Properties");
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(session_.UndoText(), "Undo Insert Scene");  // one step took both values
    EXPECT_EQ(session_.Project().GetScene(1)->m_label, "Scene 2");
    EXPECT_DOUBLE_EQ(session_.Project().GetScene(1)->m_duration, 5.0);
    ASSERT_TRUE(session_.Redo());

    // Another scene's label: refused, the duration still applied, the label put back.
    page.EditLabel("Scene 1");
    page.EditDuration("9");
    const CScenePage::CValues duplicate = *page.Apply().values;
    // The page itself accepts this label. It is the session that refuses a label another scene
    // already has, and it still applies the duration.
    const CCommandResult result = session_.ApplyScenePage(duplicate.label, duplicate.duration);
    ASSERT_TRUE(result.message.has_value());
    EXPECT_EQ(result.message->text, CEditorSession::kDuplicateLabelMessage);
    // Reloading shows what the session kept: the earlier label "Finale" and the new duration,
    // formatted as "9.00".
    page.Load(*session_.Project().GetScene(1));
    EXPECT_EQ(page.Label(), "Finale");
    EXPECT_EQ(page.DurationText(), "9.00");
}

TEST_F(ScenePageSessionTest, AnAudioLengthPutIntoTheFieldAppliesWithAllItsDecimals) {
    CScenePage page;
    page.Load(*session_.Project().GetScene(0));
    // The text keeps all three decimals of 12.345, and Apply passes them on unrounded, even though
    // loaded durations are shown with two.
    page.PutDuration("12.345");
    const CScenePage::CValues values = *page.Apply().values;
    EXPECT_TRUE(session_.ApplyScenePage(values.label, values.duration).changed);
    EXPECT_DOUBLE_EQ(session_.Project().GetScene(0)->m_duration, 12.345);
    // Only the duration was put into the page, so the label comes back unchanged.
    EXPECT_EQ(session_.Project().GetScene(0)->m_label, "Scene 1");
}

}  // namespace
}  // namespace kino::editing::test
