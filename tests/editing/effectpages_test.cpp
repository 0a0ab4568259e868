// The values of the effect pages: defaults and enabling, loading an object's settings
// (factors shown as percent cut toward zero), storing them back (percent to single
// precision factors, the scale lock, the colour factor from a picked colour and a
// saturation) and the fields each page refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/colorpage.h"
#include "editing/effectspage.h"
#include "editing/pagefield.h"
#include "editing/positionpage.h"
#include "editing/rotationpage.h"
#include "editing/scalepage.h"
#include "model/vfbtextobject.h"

namespace kino::editing {
namespace {

using Strings = std::vector<std::string>;
using Triple = std::array<int32_t, 3>;

// The lists are spelled differently from page to page, "Zig-Zag" against "Zig - Zag" and "Waves"
// against "Wave". The rotation page uses exactly the scale page's list.
TEST(TransitionListTest, EachPageSpellsItsEntries) {
    EXPECT_EQ(CPositionPage::Transitions(), (Strings{"None", "Linear", "Waves", "Wobble", "Zig-Zag"}));
    EXPECT_EQ(CColorPage::Transitions(), (Strings{"None", "Linear", "Waves", "Wobble", "Zig - Zag"}));
    EXPECT_EQ(CScalePage::Transitions(), (Strings{"None", "Linear", "Wave", "Wobble", "Zig - Zag"}));
    EXPECT_EQ(CRotationPage::Transitions(), CScalePage::Transitions());
}

// ParseWhole takes an optional sign and surrounding spaces and refuses anything outside the int32
// range, so 2147483648 fails. ParseDecimal also takes a fraction, even one without a leading digit
// as in ".5". Both refuse exponents, hex, "inf", a lone sign or point, and trailing letters.
TEST(PageFieldTest, WholeAndDecimalFields) {
    struct Case {
        const char* text;
        bool whole;
        bool decimal;
    };
    for (const Case& c : std::vector<Case>{{"12", true, true},
                                           {" -7 ", true, true},
                                           {"+3", true, true},
                                           {"2147483647", true, true},
                                           {"-2147483648", true, true},
                                           {"2147483648", false, true},
                                           {"12.5", false, true},
                                           {".5", false, true},
                                           {"", false, false},
                                           {"-", false, false},
                                           {".", false, false},
                                           {"1e3", false, false},
                                           {"0x10", false, false},
                                           {"inf", false, false},
                                           {"1.2.3", false, false},
                                           {"12a", false, false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pagefield::ParseWhole(c.text).has_value(), c.whole);
        EXPECT_EQ(pagefield::ParseDecimal(c.text).has_value(), c.decimal);
    }
    EXPECT_EQ(pagefield::ParseWhole(" -7 "), -7);
    // DecimalText drops a zero fraction, so 45.0 shows as "45" while 22.5 keeps its point.
    EXPECT_EQ(pagefield::DecimalText(22.5), "22.5");
    EXPECT_EQ(pagefield::DecimalText(45.0), "45");
}

// By default the transition is 0 and the end horizontal anchor is index 1, "Center". A pixel field
// is enabled by the Defined anchor of its own axis, and the end fields also need a transition.
TEST(PositionPageTest, DefinedAnchorsAndATransitionEnableThePixelFields) {
    CPositionPage page;
    EXPECT_EQ(page.transition, 0);
    EXPECT_EQ(page.horzE, 1);
    EXPECT_FALSE(page.StartXEnabled() || page.StartYEnabled() || page.EndAnchorsEnabled());
    page.horzB = CPositionPage::kDefined;
    EXPECT_TRUE(page.StartXEnabled());
    EXPECT_FALSE(page.StartYEnabled());
    page.horzE = page.vertE = CPositionPage::kDefined;
    // Both end anchors are Defined, but with transition 0 the end X field stays disabled.
    EXPECT_FALSE(page.EndXEnabled()) << "the end state needs a transition";
    page.transition = model::kTransitionWobble;
    EXPECT_TRUE(page.EndAnchorsEnabled() && page.EndXEnabled() && page.EndYEnabled());
    EXPECT_EQ(CPositionPage::HorizontalAnchors(), (Strings{"Left", "Center", "Right", "Defined"}));
    EXPECT_EQ(CPositionPage::VerticalAnchors(), (Strings{"Top", "Middle", "Bottom", "Defined"}));
}

// Pixel values are stored as the whole numbers typed, with no unit conversion. " 5" is trimmed to
// 5, and Load writes each value back as plain text, so it reads "5".
TEST(PositionPageTest, StoresAndLoadsWithoutConversion) {
    CPositionPage page;
    page.transition = 2;
    page.horzB = 3;
    page.vertB = 0;
    page.horzE = 2;
    page.vertE = 3;
    page.xB = "-40";
    page.yB = "17";
    page.xE = "600";
    page.yE = " 5";
    // Validate returns no message when every field passes, and this test calls Store only after
    // that.
    ASSERT_FALSE(page.Validate());
    model::CVFBTextObject object;
    page.Store(object);
    EXPECT_EQ(object.m_posTransition, 2);
    EXPECT_EQ((Triple{object.m_posHorzB, object.m_posVertB, object.m_posHorzE}), (Triple{3, 0, 2}));
    EXPECT_EQ((Triple{object.m_posXB, object.m_posYB, object.m_posXE}), (Triple{-40, 17, 600}));
    EXPECT_EQ(object.m_posYE, 5);

    CPositionPage loaded;
    loaded.Load(object);
    EXPECT_EQ(loaded.xB, "-40");
    EXPECT_EQ(loaded.yE, "5");
    EXPECT_EQ(loaded.vertE, 3);
    EXPECT_EQ(loaded.transition, 2);
}

// Validate checks each pixel field even while the default anchors keep it disabled. Empty text, a
// decimal, letters and a number beyond int32 all give kWholeNumberMessage.
TEST(PositionPageTest, RefusesAFieldThatIsNoWholeNumber) {
    for (const char* text : {"", "1.5", "abc", "99999999999"}) {
        CPositionPage page;
        page.yE = text;  // disabled fields are checked too
        const std::optional<CUserMessage> refusal = page.Validate();
        ASSERT_TRUE(refusal) << text;
        EXPECT_EQ(refusal->text, pagefield::kWholeNumberMessage);
    }
}

// Load multiplies the factor by 100 and cuts toward zero. 0.29f is held slightly below 0.29, so it
// shows 28; -0.29f shows -28; 0.005 shows 0; and a factor too large for int32 shows 2147483647.
TEST(ScalePageTest, LoadShowsFactorsAsPercentCutTowardZero) {
    struct Case {
        float factor;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{0.29f, "28"},
                                           {1.0f, "100"},
                                           {-0.29f, "-28"},
                                           {0.005f, "0"},
                                           {2.5f, "250"},
                                           {1e30f, "2147483647"}}) {
        model::CVFBTextObject object;
        object.m_scaleHorzB = c.factor;
        CScalePage page;
        page.Load(object);
        EXPECT_EQ(page.states[CScalePage::kStart].horizontal, c.shown) << c.factor;
    }
}

// The stored factors equal percent times 0.01f in single precision, so the exact comparisons use
// the same float expression. The slider position is kept within -500 to 500, while the edit keeps
// 700.
TEST(ScalePageTest, StoresPercentAsSinglePrecisionFactors) {
    CScalePage page;
    page.transition = model::kTransitionLinear;
    page.states[CScalePage::kStart].horizontal = "29";
    page.states[CScalePage::kStart].vertical = "-150";
    page.states[CScalePage::kEnd].horizontal = "0";
    page.states[CScalePage::kEnd].vertical = "700";  // beyond the slider: the edit takes it
    ASSERT_FALSE(page.Validate());
    model::CVFBTextObject object;
    page.Store(object);
    EXPECT_EQ(object.m_scaleTransition, model::kTransitionLinear);
    EXPECT_EQ(object.m_scaleHorzB, 29.0f * 0.01f);
    EXPECT_EQ(object.m_scaleVertB, -150.0f * 0.01f);
    EXPECT_EQ(object.m_scaleHorzE, 0.0f);
    EXPECT_EQ(object.m_scaleVertE, 700.0f * 0.01f);
    EXPECT_EQ(CScalePage::SliderPosition("700"), 500);
    EXPECT_EQ(CScalePage::SliderPosition("-900"), -500);
}

// With the lock on, the vertical is the horizontal times the ratio taken at load, 0.5 / 1.0 = 0.5.
// So "50" gives 25, "-7" gives -3.5 cut to -3, text that is no number leaves the vertical as it
// was, and the slider at 300 gives 150.
TEST(ScalePageTest, LockedVerticalFollowsHorizontalThroughTheRatio) {
    model::CVFBTextObject object;
    object.m_scaleHorzB = 1.0f;
    object.m_scaleVertB = 0.5f;
    CScalePage page;
    page.Load(object);  // ratio 0.5 taken at load
    page.SetHorizontalText(CScalePage::kStart, "50");
    EXPECT_EQ(page.states[CScalePage::kStart].vertical, "25");
    page.SetHorizontalText(CScalePage::kStart, "-7");
    EXPECT_EQ(page.states[CScalePage::kStart].vertical, "-3") << "cut toward zero";
    page.SetHorizontalText(CScalePage::kStart, "x");
    EXPECT_EQ(page.states[CScalePage::kStart].vertical, "-3") << "waits for a number";
    page.MoveHorizontalSlider(CScalePage::kStart, 300);
    EXPECT_EQ(page.states[CScalePage::kStart].horizontal, "300");
    EXPECT_EQ(page.states[CScalePage::kStart].vertical, "150");
    // While the state is locked, its vertical field is disabled.
    EXPECT_FALSE(page.VerticalEnabled(CScalePage::kStart));
}

// When unlocked, moving the horizontal slider takes the ratio vertical / horizontal, here 300 /
// 200 = 1.5. After locking, "40" therefore gives 60.
TEST(ScalePageTest, UnlockedStatesTakeANewRatio) {
    CScalePage page;
    page.SetLocked(CScalePage::kStart, false);
    page.MoveVerticalSlider(CScalePage::kStart, 300);
    page.MoveHorizontalSlider(CScalePage::kStart, 200);  // ratio 300 / 200
    EXPECT_EQ(page.states[CScalePage::kStart].vertical, "300");
    page.SetLocked(CScalePage::kStart, true);
    page.SetHorizontalText(CScalePage::kStart, "40");
    EXPECT_EQ(page.states[CScalePage::kStart].vertical, "60");

    // A zero width gives no ratio; the last one stays.
    page.SetLocked(CScalePage::kStart, false);
    // A horizontal of 0 gives no ratio, so 1.5 stays and "10" gives 15.
    page.MoveHorizontalSlider(CScalePage::kStart, 0);
    page.SetLocked(CScalePage::kStart, true);
    page.SetHorizontalText(CScalePage::kStart, "10");
    EXPECT_EQ(page.states[CScalePage::kStart].vertical, "15");
}

// Without a transition the end state and its vertical field are disabled, yet the end values are
// kept. The start vertical stays disabled because its lock is still on by default.
TEST(ScalePageTest, NoTransitionDisablesTheEndAndKeepsItsValues) {
    CScalePage page;
    page.transition = model::kTransitionWaves;
    page.SetLocked(CScalePage::kEnd, false);
    page.states[CScalePage::kEnd].horizontal = "80";
    EXPECT_TRUE(page.EndEnabled() && page.VerticalEnabled(CScalePage::kEnd));
    page.transition = model::kTransitionNone;
    EXPECT_FALSE(page.EndEnabled() || page.VerticalEnabled(CScalePage::kEnd));
    EXPECT_FALSE(page.VerticalEnabled(CScalePage::kStart)) << "the start is still locked";
    EXPECT_EQ(page.states[CScalePage::kEnd].horizontal, "80");
}

// Rotate is the default mode and enables the start angle only. Store writes mode 1 to m_skewSorR
// and copies each angle into both skew fields of its state.
TEST(RotationPageTest, RotateModeCopiesTheAngleIntoBothSkewFields) {
    CRotationPage page;
    EXPECT_EQ(page.mode, CRotationPage::kRotate);
    EXPECT_TRUE(page.StartAngleEnabled() && !page.StartSkewEnabled() && !page.EndAngleEnabled());
    page.SetStartAngle("45");
    page.SetEndAngle("-90");
    ASSERT_FALSE(page.Validate());
    model::CVFBTextObject object;
    page.Store(object);
    EXPECT_EQ(object.m_skewSorR, 1);
    EXPECT_EQ(object.m_skewHorzB, 45.0f);
    EXPECT_EQ(object.m_skewVertB, 45.0f);
    EXPECT_EQ(object.m_skewHorzE, -90.0f);
    EXPECT_EQ(object.m_skewVertE, -90.0f);

    // A decimal angle reaches the whole-degree skew fields, which refuse it.
    page.SetStartAngle("12.5");
    ASSERT_TRUE(page.Validate());
    EXPECT_EQ(page.Validate()->text, pagefield::kWholeNumberMessage);
}

// ChooseRotate takes each state's angle from its horizontal skew field and copies it into the
// vertical one, so 10 and 20 become 10 and 10, and 30 and 40 become 30 and 30. With the zig-zag
// transition the end angle is then enabled.
TEST(RotationPageTest, SkewModeAndChoosingRotate) {
    CRotationPage page;
    page.ChooseSkew();
    page.transition = model::kTransitionZigZag;
    EXPECT_TRUE(page.StartSkewEnabled() && page.EndSkewEnabled());
    EXPECT_FALSE(page.StartAngleEnabled() || page.EndAngleEnabled());
    page.horzB = "10";
    page.vertB = "20";
    page.horzE = "30";
    page.vertE = "40";
    page.ChooseRotate();
    EXPECT_EQ((Strings{page.angleB, page.vertB, page.angleE, page.vertE}), (Strings{"10", "10", "30", "30"}));
    EXPECT_TRUE(page.EndAngleEnabled() && !page.EndSkewEnabled());
}

TEST(RotationPageTest, LoadCutsSkewFieldsAndShowsRotationAnglesUnchanged) {
    model::CVFBTextObject object;
    object.m_skewHorzB = 22.5f;
    object.m_skewVertB = -0.75f;
    object.m_skewHorzE = 359.9f;
    CRotationPage page;
    page.Load(object);
    EXPECT_EQ((Strings{page.horzB, page.vertB, page.horzE}), (Strings{"22", "0", "359"}));
    EXPECT_EQ(page.angleB, "22.5");
    EXPECT_EQ(page.angleE, "359.9");

    // With m_skewSorR at 0, Load switches to skew mode and leaves the angle fields as they were,
    // here "7".
    object.m_skewSorR = 0;
    page.angleB = "7";
    page.Load(object);
    EXPECT_EQ(page.mode, CRotationPage::kSkew);
    EXPECT_EQ(page.angleB, "7") << "skew mode leaves the angle fields";
}

// The colour is read with red in the low byte, so 0x0000FF is red. Picking while the saturation is
// 0 sets it to 75, which gives multipliers of 100 - 75 = 25 and a red add of 255 x 0.75 = 191.25,
// cut to 191.
TEST(ColorPageTest, PickingAColourStartsAnUntouchedFactorAt75Percent) {
    CColorPage page;
    EXPECT_EQ(page.states[CColorPage::kStart].saturation, 0);
    page.PickColor(CColorPage::kStart, 0x0000FF);  // red
    const CColorPage::CState& start = page.states[CColorPage::kStart];
    EXPECT_EQ(start.multipliers, (Triple{25, 25, 25}));
    EXPECT_EQ(start.adds, (Triple{191, 0, 0}));
    EXPECT_EQ(start.saturation, 75);

    // A factor already set keeps its saturation; only the adds follow the colour.
    page.MoveSaturation(CColorPage::kStart, 40);
    // At saturation 40 the adds are the picked channels times 0.4, cut toward zero: red 0x10 = 16
    // gives 6, green 0xFF gives 102 and blue 0x80 = 128 gives 51. The multipliers are 100 - 40 =
    // 60.
    page.PickColor(CColorPage::kStart, 0x80FF10);
    EXPECT_EQ(start.multipliers, (Triple{60, 60, 60}));
    EXPECT_EQ(start.adds, (Triple{6, 102, 51}));
    EXPECT_EQ(start.saturation, 40);
}

// With 0x0180FF picked, red is 255, green 128 and blue 1. At 33 the multipliers are 67 and the
// adds are 84, 42 and 0. The slider is kept within 0 to 100, so 150 acts as 100 and -5 as 0.
TEST(ColorPageTest, SaturationGivesMultipliersAndAdds) {
    struct Case {
        int32_t slider;
        int32_t saturation;
        Triple multipliers;
        Triple adds;
    };
    for (const Case& c : std::vector<Case>{{0, 0, {100, 100, 100}, {0, 0, 0}},
                                           {100, 100, {0, 0, 0}, {255, 128, 1}},
                                           {33, 33, {67, 67, 67}, {84, 42, 0}},
                                           {150, 100, {0, 0, 0}, {255, 128, 1}},
                                           {-5, 0, {100, 100, 100}, {0, 0, 0}}}) {
        CColorPage page;
        page.states[CColorPage::kEnd].picked = 0x0180FF;
        page.MoveSaturation(CColorPage::kEnd, c.slider);
        SCOPED_TRACE(c.slider);
        EXPECT_EQ(page.states[CColorPage::kEnd].saturation, c.saturation);
        EXPECT_EQ(page.states[CColorPage::kEnd].multipliers, c.multipliers);
        EXPECT_EQ(page.states[CColorPage::kEnd].adds, c.adds);
    }
}

// Either transition enables its own end fields. The untouched start colour stores multipliers of
// 100, the picked green stores adds of 0, 191 and 0, and the picked colour itself goes to
// m_colorPickE.
TEST(ColorPageTest, StoreAndLoadRoundTrip) {
    CColorPage page;
    page.alphaTransition = model::kTransitionLinear;
    page.colorTransition = model::kTransitionWaves;
    EXPECT_TRUE(page.EndOpacityEnabled() && page.EndColorEnabled());
    page.states[CColorPage::kStart].opacity = "0";
    page.states[CColorPage::kEnd].opacity = "100";
    page.PickColor(CColorPage::kEnd, 0x00FF00);
    ASSERT_FALSE(page.Validate());
    model::CVFBTextObject object;
    page.Store(object);
    EXPECT_EQ(object.m_alphaB, 0);
    EXPECT_EQ(object.m_alphaE, 100);
    EXPECT_EQ(object.m_colorMulE, (Triple{25, 25, 25}));
    EXPECT_EQ(object.m_colorAddE, (Triple{0, 191, 0}));
    EXPECT_EQ(object.m_colorMulB, (Triple{100, 100, 100}));
    EXPECT_EQ(object.m_colorPickE, 0x00FF00u);

    CColorPage loaded;
    loaded.Load(object);
    EXPECT_EQ(loaded.states[CColorPage::kEnd].saturation, 75) << "100 - the red multiplier";
    EXPECT_EQ(loaded.states[CColorPage::kEnd].picked, 0x00FF00u);
    EXPECT_EQ(loaded.states[CColorPage::kStart].opacity, "0");
    EXPECT_EQ(loaded.alphaTransition, model::kTransitionLinear);
}

// Opacity must be a whole number from 0 to 100. 101 and -1 get the range message, while a decimal
// or empty text gets the whole-number message.
TEST(ColorPageTest, OpacityOutsideItsRangeIsRefused) {
    struct Case {
        const char* text;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{{"101", "Please enter an integer between 0 and 100."},
                                           {"-1", "Please enter an integer between 0 and 100."},
                                           {"50.5", pagefield::kWholeNumberMessage},
                                           {"", pagefield::kWholeNumberMessage}}) {
        CColorPage page;
        page.states[CColorPage::kEnd].opacity = c.text;
        const std::optional<CUserMessage> refusal = page.Validate();
        ASSERT_TRUE(refusal) << c.text;
        EXPECT_EQ(refusal->text, c.message);
    }
}

// The captions follow the order of the five switches below. Pointers to members tie each box to
// its int32 field, so one loop can check all five.
TEST(EffectsPageTest, EachSwitchReachesItsOwnMember) {
    EXPECT_EQ(CEffectsPage::Captions(), (Strings{"Drop Shadow", "Trail", "Pulse", "Star Burst", "Blur"}));
    using Member = int32_t model::CVFBObject::*;
    struct Case {
        bool CEffectsPage::*box;
        Member member;
    };
    const std::vector<Case> cases = {{&CEffectsPage::dropShadow, &model::CVFBObject::m_sfxDropShadow},
                                     {&CEffectsPage::trail, &model::CVFBObject::m_sfxTrail},
                                     {&CEffectsPage::pulse, &model::CVFBObject::m_sfxPulse},
                                     {&CEffectsPage::starBurst, &model::CVFBObject::m_sfxStarburst},
                                     {&CEffectsPage::blur, &model::CVFBObject::m_sfxBlur}};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        CEffectsPage page;
        // Each pass ticks a single box; Store writes 1 to its member and 0 to the other four.
        page.*cases[i].box = true;
        model::CVFBTextObject object;
        page.Store(object);
        for (size_t j = 0; j < cases.size(); ++j) EXPECT_EQ(object.*cases[j].member, i == j ? 1 : 0) << j;

        // Any non-zero switch of a stored object shows ticked, and only that one.
        model::CVFBTextObject stored;
        stored.*cases[i].member = 7;
        CEffectsPage loaded;
        loaded.Load(stored);
        for (size_t j = 0; j < cases.size(); ++j) EXPECT_EQ(loaded.*cases[j].box, i == j) << j;
    }
}

}  // namespace
}  // namespace kino::editing
