#include "preview/moviestage.h"

#include <QDir>
#include <algorithm>
#include <cmath>

#include "flashpla/stageview.h"
#include "flashpla/urlrequest.h"
#include "flashpla/zoom.h"
#include "platform/browser.h"

namespace kino::preview {

CMovieStage::CMovieStage(QWidget* parent) : QWidget(parent) {
    view_ = new flashpla::CStageView(player_, this);
    // The widget is sized to the stage at the chosen zoom: the stage fills it.
    flashpla::CZoom fit;
    fit.Set(flashpla::CZoom::kFit);
    view_->SetZoom(fit);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    player_.onGetUrl = [this](const std::string& url, const std::string& target) {
        OpenLink(url, target);
    };
}

CMovieStage::~CMovieStage() {
    player_.onGetUrl = nullptr;
    sound_.Stop();
}

QWidget* CMovieStage::View() const { return view_; }

void CMovieStage::resizeEvent(QResizeEvent*) { view_->setGeometry(rect()); }

bool CMovieStage::Load(const std::string& path) {
    Unload();
    if (!player_.LoadFile(path)) {
        view_->update();
        return false;
    }
    clock_ = flashpla::CTickClock(player_.FrameRate());
    // Ticks are looked at twice a frame, so that a late timer event does not make a frame
    // wait for the next one; the clock decides when one is due.
    timer_.setInterval(std::max(1, static_cast<int>(std::lround(clock_.Interval() / 2))));
    player_.Stop();
    elapsed_.start();
    clock_.Restart(elapsed_.elapsed());
    timer_.start();
    soundOn_ = sound_.Start(player_.Mixer());
    view_->update();
    return true;
}

void CMovieStage::Unload() {
    timer_.stop();
    if (soundOn_) sound_.Stop();
    soundOn_ = false;
    player_.Unload();
    view_->update();
}

void CMovieStage::Play() {
    if (!player_.IsLoaded()) return;
    player_.Play();
    clock_.Restart(elapsed_.elapsed());
}

void CMovieStage::Stop() {
    if (player_.IsLoaded()) player_.Stop();
}

void CMovieStage::GotoFrame(int frame) {
    if (!player_.IsLoaded()) return;
    player_.GotoFrame(frame);
    view_->update();
}

int CMovieStage::CurrentFrame() const { return player_.IsLoaded() ? player_.CurrentFrame() : 0; }

int CMovieStage::TotalFrames() const { return player_.IsLoaded() ? player_.TotalFrames() : 0; }

void CMovieStage::Tick() {
    const int due = clock_.TicksDue(elapsed_.elapsed());
    for (int i = 0; i < due; ++i) {
        requestsThisTick_ = 0;
        player_.Advance();
    }
    if (due == 0) return;
    view_->UpdateCursor();
    view_->update();
}

void CMovieStage::OpenLink(const std::string& url, const std::string& target) {
    // A script calling GetURL in a loop must not start a browser each time.
    if (requestsThisTick_ >= flashpla::kMaxRequestsPerTick) return;
    ++requestsThisTick_;
    // Addresses open in the browser, never through a shell; the stand-alone player's own
    // commands (quit, full screen) mean nothing in a preview. The movie came from the
    // temporary folder, which is what a link without a scheme is taken relative to.
    const flashpla::UrlRequest request =
        flashpla::InterpretGetUrl(url, target, QDir::tempPath().toStdString());
    if (request.kind != flashpla::UrlRequest::Kind::OpenBrowser) return;
    QMetaObject::invokeMethod(
        this, [address = request.address] { platform::OpenInBrowser(address); },
        Qt::QueuedConnection);
}

}  // namespace kino::preview
