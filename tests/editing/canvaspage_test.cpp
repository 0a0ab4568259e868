// The Canvas page of the movie: presets, the canvas and resize fields, and its values
// stored through the session as one step that undo takes back.

#include "editing/canvaspage.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/imagelibrary.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using Kind = CCanvasPage::Kind;
using Resize = CCanvasPage::Resize;

// Load picks the preset whose width and height both match exactly. One pixel off, or the sides
// swapped as in 90 x 728, gives "Defined", and in each case the size edits are enabled just when
// the preset is "Defined".
TEST(CanvasPageTest, SizeLoadsAsTheExactlyMatchingPresetElseDefined) {
    struct Case {
        int32_t width;
        int32_t height;
        const char* preset;
    };
    const Case cases[] = {
        {300, 250, "Large Rectangle"}, {301, 250, "Defined"}, {300, 251, "Defined"},
        {300, 225, "Small"},           {728, 90, "Super Banner"}, {90, 728, "Defined"},
        {500, 300, "Small Pop Up"},
    };
    for (const Case& c : cases) {
        model::CVFBData project;
        project.m_width = c.width;
        project.m_height = c.height;
        CCanvasPage page;
        page.Load(project);
        // Preset() is an index into kPresets, cast to size_t to read that entry's name.
        EXPECT_STREQ(CCanvasPage::kPresets[static_cast<size_t>(page.Preset())].name, c.preset)
            << c.width << " x " << c.height;
        EXPECT_EQ(page.SizeEditsEnabled(), std::string(c.preset) == "Defined");
        EXPECT_EQ(page.WidthText(), std::to_string(c.width));
    }
}

// Preset 6 is 120 x 600, and ChoosePreset returns true for it. Choosing Defined returns false and
// keeps that size in the edits, while 11 and -1 also return false and leave the preset at Defined.
TEST(CanvasPageTest, APresetSetsTheSizeAndAppliesWhileDefinedKeepsItAndEnablesTheEdits) {
    model::CVFBData project;
    CCanvasPage page;
    page.Load(project);
    EXPECT_FALSE(page.SizeEditsEnabled());
    EXPECT_TRUE(page.ChoosePreset(6));
    EXPECT_EQ(page.WidthText(), "120");
    EXPECT_EQ(page.HeightText(), "600");
    EXPECT_FALSE(page.ChoosePreset(CCanvasPage::kDefinedPreset));
    EXPECT_TRUE(page.SizeEditsEnabled());
    EXPECT_EQ(page.WidthText(), "120");
    EXPECT_EQ(page.HeightText(), "600");
    EXPECT_FALSE(page.ChoosePreset(11));
    EXPECT_FALSE(page.ChoosePreset(-1));
    EXPECT_EQ(page.Preset(), CCanvasPage::kDefinedPreset);
}

// The width must be a whole number from 1 to 1600 and the height from 1 to 1280. Spaces around a
// number are accepted, while empty text, letters and decimals are refused. The refusal text names
// the failing field's upper limit, which is how each case tells a width refusal from a height one.
TEST(CanvasPageTest, CanvasFieldsAreRefusedOutsideTheirRanges) {
    struct Case {
        const char* width;
        const char* height;
        bool accepted;
        const char* refused;  // part of the message
    };
    const Case cases[] = {
        {"1", "1", true, ""},           {"1600", "1280", true, ""},     {" 640 ", "480", true, ""},
        {"0", "480", false, "1600"},    {"1601", "480", false, "1600"}, {"abc", "480", false, "1600"},
        {"", "480", false, "1600"},     {"640", "1281", false, "1280"}, {"640", "0", false, "1280"},
        {"640", "4.5", false, "1280"},
    };
    for (const Case& c : cases) {
        CCanvasPage page;
        // The edits are made under the Defined preset, the one whose size edits are enabled.
        page.ChoosePreset(CCanvasPage::kDefinedPreset);
        page.EditWidth(c.width);
        page.EditHeight(c.height);
        const CCanvasPage::CCollected collected = page.Collect();
        EXPECT_EQ(collected.values.has_value(), c.accepted) << c.width << " x " << c.height;
        if (!c.accepted) {
            ASSERT_TRUE(collected.refusal.has_value()) << c.width << " x " << c.height;
            EXPECT_NE(collected.refusal->text.find(c.refused), std::string::npos) << collected.refusal->text;
        }
    }
}

TEST(CanvasPageTest, ResizeGroupFitsToTheCanvasKeepsTheAspectAndGoesBackToTheOriginal) {
    CCanvasPage page;  // 300 x 225 canvas
    // ImageName keeps the file name of the path. A newly chosen picture starts at OriginalSize
    // with the new-size edits disabled.
    page.ChooseImage("/pictures/wide.jpg", 400, 100);
    EXPECT_EQ(page.ImageName(), "wide.jpg");
    EXPECT_EQ(page.BackgroundKind(), Kind::Image);
    EXPECT_EQ(page.ResizeChoice(), Resize::OriginalSize);
    EXPECT_TRUE(page.ResizeGroupEnabled());
    EXPECT_FALSE(page.NewSizeEditsEnabled());

    // Fitting with the aspect kept scales by the smaller of 300 / 400 and 225 / 100, which is
    // 0.75, giving 300 x 75.
    EXPECT_TRUE(page.ChooseResize(Resize::FitToCanvas));
    EXPECT_EQ(page.NewWidthText(), "300");
    EXPECT_EQ(page.NewHeightText(), "75");
    EXPECT_TRUE(page.ToggleFixAspect());  // without the aspect: the canvas exactly
    EXPECT_EQ(page.NewWidthText(), "300");
    EXPECT_EQ(page.NewHeightText(), "225");

    // ChooseResize returns false for Defined and true for the other two choices in this test;
    // Defined enables the new-size edits.
    EXPECT_FALSE(page.ChooseResize(Resize::Defined));
    EXPECT_TRUE(page.NewSizeEditsEnabled());
    page.ToggleFixAspect();  // the aspect back: height follows the width
    // With the aspect back on, the height is worked out from the width, which is still 300: 300 x
    // 100 / 400 = 75.
    EXPECT_EQ(page.NewHeightText(), "75");
    page.EditNewHeight("50");
    // The width follows from a typed height in the same way: 50 x 400 / 100 = 200.
    EXPECT_EQ(page.NewWidthText(), "200");
    page.EditNewWidth("101");
    // 101 x 100 / 400 = 25.25, shown cut to 25.
    EXPECT_EQ(page.NewHeightText(), "25");

    EXPECT_TRUE(page.ChooseResize(Resize::OriginalSize));
    EXPECT_EQ(page.NewWidthText(), "400");
    EXPECT_EQ(page.NewHeightText(), "100");

    // A tall picture fits by height.
    page.ChooseImage("tall.png", 100, 400);
    page.ChooseResize(Resize::FitToCanvas);
    // The tall picture scales by min(300 / 100, 225 / 400) = 0.5625, so its width of 100 becomes
    // 56.25, shown as 56, and its height of 400 becomes 225.
    EXPECT_EQ(page.NewWidthText(), "56");
    EXPECT_EQ(page.NewHeightText(), "225");

    page.ChooseResize(Resize::Defined);
    // A zero new width makes Collect return a refusal and no values.
    page.EditNewWidth("0");
    const CCanvasPage::CCollected refused = page.Collect();
    EXPECT_FALSE(refused.values.has_value());
    EXPECT_TRUE(refused.refusal.has_value());
}

// The Image and Graphic kinds are refused while no picture or graphic has been chosen. After
// ChooseImage followed by ChooseColor the kind is Color. Once a picture exists, Image is accepted,
// and Collect still carries both the colour and the picture path as given.
TEST(CanvasPageTest, PictureKindWaitsForAPictureAndTheColourTicksTheColourKind) {
    CCanvasPage page;
    EXPECT_FALSE(page.ChooseKind(Kind::Image));
    EXPECT_FALSE(page.ChooseKind(Kind::Graphic));
    EXPECT_EQ(page.BackgroundKind(), Kind::Color);
    EXPECT_TRUE(page.ColorEnabled());
    EXPECT_FALSE(page.ResizeGroupEnabled());
    page.ChooseImage("a.jpg", 10, 10);
    page.ChooseColor(0x00123456);
    EXPECT_EQ(page.BackgroundKind(), Kind::Color);
    EXPECT_TRUE(page.ChooseKind(Kind::Image));
    EXPECT_TRUE(page.ImageEnabled());
    EXPECT_FALSE(page.GraphicEnabled());
    const CCanvasPage::CCollected collected = page.Collect();
    ASSERT_TRUE(collected.values.has_value());
    EXPECT_EQ(collected.values->color, 0x00123456u);
    EXPECT_EQ(collected.values->chosenImage, "a.jpg");
}

class CanvasPageSessionTest : public SessionTest {};

// Preset 4 gives the 300 x 250 canvas. The 64 x 32 picture resized to 128 wide keeps its aspect at
// 128 x 64, so it is stored with both scale factors at 128 / 64 = 2.0, kind 1 and resize mode 1.
TEST_F(CanvasPageSessionTest, APictureBackgroundIsStoredScaledAndReloadedAsOneUndoableStep) {
    const std::vector<uint8_t> before = Saved();
    const std::string path = Picture("sky.jpg");
    CCanvasPage page;
    page.Load(session_.Project());
    page.ChoosePreset(4);
    page.ChooseImage(path, 64, 32);
    page.ChooseResize(Resize::Defined);
    page.EditNewWidth("128");  // the aspect is kept: 64
    const CCanvasPage::CCollected collected = page.Collect();
    ASSERT_TRUE(collected.values.has_value());
    const CCommandResult result = session_.ApplyCanvasPage(*collected.values);
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.message.has_value());
    EXPECT_EQ(session_.UndoText(), "Undo Movie Properties");

    const model::CVFBData& project = session_.Project();
    EXPECT_EQ(project.m_width, 300);
    EXPECT_EQ(project.m_height, 250);
    EXPECT_EQ(project.m_bgKind, 1);
    EXPECT_EQ(project.m_bgImageName, "sky.jpg");
    EXPECT_FLOAT_EQ(project.m_bgImage.m_scaleHorzB, 2.0f);
    EXPECT_FLOAT_EQ(project.m_bgImage.m_scaleVertB, 2.0f);
    EXPECT_EQ(project.m_resizeMode, 1);

    // Reloading recovers the original 64 x 32 and the new size 128 x 64, which is the original
    // times the stored factor of 2.0.
    CCanvasPage reloaded;
    reloaded.Load(project);
    EXPECT_STREQ(CCanvasPage::kPresets[static_cast<size_t>(reloaded.Preset())].name, "Large Rectangle");
    EXPECT_EQ(reloaded.BackgroundKind(), Kind::Image);
    EXPECT_EQ(reloaded.ImageName(), "sky.jpg");
    EXPECT_EQ(reloaded.OriginalWidth(), 64);
    EXPECT_EQ(reloaded.OriginalHeight(), 32);
    EXPECT_EQ(reloaded.NewWidthText(), "128");
    EXPECT_EQ(reloaded.NewHeightText(), "64");
    EXPECT_EQ(reloaded.ResizeChoice(), Resize::Defined);

    // Applying the reloaded page again changes nothing.
    EXPECT_FALSE(session_.ApplyCanvasPage(*reloaded.Collect().values).changed);

    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), before);
    ASSERT_TRUE(session_.Redo());
    EXPECT_EQ(session_.Project().m_bgImageName, "sky.jpg");
}

// The 2000 x 1000 twip graphic loads as 100 x 50 pixels, at 20 twips to a pixel. Fitting it to the
// 300 x 225 canvas with the aspect kept scales by min(3, 4.5) = 3, which is stored as both factors
// with resize mode 0; kind 2 marks a graphic background.
TEST_F(CanvasPageSessionTest, AGraphicBackgroundStartsAtItsOwnSizeAndIsThenScaled) {
    const std::string path = Graphic("clouds.swf", "clouds");  // 2000 x 1000 twips
    CCanvasPage page;
    page.Load(session_.Project());
    page.ChooseGraphic(path);
    EXPECT_EQ(page.GraphicName(), "clouds.swf");
    ASSERT_TRUE(session_.ApplyCanvasPage(*page.Collect().values).changed);
    const model::CVFBData& project = session_.Project();
    EXPECT_EQ(project.m_bgKind, 2);
    EXPECT_EQ(project.m_bgGraphicName, "clouds.swf");
    EXPECT_NE(project.m_bgGraphic.m_charId, -1);

    page.Load(project);
    EXPECT_EQ(page.OriginalWidth(), 100);
    EXPECT_EQ(page.OriginalHeight(), 50);
    EXPECT_EQ(page.NewWidthText(), "100");
    page.ChooseResize(Resize::FitToCanvas);  // 300 x 225 canvas, aspect kept: 300 x 150
    // The bytes are saved after the first apply, so the undo below is checked against the project
    // with the unscaled graphic.
    const std::vector<uint8_t> before = Saved();
    ASSERT_TRUE(session_.ApplyCanvasPage(*page.Collect().values).changed);
    EXPECT_FLOAT_EQ(session_.Project().m_bgGraphic.m_scaleHorzB, 3.0f);
    EXPECT_FLOAT_EQ(session_.Project().m_bgGraphic.m_scaleVertB, 3.0f);
    EXPECT_EQ(session_.Project().m_resizeMode, 0);
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), before);
}

// Collect still gives values for a file that does not exist. The apply reports the read failure as
// a message, changes no byte and leaves nothing to undo.
TEST_F(CanvasPageSessionTest, APictureThatCannotBeReadChangesNothing) {
    const std::vector<uint8_t> before = Saved();
    CCanvasPage page;
    page.ChooseImage(folder_.Path("missing.jpg"), 10, 10);
    const CCommandResult result = session_.ApplyCanvasPage(*page.Collect().values);
    EXPECT_FALSE(result.changed);
    EXPECT_TRUE(result.message.has_value());
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(session_.CanUndo());
}

}  // namespace
}  // namespace kino::editing::test
