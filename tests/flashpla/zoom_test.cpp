// The window's zoom: client sizes, the steps of zooming in and out, the zoom handed to the
// renderer, and where a window point lies on the stage.

#include <gtest/gtest.h>

#include "flashpla/stagepoint.h"
#include "flashpla/zoom.h"
#include "player/stagefit.h"

namespace kino::flashpla {
namespace {

TEST(Zoom, ClientSizeIsTheStageAtThePercentWithinBounds) {
    struct Case {
        int width, height, percent;
        QSize size;
    };
    const std::vector<Case> cases = {
        {550, 400, 100, {550, 400}},
        {550, 400, 25, {138, 100}},
        {550, 400, 50, {275, 200}},
        {550, 400, 200, {1100, 800}},
        {550, 400, CZoom::kFit, {550, 400}},
        {3000, 1000, 200, {4096, 1365}},  // scaled down alike in both directions
        {20000, 20000, 100, {4096, 4096}},
        {1, 1, 25, {1, 1}},
        {0, 0, 100, {1, 1}},
        {-5, 300, 100, {1, 300}},
        {1000000, 1, 100, {4096, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at " << c.percent);
        EXPECT_EQ(CZoom::ClientSize(c.width, c.height, c.percent), c.size);
    }
}

TEST(Zoom, AWindowOpensAtFullSizeUnlessTheStageDoesNotFit) {
    EXPECT_EQ(CZoom::Initial(550, 400, {1024, 768}).Percent(), 100);
    EXPECT_TRUE(CZoom::Initial(1280, 400, {1024, 768}).IsFit());
    EXPECT_TRUE(CZoom::Initial(5000, 5000, {8192, 8192}).IsFit());  // past the bound
    EXPECT_EQ(CZoom::Initial(4096, 4096, {4096, 4096}).Percent(), 100);
}

TEST(Zoom, StepsInAndOutFromTheScaleShownNow) {
    CZoom zoom;
    zoom.ZoomIn(0);
    EXPECT_EQ(zoom.Percent(), 200);
    zoom.ZoomIn(0);
    EXPECT_EQ(zoom.Percent(), 200);  // no step beyond the last
    for (const int expected : {100, 50, 25, 25}) {
        zoom.ZoomOut(0);
        EXPECT_EQ(zoom.Percent(), expected);
    }

    // From "fit to window", the steps go on from the scale the window shows; a scale
    // within half a percent of a step counts as that step.
    struct Case {
        double shown;
        bool in;
        int percent;
    };
    const std::vector<Case> fromFit = {
        {80, true, 100},   {80, false, 50},  {100, true, 200}, {100, false, 50},
        {100.3, false, 50}, {99.8, true, 200}, {300, false, 200}, {10, true, 25},
        {300, true, CZoom::kFit}, {10, false, CZoom::kFit},
    };
    for (const Case& c : fromFit) {
        SCOPED_TRACE(::testing::Message() << (c.in ? "in from " : "out from ") << c.shown);
        CZoom fit;
        fit.Set(CZoom::kFit);
        if (c.in)
            fit.ZoomIn(c.shown);
        else
            fit.ZoomOut(c.shown);
        EXPECT_EQ(fit.Percent(), c.percent);
    }
}

TEST(Zoom, OnlyTheStepsAndFitCanBeChosen) {
    CZoom zoom;
    for (const int percent : {33, -25, 400, 1}) {
        zoom.Set(percent);
        EXPECT_EQ(zoom.Percent(), 100);
    }
    zoom.Set(25);
    EXPECT_EQ(zoom.Percent(), 25);
    zoom.Set(CZoom::kFit);
    EXPECT_TRUE(zoom.IsFit());
}

// The renderer fits the stage into the window and scales by the zoom it is given: a
// fixed step must come out at exactly its scale whatever the window's shape.
TEST(Zoom, TheRendererDrawsTheStageAtTheChosenScale) {
    struct Case {
        int percent;
        QSize window;
        double shown;
    };
    const std::vector<Case> cases = {
        {100, {550, 400}, 100}, {200, {550, 400}, 200}, {50, {1000, 1000}, 50},
        {25, {100, 900}, 25},   {CZoom::kFit, {1100, 400}, 100}, {CZoom::kFit, {1100, 1600}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << " % in " << c.window.width() << " x "
                                          << c.window.height());
        CZoom zoom;
        zoom.Set(c.percent);
        const double renderZoom = zoom.RenderZoom(c.window, 550, 400);
        const player::StageFit fit =
            player::FitStage(550, 400, c.window.width(), c.window.height(), renderZoom);
        EXPECT_NEAR(fit.scale * 20 * 100, c.shown, 1e-9);
        EXPECT_NEAR(zoom.ShownPercent(c.window, 550, 400), c.shown, 1e-9);
    }
}

TEST(StagePoint, AWindowPointMapsBackToTheStagePixelDrawnThere) {
    // A 550 x 400 stage at 200 % in a 1000 x 1000 window: its centre stays in the centre.
    CZoom zoom;
    zoom.Set(200);
    const QSize window(1000, 1000);
    const player::StageFit fit = player::FitStage(550, 400, 1000, 1000, zoom.RenderZoom(window, 550, 400));
    EXPECT_EQ(WindowToStage(fit, {500, 500}), QPointF(275, 200));
    EXPECT_EQ(WindowToStage(fit, {500 + 2 * 10, 500 - 2 * 30}), QPointF(285, 170));
    // Outside the stage the point lies outside too.
    EXPECT_LT(WindowToStage(fit, {500, 50}).y(), 0);

    const QPointF nowhere = WindowToStage(player::StageFit{}, {10, 10});
    EXPECT_LT(nowhere.x(), -1e6);
    EXPECT_LT(nowhere.y(), -1e6);
}

}  // namespace
}  // namespace kino::flashpla
