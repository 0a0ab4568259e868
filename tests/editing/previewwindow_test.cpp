// The preview window's arithmetic: the time read-out and slider range, the zoom, the
// layout for a size change, keeping the aspect while a border is dragged, and where a
// new window goes beside the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editing/previewclock.h"
#include "editing/previewgeometry.h"
#include "editing/previewplacement.h"
#include "editing/previewtitle.h"
#include "editing/previewzoom.h"

namespace kino::editing::test {
namespace {

TEST(PreviewClockTest, TheReadOutShowsWholeSecondsOfTheFramesPlayed) {
    struct Case {
        int frame;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "00:00"},   {10, "00:00"},  {11, "00:01"},  {22, "00:01"},
        {23, "00:02"},  {718, "00:59"}, {719, "01:00"}, {731, "01:01"},
        {71999, "100:00"},  // minutes are not cut to two digits
        {-1, "00:00"},      // a player that reports no frame yet
    };
    // The cases fit whole seconds of frame + 1 frames at 12 a second. Frame 10 gives 11 / 12 = 0,
    // 11 gives 12 / 12 = 1, 22 gives 23 / 12 = 1, and 719 gives 720 / 12 = 60, shown as 01:00. A
    // frame of -1 gives 0.
    for (const Case& c : cases) EXPECT_EQ(PreviewTimeText(c.frame), c.text) << "frame " << c.frame;
}

TEST(PreviewClockTest, TheSliderEndsAtTheLastFrame) {
    struct Case {
        const char* path;
        int totalFrames;
        int maximum;
    };
    const std::vector<Case> cases = {
        {"/tmp/emhA1.swf", 60, 59},
        {"/tmp/emhA1.swf", 1, 0},  // a one-frame movie
        {"/tmp/emhA1.swf", 0, 0},  // a player that loaded nothing
        {"", 60, 0},               // no movie file
    };
    // The maximum is the frame count minus one, never below 0. It is 0 whenever the path is empty,
    // whatever the frame count.
    for (const Case& c : cases)
        EXPECT_EQ(PreviewSliderMaximum(c.path, c.totalFrames), c.maximum)
            << "'" << c.path << "' with " << c.totalFrames << " frames";
}

TEST(PreviewZoomTest, EachEntryStandsForItsPercentage) {
    const std::vector<double> factors = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0};
    ASSERT_EQ(kPreviewZoomEntries.size(), factors.size());
    // Each entry's factor is its percentage divided by 100, so 25 gives 0.25 and 150 gives 1.5.
    for (size_t i = 0; i < factors.size(); ++i)
        EXPECT_DOUBLE_EQ(PreviewZoomFactor(kPreviewZoomEntries[i]), factors[i]) << kPreviewZoomEntries[i];
    EXPECT_DOUBLE_EQ(PreviewZoomFactor(kPreviewInitialZoom), 1.0);

    // Only the number before the percent sign counts.
    EXPECT_DOUBLE_EQ(PreviewZoomFactor("80% of the canvas"), 0.8);
    // Without a percent sign the whole number counts, so 120 gives 1.2. With no digits before the
    // sign, or no text at all, the factor is 0.
    EXPECT_DOUBLE_EQ(PreviewZoomFactor("120"), 1.2);
    EXPECT_DOUBLE_EQ(PreviewZoomFactor("%"), 0.0);
    EXPECT_DOUBLE_EQ(PreviewZoomFactor(""), 0.0);
}

TEST(PreviewGeometryTest, AWindowStartsWithTheMovieAboveTheBarAndAZoomAsksForTheScaledMovie) {
    const CPreviewGeometry geometry(400, 300);
    // The creation size adds 35 pixels below the movie: 300 + 35 = 335. ZoomWindowSize adds 55:
    // 2.0 gives 600 + 55 = 655, and 0.25 gives 75 + 55 = 130.
    EXPECT_EQ(geometry.CreationClientSize(), (CSize{400, 335}));

    EXPECT_EQ(geometry.ZoomWindowSize(2.0), (CSize{800, 655}));
    EXPECT_EQ(geometry.ZoomWindowSize(0.25), (CSize{100, 130}));  // the layout widens it to 300
    // Scaled lengths are truncated: 333 x 0.75 = 249.75.
    EXPECT_EQ(CPreviewGeometry(333, 333).ZoomWindowSize(0.75), (CSize{249, 304}));
}

TEST(PreviewGeometryTest, TheLayoutSizesTheWindowAndCentresTheZoomedPlayer) {
    struct Case {
        const char* what;
        CSize movie;
        double factor;
        CSize frame;
        CSize window;
        CRect player;
    };
    // Layout adds 75 to the scaled height and keeps the window at least 300 wide. The player
    // starts 20 pixels down and is centred across the client width. At 25%, 100 wide in 300 starts
    // at (300 - 100) / 2 = 100. With a 10-pixel frame, 200 wide starts at (290 - 200) / 2 = 45.
    const std::vector<Case> cases = {
        {"canvas at 100%", {400, 300}, 1.0, {0, 0}, {400, 375}, {0, 20, 400, 320}},
        {"narrow canvas keeps 300 pixels", {200, 150}, 1.0, {0, 0}, {300, 225}, {50, 20, 250, 170}},
        {"200% doubles the player", {400, 300}, 2.0, {0, 0}, {800, 675}, {0, 20, 800, 620}},
        {"25% shrinks it", {400, 300}, 0.25, {0, 0}, {300, 150}, {100, 20, 200, 95}},
        {"centred in the client area", {200, 150}, 1.0, {10, 40}, {300, 225}, {45, 20, 245, 170}},
    };
    const CPreviewBar bar{};
    for (const Case& c : cases) {
        const CPreviewLayout layout = CPreviewGeometry(c.movie.width, c.movie.height).Layout(c.factor, c.frame, bar);
        EXPECT_EQ(layout.window, c.window) << c.what;
        EXPECT_EQ(layout.player, c.player) << c.what;
    }
}

class PreviewBarTest : public ::testing::Test {
protected:
    // In order, the sizes are close 60 by 23; rewind, stop and play 24 by 24 each; the time
    // caption 30 by 16; and the time 40 by 16. The last value, 20, is the slider height.
    const CPreviewBar bar_{{60, 23}, {24, 24}, {24, 24}, {24, 24}, {30, 16}, {40, 16}, 20};
};

TEST_F(PreviewBarTest, TheBarRunsFromCloseToTheSliderOnOneLine) {
    const CPreviewLayout layout = CPreviewGeometry(400, 300).Layout(1.0, {0, 0}, bar_);
    // 27 pixels above the bottom of a 375-pixel client area; 14 pixels between controls.
    EXPECT_EQ(layout.close, (CRect{7, 348, 67, 371}));
    // Starting from the close button at x 7, each control follows the previous one's right edge:
    // 67 + 14 = 81 for rewind, and so on until the time ends at 279. The slider is 20 high, so it
    // ends at 368.
    EXPECT_EQ(layout.rewind, (CRect{81, 348, 105, 372}));
    EXPECT_EQ(layout.stop, (CRect{119, 348, 143, 372}));
    EXPECT_EQ(layout.play, (CRect{157, 348, 181, 372}));
    EXPECT_EQ(layout.timeCaption, (CRect{195, 348, 225, 364}));
    EXPECT_EQ(layout.time, (CRect{239, 348, 279, 364}));
    EXPECT_EQ(layout.slider, (CRect{293, 348, 400, 368}));
}

TEST_F(PreviewBarTest, ASliderUnder100PixelsGetsALineOfItsOwnAboveTheButtons) {
    // The controls before the slider end at 279; the slider would start at 293.
    struct Case {
        const char* what;
        CSize movie;
        double factor;
        CSize frame;
        CSize window;
        CRect player;
        CRect slider;
        int buttonTop;
    };
    // A slider on its own line spans the client width and adds 20 to the window height. At 300
    // wide only 300 - 293 = 7 pixels are left, so the window grows from 275 to 295. The buttons
    // sit at 295 - 27 = 268, with the slider 20 above them.
    const std::vector<Case> cases = {
        {"300 wide at 100%: 7 pixels left", {300, 200}, 1.0, {0, 0}, {300, 295}, {0, 20, 300, 220},
         {0, 248, 300, 268}, 268},
        {"400 wide at 100%: 107 pixels", {400, 300}, 1.0, {0, 0}, {400, 375}, {0, 20, 400, 320},
         {293, 348, 400, 368}, 348},
        {"550 wide at 100%", {550, 400}, 1.0, {0, 0}, {550, 475}, {0, 20, 550, 420},
         {293, 448, 550, 468}, 448},
        {"550 wide at 25% keeps 300", {550, 400}, 0.25, {0, 0}, {300, 195}, {81, 20, 218, 120},
         {0, 148, 300, 168}, 168},
        {"exactly 100 pixels stay on the line", {400, 300}, 1.0, {7, 30}, {400, 375},
         {-3, 20, 397, 320}, {293, 318, 393, 338}, 318},
        {"99 pixels do not", {400, 300}, 1.0, {8, 30}, {400, 395}, {-4, 20, 396, 320},
         {0, 318, 392, 338}, 338},
        {"200% with a frame", {400, 300}, 2.0, {8, 30}, {800, 675}, {-4, 20, 796, 620},
         {293, 618, 792, 638}, 618},
        {"a frame wider than the window", {100, 100}, 1.0, {320, 0}, {300, 195}, {-60, 20, 40, 120},
         {0, 148, 0, 168}, 168},
    };
    // The frame width narrows the client. A 7-pixel frame leaves 393, a 100-pixel slider that
    // stays on the line, while an 8-pixel frame leaves 99 and moves the slider to its own line.
    // The frame height raises the buttons: 375 - 30 - 27 = 318. The player's left edge, (393 -
    // 400) / 2, is truncated to -3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPreviewLayout layout =
            CPreviewGeometry(c.movie.width, c.movie.height).Layout(c.factor, c.frame, bar_);
        EXPECT_EQ(layout.window, c.window);
        EXPECT_EQ(layout.player, c.player);
        EXPECT_EQ(layout.slider, c.slider);
        // The buttons keep their places along the line, 27 pixels above the bottom.
        EXPECT_EQ(layout.close, CRect::At({7, c.buttonTop}, {60, 23}));
        EXPECT_EQ(layout.time, CRect::At({239, c.buttonTop}, {40, 16}));
        // The row of the scene caption and the zoom between the player and the bar keeps
        // its height either way (less what the frame takes of the window).
        EXPECT_EQ(layout.barTop, std::min(c.slider.top, c.buttonTop));
        // In the 300-wide case the slider line starts at 248, which is 28 below the player's
        // bottom at 220.
        EXPECT_EQ(layout.barTop - layout.player.bottom, 28 - c.frame.height);
    }
}

TEST(PreviewGeometryTest, DraggingABorderKeepsTheAspectWithRoomForTheBar) {
    // Ratio 400 / (300 + 55).
    const CPreviewGeometry geometry(400, 300);
    const CRect current{100, 100, 500, 455};
    struct Case {
        const char* what;
        SizingEdge edge;
        CRect proposed;
        CRect result;
    };
    // The right edge pulled out to 571 wide gives 571 x 355 / 400 = 506.7, truncated to 506, so
    // the bottom becomes 606. The bottom edge at 710 tall gives 710 x 400 / 355 = 800 wide. The
    // top-left corner at 610 tall gives 687 wide, so the left edge becomes 500 - 687 = -187.
    const std::vector<Case> cases = {
        {"width under 300 refused", SizingEdge::Right, {100, 100, 399, 455}, current},
        {"width under 300 refused at a corner", SizingEdge::BottomLeft, {201, 100, 500, 900}, current},
        {"right edge sets the height", SizingEdge::Right, {100, 100, 671, 455}, {100, 100, 671, 606}},
        {"left edge sets the height", SizingEdge::Left, {-71, 100, 500, 455}, {-71, 100, 500, 606}},
        {"bottom edge sets the width", SizingEdge::Bottom, {100, 100, 500, 810}, {100, 100, 900, 810}},
        {"top edge sets the width", SizingEdge::Top, {100, -255, 500, 455}, {100, -255, 900, 455}},
        {"a corner sets the width from the height", SizingEdge::BottomRight, {100, 100, 620, 700},
         {100, 100, 776, 700}},
        {"the held corner moves", SizingEdge::TopLeft, {80, -155, 500, 455}, {-187, -155, 500, 455}},
        {"exactly 300 wide is not applied", SizingEdge::Right, {100, 100, 400, 455}, {100, 100, 400, 455}},
        {"a result of 300 or less is not applied", SizingEdge::Bottom, {100, 100, 500, 300},
         {100, 100, 500, 300}},
    };
    // A proposed width below 300 returns the current rectangle. A width of exactly 300, or a
    // computed result of 300 or less, returns the proposal unchanged; for example, the bottom edge
    // at 200 tall would need only 225 wide.
    for (const Case& c : cases) EXPECT_EQ(geometry.Drag(current, c.proposed, c.edge), c.result) << c.what;
}

TEST(PreviewGeometryTest, DraggingWithoutACanvasTakesTheProposal) {
    const CRect proposed{0, 0, 640, 480};
    // A zero width, or a height that comes to zero once 55 is added, leaves no ratio to keep, so
    // the proposal comes back as it was.
    EXPECT_EQ(CPreviewGeometry(0, 300).Drag({0, 0, 400, 400}, proposed, SizingEdge::Right), proposed);
    EXPECT_EQ(CPreviewGeometry(400, -55).Drag({0, 0, 400, 400}, proposed, SizingEdge::Bottom), proposed);
}

TEST(PreviewPlacementTest, ANewWindowGoesBesideTheMainWindowAndStaysOnTheDesktop) {
    const CRect desktop{0, 0, 1920, 1080};
    const CPoint created{300, 200};
    const CSize preview{400, 355};
    struct Case {
        const char* what;
        CRect mainWindow;
        CSize preview;
        CPoint placed;
    };
    // On a 1920 by 1080 desktop, the 400 by 355 preview takes the main window's right edge and
    // top. If that would cross the desktop's right edge, it moves back to 1920 - 400 = 1520. If
    // the main window itself reaches past the right edge, the preview takes the main window's
    // top-left corner.
    const std::vector<Case> cases = {
        {"right of the main window", {100, 50, 900, 700}, preview, {900, 50}},
        {"right edge on the desktop's: moved back onto it", {1000, 60, 1920, 700}, preview, {1520, 60}},
        {"just fits beside", {100, 60, 1520, 700}, preview, {1520, 60}},
        {"beyond the right edge: its left corner", {1200, 70, 2000, 700}, preview, {1200, 70}},
        {"covering the desktop: where created", {0, 0, 2000, 1000}, preview, created},
        {"beyond both edges: where created", {-10, 0, 1930, 1000}, preview, created},
        {"low on the desktop: moved up", {100, 900, 900, 1000}, preview, {900, 725}},
        {"larger than the desktop: top-left on it", {100, 50, 900, 700}, {2500, 1500}, {0, 0}},
    };
    // If the main window covers the desktop's width, the created position is kept. A window placed
    // too low moves up to 1080 - 355 = 725, and one larger than the desktop goes to the desktop's
    // top left.
    for (const Case& c : cases)
        EXPECT_EQ(PreviewPlacement(c.mainWindow, desktop, created, c.preview), c.placed) << c.what;
}

TEST(PreviewTitleTest, TheTitleNamesWhatIsPreviewed) {
    EXPECT_EQ(PreviewTitle(PreviewKind::Movie), "Kinorama Preview - Previewing Movie");
    EXPECT_EQ(PreviewTitle(PreviewKind::Scene), "Kinorama Preview - Previewing Scene");
}

}  // namespace
}  // namespace kino::editing::test
