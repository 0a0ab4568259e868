#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "flashpla/soundoutput.h"
#include "flashpla/tickclock.h"
#include "flashpla/urlrequest.h"
#include "flashpla/zoom.h"

class QAction;
class QMenu;

namespace kino::player {
class CPlayer;
}

namespace kino::flashpla {

class CStageView;

// FlashPla's window: the stage sized to the movie, the movie played at its frame rate
// with its sound, and the commands of the context menu and their keys: play and stop,
// rewind, zoom, full screen and quit.
class CPlayerWindow : public QWidget {
public:
    // player holds the loaded movie and outlives the window; links without a scheme are
    // files in baseFolder.
    CPlayerWindow(player::CPlayer& player, const QString& title, std::string baseFolder);
    ~CPlayerWindow() override;

    // Shows the window at the movie's size and starts playing; then carries out what the
    // movie asked for while it was loading (its first frame's GetURLs), in order.
    void Start(const std::vector<UrlRequest>& early = {});

private:
    void BuildActions();
    QAction* AddAction(const QString& text, const QList<QKeySequence>& keys,
                       void (CPlayerWindow::*slot)());

    void TogglePlay();
    void StopPlaying();
    void Rewind();
    void SetZoom(int percent);
    void ZoomIn();
    void ZoomOut();
    void ToggleFullScreen();
    void LeaveFullScreen();
    void SetFullScreen(bool on);
    void Quit();
    void Tick();
    void Request(const UrlRequest& request);

    // The view's zoom and the window's size follow the chosen zoom: full screen always
    // fits the stage to the screen.
    void ApplyZoom(bool resizeWindow);
    void ShowMenu(const QPoint& at);

    player::CPlayer& player_;
    std::string baseFolder_;
    CStageView* view_ = nullptr;
    CZoom zoom_;
    CTickClock clock_;
    QElapsedTimer elapsed_;
    QTimer timer_;
    CSoundOutput sound_;
    QMenu* menu_ = nullptr;
    QAction* playAction_ = nullptr;
    // 25 %, 50 %, 100 %, 200 % and fit to window, in the order of CZoom::kSteps.
    std::array<QAction*, CZoom::kSteps.size() + 1> zoomActions_{};
    QAction* fullScreenAction_ = nullptr;
    int requestsThisTick_ = 0;  // GetURLs taken since the last tick began
};

}  // namespace kino::flashpla
