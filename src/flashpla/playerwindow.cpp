/*
 * Builds the player window: a CStageView filling it, commands that are both context-menu items and
 * window-wide shortcuts, and a precise timer that asks CTickClock how many ticks are due. Start
 * must follow construction: it sizes the window, starts the player, sound, elapsed clock and
 * timer, then queues early requests. The movie's GetURLs are interpreted at once but carried out
 * by queued calls after the tick, at most kMaxRequestsPerTick per tick. zoom_ holds the chosen
 * zoom; ApplyZoom passes it to the view and the menu, using fit while full screen.
 */
#include "flashpla/playerwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "flashpla/stageview.h"
#include "platform/browser.h"
#include "player/player.h"

namespace kino::flashpla {

CPlayerWindow::CPlayerWindow(player::CPlayer& player, const QString& title, std::string baseFolder)
    : player_(player), baseFolder_(std::move(baseFolder)), clock_(player.FrameRate()) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the view cover the whole client area.
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is the view's Qt parent and so deletes it.
    view_ = new CStageView(player_, this);
    layout->addWidget(view_);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowMenu(at); });
    BuildActions();

    // The timer runs at twice the frame rate, so that a late event does not make a tick
    // wait for the next one; the clock decides when a tick is due.
    timer_.setTimerType(Qt::PreciseTimer);
    // The max keeps a very short interval from giving a 0 ms timer; an Interval() of 83.3 gives a
    // 42 ms timer.
    timer_.setInterval(std::max(1, static_cast<int>(std::lround(clock_.Interval() / 2))));
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });

    // Calls out of the movie arrive in the middle of a tick: what they do to the window
    // waits until the tick is over.
    player_.onGetUrl = [this](const std::string& url, const std::string& target) {
        // Requests beyond the limit within one tick are dropped without a message.
        if (requestsThisTick_ >= kMaxRequestsPerTick) return;
        ++requestsThisTick_;
        const UrlRequest request = InterpretGetUrl(url, target, baseFolder_);
        // The request is captured by value, so the queued call still has it after this callback
        // returns.
        QMetaObject::invokeMethod(this, [this, request] { Request(request); }, Qt::QueuedConnection);
    };
}

CPlayerWindow::~CPlayerWindow() {
    // The callback captures this, so it is cleared before the window is gone.
    player_.onGetUrl = nullptr;
    sound_.Stop();
}

QAction* CPlayerWindow::AddAction(const QString& text, const QList<QKeySequence>& keys,
                                  void (CPlayerWindow::*slot)()) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    // The pointer to a member function lets one helper wire every command.
    connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    // Added to the window, the keys work while no menu is open.
    addAction(action);
    return action;
}

void CPlayerWindow::BuildActions() {
    menu_ = new QMenu(this);
    playAction_ = AddAction(tr("&Play"), {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space},
                            &CPlayerWindow::TogglePlay);
    playAction_->setCheckable(true);
    menu_->addAction(playAction_);
    menu_->addAction(AddAction(tr("&Stop"), {QKeySequence(Qt::CTRL | Qt::Key_Period)},
                               &CPlayerWindow::StopPlaying));
    menu_->addAction(AddAction(tr("&Rewind"), {Qt::Key_Home}, &CPlayerWindow::Rewind));
    menu_->addSeparator();

    QMenu* zoomMenu = menu_->addMenu(tr("&Zoom"));
    auto* group = new QActionGroup(this);
    // The loop runs kSteps.size() + 1 times; the last pass makes the fit entry, matching
    // zoomActions_'s extra slot.
    for (size_t i = 0; i <= CZoom::kSteps.size(); ++i) {
        const int percent = i < CZoom::kSteps.size() ? CZoom::kSteps[i] : CZoom::kFit;
        auto* action = new QAction(percent == CZoom::kFit ? tr("&Fit to Window") : QString("%1 %").arg(percent), this);
        action->setCheckable(true);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, percent] { SetZoom(percent); });
        zoomMenu->addAction(action);
        // Kept so that ApplyZoom can check the entry of the current zoom.
        zoomActions_[i] = action;
    }
    zoomMenu->addSeparator();
    zoomMenu->addAction(AddAction(tr("Zoom &In"),
                                  {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                                  &CPlayerWindow::ZoomIn));
    zoomMenu->addAction(AddAction(tr("Zoom &Out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                                  &CPlayerWindow::ZoomOut));

    fullScreenAction_ = AddAction(tr("F&ull Screen"), {Qt::Key_F11}, &CPlayerWindow::ToggleFullScreen);
    fullScreenAction_->setCheckable(true);
    menu_->addAction(fullScreenAction_);
    // Not put in the menu: only its key works, through the window.
    AddAction(tr("Leave Full Screen"), {Qt::Key_Escape}, &CPlayerWindow::LeaveFullScreen);
    menu_->addSeparator();
    menu_->addAction(AddAction(tr("&Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}, &CPlayerWindow::Quit));
}

void CPlayerWindow::Start(const std::vector<UrlRequest>& early) {
    // With no screen, a square of kMaxSide on each side stands in as the room.
    const QSize room = screen() != nullptr ? screen()->availableGeometry().size()
                                           : QSize(CZoom::kMaxSide, CZoom::kMaxSide);
    zoom_ = CZoom::Initial(player_.StageWidth(), player_.StageHeight(), room);
    // A fit zoom sizes the window as if at 100 %, then bounds it to the room; ApplyZoom(false)
    // leaves that size alone.
    resize(CZoom::ClientSize(player_.StageWidth(), player_.StageHeight(),
                             zoom_.IsFit() ? 100 : zoom_.Percent())
               .boundedTo(room));
    ApplyZoom(false);
    show();
    player_.Play();
    playAction_->setChecked(true);
    sound_.Start(player_.Mixer());
    // The elapsed clock starts just before the tick clock restarts from it, so the first tick is
    // counted from here.
    elapsed_.start();
    clock_.Restart(elapsed_.elapsed());
    timer_.start();
    // Queued, so the early requests run in order once the event loop is running.
    for (const UrlRequest& request : early)
        QMetaObject::invokeMethod(this, [this, request] { Request(request); }, Qt::QueuedConnection);
}

void CPlayerWindow::Tick() {
    // After a late timer event more than one tick may be due; each tick resets the request count
    // before Advance.
    const int due = clock_.TicksDue(elapsed_.elapsed());
    for (int i = 0; i < due; ++i) {
        requestsThisTick_ = 0;
        player_.Advance();
    }
    // Nothing advanced, so there is nothing to repaint.
    if (due == 0) return;
    // The movie can stop itself while advancing, so the Play check is read back from the player.
    playAction_->setChecked(player_.IsPlaying());
    view_->UpdateCursor();
    view_->update();
}

void CPlayerWindow::TogglePlay() {
    if (player_.IsPlaying())
        player_.Stop();
    else
        player_.Play();
    playAction_->setChecked(player_.IsPlaying());
}

void CPlayerWindow::StopPlaying() {
    player_.Stop();
    playAction_->setChecked(false);
}

void CPlayerWindow::Rewind() {
    player_.GotoFrame(0);
    player_.Play();
    playAction_->setChecked(true);
    view_->update();
}

void CPlayerWindow::SetZoom(int percent) {
    zoom_.Set(percent);
    ApplyZoom(true);
}

void CPlayerWindow::ZoomIn() {
    // ZoomIn receives the percent the view shows now, which for fit depends on the view's size.
    zoom_.ZoomIn(view_->Zoom().ShownPercent(view_->size(), player_.StageWidth(), player_.StageHeight()));
    ApplyZoom(true);
}

void CPlayerWindow::ZoomOut() {
    zoom_.ZoomOut(view_->Zoom().ShownPercent(view_->size(), player_.StageWidth(), player_.StageHeight()));
    ApplyZoom(true);
}

void CPlayerWindow::ApplyZoom(bool resizeWindow) {
    CZoom shown = zoom_;
    // Full screen shows fit, but zoom_ keeps the chosen percent, so leaving full screen restores
    // it; the menu checks follow zoom_.
    if (isFullScreen()) shown.Set(CZoom::kFit);
    view_->SetZoom(shown);
    for (size_t i = 0; i < zoomActions_.size(); ++i) {
        const int percent = i < CZoom::kSteps.size() ? CZoom::kSteps[i] : CZoom::kFit;
        zoomActions_[i]->setChecked(percent == zoom_.Percent());
    }
    // Fit, full screen and a maximized window keep their size; only a fixed percent resizes the
    // window.
    if (resizeWindow && !zoom_.IsFit() && !isFullScreen() && !isMaximized())
        resize(CZoom::ClientSize(player_.StageWidth(), player_.StageHeight(), zoom_.Percent()));
}

void CPlayerWindow::ToggleFullScreen() { SetFullScreen(!isFullScreen()); }

void CPlayerWindow::LeaveFullScreen() {
    if (isFullScreen()) SetFullScreen(false);
}

void CPlayerWindow::SetFullScreen(bool on) {
    // Nothing happens when already in the asked state, so Escape outside full screen does nothing.
    if (on == isFullScreen()) return;
    if (on)
        showFullScreen();
    else
        showNormal();
    fullScreenAction_->setChecked(on);
    // Leaving full screen resizes to the chosen zoom; entering does not.
    ApplyZoom(!on);
}

void CPlayerWindow::Request(const UrlRequest& request) {
    switch (request.kind) {
        case UrlRequest::Kind::OpenBrowser:
            platform::OpenInBrowser(request.address);
            break;
        case UrlRequest::Kind::Quit:
            Quit();
            break;
        case UrlRequest::Kind::FullScreen:
            SetFullScreen(request.on);
            break;
        // Ignore needs no action.
        case UrlRequest::Kind::Ignore:
            break;
    }
}

void CPlayerWindow::Quit() { close(); }

void CPlayerWindow::ShowMenu(const QPoint& at) { menu_->popup(mapToGlobal(at)); }

}  // namespace kino::flashpla
