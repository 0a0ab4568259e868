// Applying a property page to the selected object: one undo step named after the page,
// the quick effect name set to the Customized entry by the effect pages, and refused
// fields changing nothing.
#include <gtest/gtest.h>

#include "editing/colorpage.h"
#include "editing/effectspage.h"
#include "editing/pagefield.h"
#include "editing/positionpage.h"
#include "editing/rotationpage.h"
#include "editing/scalepage.h"
#include "editing/transitionlist.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

class PageApplyTest : public SessionTest {
protected:
    // Clearing the history after setting "Fly In" makes the added text the baseline. There is
    // nothing to undo, saved_ holds its bytes, and each apply must change the quick effect name.
    void SetUp() override {
        session_.AddText();
        Object().m_quickEffectName = "Fly In";
        session_.History().Clear();
        saved_ = Saved();
    }
    model::CVFBObject& Object() { return *session_.Project().GetScene(0)->GetObject(0); }

    std::vector<uint8_t> saved_;
};

TEST_F(PageApplyTest, EachEffectPageIsOneStepThatUndoesToTheSavedBytes) {
    CPositionPage position;
    position.Load(Object());
    position.horzB = CPositionPage::kDefined;
    position.xB = "33";
    CScalePage scale;
    scale.Load(Object());
    scale.SetHorizontalText(CScalePage::kStart, "50");
    CRotationPage rotation;
    rotation.Load(Object());
    rotation.SetStartAngle("45");
    CColorPage color;
    color.Load(Object());
    color.PickColor(CColorPage::kStart, 0x0000FF);
    CEffectsPage effects;
    effects.Load(Object());
    effects.trail = true;

    struct Case {
        const CObjectPage& page;
        const char* step;
    };
    // Every page is applied to the same saved state. After its step is checked, the step is undone
    // back to saved_, then redone and undone again, so the next page starts from the same bytes.
    for (const Case& c : std::vector<Case>{{position, "Apply Position"},
                                           {scale, "Apply Scale"},
                                           {rotation, "Apply Rotation"},
                                           {color, "Apply Color"},
                                           {effects, "Apply Special Effects"}}) {
        SCOPED_TRACE(c.step);
        const CCommandResult result = session_.ApplyObjectPage(c.page);
        EXPECT_TRUE(result.changed);
        EXPECT_FALSE(result.message);
        EXPECT_EQ(session_.UndoText(), std::string("Undo ") + c.step);
        EXPECT_EQ(Object().m_quickEffectName, "<Customized>");
        ASSERT_TRUE(session_.Undo());
        EXPECT_EQ(Saved(), saved_);
        ASSERT_TRUE(session_.Redo());
        ASSERT_TRUE(session_.Undo());
    }

    session_.ApplyObjectPage(scale);
    // The 50 typed for the horizontal start is stored as the factor 0.5, and the locked ratio
    // gives the vertical start the same value.
    EXPECT_EQ(Object().m_scaleVertB, 0.5f) << "locked at ratio 1: 50 and 50";
    session_.ApplyObjectPage(color);
    EXPECT_EQ(Object().m_colorAddB, (std::array<int32_t, 3>{191, 0, 0}));
}

TEST_F(PageApplyTest, ARefusedFieldOrNoSelectedObjectChangesNothing) {
    CColorPage color;
    color.Load(Object());
    color.states[CColorPage::kStart].opacity = "150";
    // Here the opacity of 150 lies outside 0 to 100, so the page is refused with the range message
    // and no step is recorded.
    const CCommandResult refused = session_.ApplyObjectPage(color);
    EXPECT_FALSE(refused.changed);
    ASSERT_TRUE(refused.message);
    EXPECT_EQ(refused.message->text, pagefield::RangeMessage(0, 100));
    EXPECT_FALSE(session_.CanUndo());

    CPositionPage position;
    position.xB = "77";
    // Select(0) picks the scene itself, so there is no object for the position page to change.
    ASSERT_TRUE(session_.Select(0));
    EXPECT_FALSE(session_.ApplyObjectPage(position).changed);
    EXPECT_EQ(Saved(), saved_);

    // The page as loaded, applied to an object that follows no quick effect, is no step.
    ASSERT_TRUE(session_.Select(0, 0));
    // The name is already the Customized entry and the page matches the object, so applying
    // changes no field and nothing is recorded.
    Object().m_quickEffectName = kCustomizedEntry;
    saved_ = Saved();
    position.Load(Object());
    EXPECT_FALSE(session_.ApplyObjectPage(position).changed);
}

}  // namespace
}  // namespace kino::editing::test
