// The Image page: the fit of a picture into the canvas, the resizing choices and the
// aspect lock, and applying a size to every object that shows the same picture.
#include <gtest/gtest.h>

#include "editing/imagepage.h"
#include "editing/pagefield.h"
#include "model/vfbbitmapobject.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using CSize = CImagePage::CSize;

// Worked cases: 400x100 into 300x225 scales by 300/400, giving 300x75. 100x400 scales by 225/400,
// so the width 56.25 is cut to 56. 64x32 gives 300x150. Without the lock, or with a 0x0 picture,
// the result is the canvas size itself.
TEST(ImagePageFit, FitsThePictureIntoTheCanvas) {
    struct Case {
        CSize original;
        CSize canvas;
        bool fixAspect;
        CSize expected;
    };
    for (const Case& c : std::vector<Case>{
             {{400, 100}, {300, 225}, true, {300, 75}},    // wider than the canvas: width fills
             {{100, 400}, {300, 225}, true, {56, 225}},    // taller: height fills, width cut down
             {{64, 32}, {300, 225}, true, {300, 150}},
             {{10, 10}, {300, 225}, true, {225, 225}},
             {{400, 100}, {300, 225}, false, {300, 225}},  // no lock: the canvas exactly
             {{0, 0}, {300, 225}, true, {300, 225}},       // a picture without a size
         }) {
        SCOPED_TRACE(std::to_string(c.original.width) + "x" + std::to_string(c.original.height));
        EXPECT_EQ(CImagePage::FitToCanvas(c.original, c.canvas, c.fixAspect), c.expected);
    }
}

class ImagePageTest : public SessionTest {
protected:
    // Both images show the same picture, so objects 0 and 2 share it and object 1 is the text.
    // History is cleared so the setup steps cannot be undone, and saved_ becomes the baseline for
    // every test.
    void SetUp() override {
        const std::string path = Picture("photo.jpg");
        ASSERT_TRUE(session_.AddImage(path).changed);
        ASSERT_TRUE(session_.AddText().changed);
        ASSERT_TRUE(session_.AddImage(path).changed);  // shares the first one's picture
        ASSERT_TRUE(session_.Select(0, 0));
        Image(0).m_quickEffectName = "Fly In";
        session_.History().Clear();
        saved_ = Saved();
        page_.Load(Image(0), session_.Project());
    }
    // Casting the reference throws std::bad_cast if the object is not a bitmap object, such as
    // index 1, the text.
    model::CVFBBitmapObject& Image(int index) {
        return dynamic_cast<model::CVFBBitmapObject&>(*session_.Project().GetScene(0)->GetObject(index));
    }
    // The library holds the export size for each m_charId, which an apply changes along with the
    // objects.
    const engine::CImageLibrary& Images() { return session_.Project().m_manager.GetImageLibrary(); }

    CImagePage page_;
    std::vector<uint8_t> saved_;
};

TEST_F(ImagePageTest, LoadShowsTheLibrarySizesWithOriginalSizeChosen) {
    // A page that has not loaded anything has no choice made.
    EXPECT_EQ(CImagePage{}.Choice(), CImagePage::kNoChoice);
    EXPECT_EQ(page_.OriginalWidth(), 64);
    EXPECT_EQ(page_.OriginalHeight(), 32);
    EXPECT_EQ(page_.NewWidthText(), "64");
    EXPECT_EQ(page_.NewHeightText(), "32");
    EXPECT_EQ(page_.Choice(), CImagePage::kOriginalSize);
    EXPECT_FALSE(page_.SizeEditsEnabled());
    EXPECT_FALSE(page_.ApplyEnabled());
    EXPECT_EQ(page_.quickEffectName, "Fly In");
    EXPECT_EQ(page_.CanvasWidth(), 300);
    EXPECT_EQ(page_.CanvasHeight(), 225);

    // After its own apply the page keeps the choice and the lock, with the applied size.
    ASSERT_FALSE(page_.SetFixAspect(true));
    page_.ChooseDefined();
    // With the lock on, width 32 gives height 32*32/64 = 16.
    page_.EditNewWidth("32");
    page_.Collect();
    ASSERT_TRUE(session_.ApplyImagePage(page_).changed);
    // Reload keeps the choice and lock that were applied, whereas Load resets the page to Original
    // Size.
    page_.Reload(Image(0), session_.Project());
    EXPECT_EQ(page_.Choice(), CImagePage::kDefined);
    EXPECT_TRUE(page_.FixAspect());
    EXPECT_EQ(page_.NewWidthText(), "32");
    EXPECT_EQ(page_.NewHeightText(), "16");
    EXPECT_FALSE(page_.ApplyEnabled());
    page_.Load(Image(0), session_.Project());
    EXPECT_EQ(page_.Choice(), CImagePage::kOriginalSize);
}

TEST_F(ImagePageTest, ChoicesAndTheLockSetTheNewSize) {
    EXPECT_TRUE(page_.ChooseFitToCanvas());
    EXPECT_EQ(page_.NewWidthText() + "x" + page_.NewHeightText(), "300x225");
    EXPECT_FALSE(page_.SizeEditsEnabled());
    // With the lock on, the fit becomes 300x150, the same as the 64x32 case of FitToCanvas.
    EXPECT_TRUE(page_.SetFixAspect(true)) << "the fit is made again and applied";
    EXPECT_EQ(page_.NewWidthText() + "x" + page_.NewHeightText(), "300x150");
    EXPECT_TRUE(page_.ApplyEnabled());

    EXPECT_TRUE(page_.ChooseOriginalSize());
    EXPECT_EQ(page_.NewWidthText() + "x" + page_.NewHeightText(), "64x32");

    page_.ChooseDefined();
    EXPECT_TRUE(page_.SizeEditsEnabled());
    // The lock is still on from earlier. Width 101 gives height 101*32/64 = 50.5, which is cut to
    // 50, and height 41 gives width 41*64/32 = 82.
    page_.EditNewWidth("101");
    EXPECT_EQ(page_.NewHeightText(), "50") << "101 / 2 cut to whole pixels";
    page_.EditNewHeight("41");
    EXPECT_EQ(page_.NewWidthText(), "82");
    page_.EditNewHeight("");
    EXPECT_EQ(page_.NewWidthText(), "82") << "an empty height leaves the width";

    // Toggling the lock either way with Defined chosen makes the height follow the width;
    // without the lock the sizes are independent.
    EXPECT_FALSE(page_.SetFixAspect(false));
    EXPECT_EQ(page_.NewHeightText(), "41");
    page_.EditNewWidth("7");
    EXPECT_EQ(page_.NewHeightText(), "41");
    EXPECT_FALSE(page_.SetFixAspect(true));
    EXPECT_EQ(page_.NewHeightText(), "3");
}

TEST_F(ImagePageTest, ApplyResizesEveryObjectOfThePictureAsOneStep) {
    page_.ChooseDefined();
    page_.EditNewWidth("120");
    page_.EditNewHeight("45");
    page_.quickEffectName = "Zoom In";
    page_.Collect();
    // ApplyEnabled is false after Collect, yet ApplyImagePage still applies the collected sizes.
    EXPECT_FALSE(page_.ApplyEnabled());

    const CCommandResult result = session_.ApplyImagePage(page_);
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.message);
    EXPECT_EQ(session_.UndoText(), "Undo Apply Image");
    // Objects 0 and 2 share the picture, so both are resized, and the library export size becomes
    // 120x45.
    for (int index : {0, 2}) {
        EXPECT_EQ(Image(index).m_imageWidth, 120);
        EXPECT_EQ(Image(index).m_imageHeight, 45);
    }
    EXPECT_EQ(Images().GetExportWidth(Image(0).m_charId), 120);
    EXPECT_EQ(Images().GetExportHeight(Image(0).m_charId), 45);
    // Only the selected object takes the page's quick effect name; object 2 does not get it.
    EXPECT_EQ(Image(0).m_quickEffectName, "Zoom In") << "not marked Customized";
    EXPECT_NE(Image(2).m_quickEffectName, "Zoom In");

    // Reselecting shows Original Size chosen with the library's target size.
    CImagePage again;
    // Choosing Fit to Canvas before Load shows that Load resets the choice. The new size comes
    // from the library's export size, while the original stays 64.
    again.ChooseFitToCanvas();
    again.Load(Image(2), session_.Project());
    EXPECT_EQ(again.Choice(), CImagePage::kOriginalSize);
    EXPECT_EQ(again.NewWidthText() + "x" + again.NewHeightText(), "120x45");
    EXPECT_EQ(again.OriginalWidth(), 64);

    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), saved_);
    // Undo restores the library export width as well as the objects.
    EXPECT_EQ(Images().GetExportWidth(Image(0).m_charId), 64);
    ASSERT_TRUE(session_.Redo());
    EXPECT_EQ(Image(2).m_imageWidth, 120);
    EXPECT_EQ(Images().GetExportHeight(Image(0).m_charId), 45);
}

TEST_F(ImagePageTest, RefusedSizesOrNoPictureSelectedChangeNothing) {
    page_.ChooseDefined();
    const std::string range = pagefield::RangeMessage(CImagePage::kMinSize, CImagePage::kMaxSize);
    struct Case {
        const char* width;
        const char* height;
        std::string message;
    };
    // An empty or non-numeric entry gets the whole-number message. 0 and -3 fall below the range
    // and 32768 lies above it. Each case is refused with no change, so nothing can be undone
    // afterwards.
    for (const Case& c : std::vector<Case>{{"", "32", pagefield::kWholeNumberMessage},
                                           {"64", "12px", pagefield::kWholeNumberMessage},
                                           {"0", "32", range},
                                           {"64", "-3", range},
                                           {"32768", "32", range}}) {
        SCOPED_TRACE(std::string(c.width) + "x" + c.height);
        page_.EditNewWidth(c.width);
        page_.EditNewHeight(c.height);
        const CCommandResult result = session_.ApplyImagePage(page_);
        EXPECT_FALSE(result.changed);
        ASSERT_TRUE(result.message);
        EXPECT_EQ(result.message->text, c.message);
    }
    EXPECT_FALSE(session_.CanUndo());

    page_.EditNewWidth("90");
    page_.EditNewHeight("45");
    // With the text selected, or with only the scene selected, there is no picture to resize, so
    // nothing changes.
    ASSERT_TRUE(session_.Select(0, 1));  // the text
    EXPECT_FALSE(session_.ApplyImagePage(page_).changed);
    ASSERT_TRUE(session_.Select(0));
    EXPECT_FALSE(session_.ApplyImagePage(page_).changed);
    EXPECT_EQ(Saved(), saved_);
}

}  // namespace
}  // namespace kino::editing::test
