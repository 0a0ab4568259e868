// The stage view between Qt and the player: what it paints at a zoom, and the mouse handed
// to the player in stage pixels, with the hand cursor over buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "flashpla/stageview.h"
#include "playermovies.h"
#include "swf/action.h"

namespace kino::flashpla {
namespace {

using namespace kino::player::test;

// Widgets need an application; the tests draw off screen. It lives until the process
// ends: Qt must not be torn down by the destructors of statics.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "flashpla_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

void Send(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

class StageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        // A white 100 x 80 stage with a red button of 20 x 20 pixels at (10, 10) that opens
        // a page when released.
        auto movie = NewMovie(100, 80);
        movie->m_shapes.push_back(RectShape(1, 0, 0, 400, 400, Solid(230, 0, 0)));
        auto button = std::make_unique<swf::CDefineButton>();
        button->m_id = 2;
        button->m_version = 2;
        button->m_records.push_back(std::make_unique<swf::CButtonRecord>(1, 1, true, true, true, true));
        swf::ActionList open;
        open.push_back(std::make_unique<swf::CActionGetUrl>("http://example.com/", "_blank"));
        button->m_conditions.push_back(std::make_unique<swf::CActionCondition>(int16_t{0x08}, std::move(open)));
        movie->m_buttons.push_back(std::move(button));
        Place(AddFrame(*movie), 2, 1, Translate(200, 200));
        Load(player_, *movie);
        player_.onGetUrl = [this](const std::string& url, const std::string&) { urls_.push_back(url); };
    }

    player::CPlayer player_;
    std::vector<std::string> urls_;
};

TEST_F(StageViewTest, PaintsTheStageAtTheZoomCentredInBlack) {
    CStageView view(player_, nullptr);
    view.resize(300, 160);
    CZoom zoom;
    zoom.Set(200);
    view.SetZoom(zoom);
    // At 200 % the stage is 200 x 160, from x = 50.
    const QImage image = view.grab().toImage();
    EXPECT_EQ(Rgb(image, 90, 40), (std::vector<int>{230, 0, 0}));
    EXPECT_EQ(Rgb(image, 200, 120), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(Rgb(image, 40, 80), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Rgb(image, 260, 80), (std::vector<int>{0, 0, 0}));

    zoom.Set(CZoom::kFit);  // the stage fills the width: 300 x 240, from y = 40
    view.SetZoom(zoom);
    view.resize(300, 320);
    const QImage fitted = view.grab().toImage();
    EXPECT_EQ(Rgb(fitted, 60, 100), (std::vector<int>{230, 0, 0}));
    EXPECT_EQ(Rgb(fitted, 150, 20), (std::vector<int>{0, 0, 0}));
}

TEST_F(StageViewTest, TheMouseReachesThePlayerInStagePixels) {
    // At 200 % in a 400 x 240 window the stage is 200 x 160 from (100, 40); fitted, it
    // would be 300 x 240 from (50, 0).
    CStageView view(player_, nullptr);
    view.resize(400, 240);
    CZoom zoom;
    zoom.Set(200);
    view.SetZoom(zoom);

    // Window (158, 98) is stage (29, 29), just inside the button (fitted, it would be
    // outside); window (110, 50) is stage (5, 5), outside it.
    const QPointF inside(158, 98);
    Send(view, QEvent::MouseMove, {110, 50});
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    Send(view, QEvent::MouseMove, inside);
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);

    // The right button is the window's menu, not the movie's.
    Send(view, QEvent::MouseButtonPress, inside, Qt::RightButton);
    Send(view, QEvent::MouseButtonRelease, inside, Qt::RightButton);
    EXPECT_TRUE(urls_.empty());
    Send(view, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, inside, Qt::LeftButton);
    EXPECT_EQ(urls_, std::vector<std::string>{"http://example.com/"});

    // Leaving the window leaves the button.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_FALSE(player_.OverButton());
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace kino::flashpla
