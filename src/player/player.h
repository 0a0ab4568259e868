#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "player/charactertable.h"
#include "player/clip.h"
#include "player/moviesound.h"
#include "player/renderer.h"
#include "player/scripthost.h"
#include "player/soundmixer.h"
#include "player/stagefit.h"
#include "player/timeline.h"

namespace kino::engine {
class CMovie;
}

namespace kino::player {

// A SWF player: loads a movie through the SWF reader (the same bounds-checked reading
// and refusals as the import), keeps every timeline's display list, runs frame and button
// scripts, and draws a frame into any picture. Nothing here needs a window: the host
// calls Advance at the frame rate, hands in the mouse and paints what Render draws.
class CPlayer : private ITimelineHost, private IScriptHost {
public:
    // Clips that may exist at once: sprites that each place several others make clips in
    // powers, and placements beyond this are left out.
    static constexpr int kMaxLiveClips = 100000;

    CPlayer();
    ~CPlayer() override;
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // Loads a movie and enters its first frame; false (and nothing loaded) for a file the
    // reader refuses.
    bool LoadFile(const std::string& path);
    bool LoadBytes(std::span<const uint8_t> bytes);
    void Unload();
    bool IsLoaded() const { return root_ != nullptr; }

    int StageWidth() const;   // pixels
    int StageHeight() const;
    double FrameRate() const;  // frames a second
    QColor Background() const { return background_; }

    // The player contract: frames count from 0, as the preview's slider does.
    void Play();
    void Stop();
    bool IsPlaying() const;
    void GotoFrame(int frame);
    int CurrentFrame() const;
    int TotalFrames() const;

    // One tick at the frame rate: every playing timeline one frame on, then the scripts
    // this queued.
    void Advance();

    // The mouse at a point of the stage, in stage pixels.
    void MouseMove(QPointF stagePoint);
    void MouseDown(QPointF stagePoint);
    void MouseUp(QPointF stagePoint);
    // A button is under the mouse: hosts show a hand cursor.
    bool OverButton() const { return !hovered_.expired(); }

    // Draws the current frame into the whole picture: the stage scaled to fit ("show
    // all"), centred, at zoom, the rest black.
    void Render(QImage& target, double zoom = 1.0);
    void Render(QPainter& painter, const QRect& area, double zoom = 1.0);
    // Where the stage lies in a picture of this size.
    StageFit Fit(int width, int height, double zoom = 1.0) const;

    // GetURL and GetURL2 reach the host here: address, target window or level.
    std::function<void(const std::string& url, const std::string& target)> onGetUrl;
    // Trace output of scripts.
    std::function<void(const std::string&)> onTrace;

    // The movie's sound: the host pulls the mixed sound from here (any thread).
    CSoundMixer& Mixer() { return mixer_; }

    // Scripts that ask for the time get the ticks played so far, at the frame rate,
    // instead of the clock: a movie rendered to pictures then comes out the same each time.
    void UseTickClock(bool ticks) { tickClock_ = ticks; }

    // The interpreter that runs the scripts, the action interpreter unless another is
    // set; without one, scripts are skipped.
    void SetScriptRunner(std::unique_ptr<IScriptRunner> runner);

    // Script blocks that ended early: at an action the interpreter does not know (SWF 6
    // and later, exceptions), and cut by its limits (a script that runs too long).
    int64_t ScriptsEndedAtUnknownActions() const { return runner_ ? runner_->BlocksEndedByUnknownAction() : 0; }
    int64_t ScriptsCut() const { return runner_ ? runner_->BlocksCut() : 0; }

    const engine::CMovie* Movie() const { return movie_.get(); }
    CClip* RootClip() const { return root_.get(); }

private:
    // ITimelineHost
    CCharacterTable& Characters() override { return *characters_; }
    void ControlTag(CClip& clip, const swf::CControlTag& tag, bool run) override;
    bool AdmitClip(CClip& clip) override;

    // IScriptHost
    CClip& Root() override { return *root_; }
    void GotoFrame(CClip& clip, int frame, bool play) override;
    int FindLabel(const CClip& clip, const std::string& label) override;
    void SetPlaying(CClip& clip, bool playing) override;
    int FramesLoaded(const CClip& clip) override;
    void GetUrl(const std::string& url, const std::string& target, int method) override;
    void StopSounds() override;
    void ToggleQuality() override {}
    void Trace(const std::string& message) override;
    double Milliseconds() override;
    QPointF MouseIn(const CClip& clip) override;
    QRectF BoundsInParent(const CClip& clip) override;
    std::shared_ptr<CClip> DuplicateClip(CClip& original, const std::string& name, int depth) override;
    void RemoveClip(CClip& clip) override;
    void StartDrag(CClip& clip, bool lockCenter, const QRectF* constraint) override;
    void StopDrag() override;
    CClip* DropTarget() override { return nullptr; }
    int SwfVersion() override;
    int64_t MovieBytes() override { return movieBytes_; }

    bool Start(std::unique_ptr<engine::CMovie> movie);
    // Edit text fields bound to a variable show its value as it is now.
    void UpdateBoundTexts(CClip& clip);
    void RunQueuedScripts();
    // The movie's own twips to the stage's: the stage rectangle may not start at 0, 0.
    QTransform RootToStage() const;
    // The clip's matrix from its own twips to the stage's twips.
    QTransform StageTransform(const CClip& clip) const;
    // The topmost button whose hit area holds the stage point, or null.
    std::shared_ptr<CClip> ButtonAt(QPointF stagePoint);
    void SetButtonState(CClip& button, ButtonState state);
    // Runs the button's scripts for a change of state (a condition flag).
    void ButtonEvent(CClip& button, int condition);

    struct QueuedScript {
        std::weak_ptr<CClip> clip;
        ActionBlock block;
    };

    std::unique_ptr<engine::CMovie> movie_;
    std::unique_ptr<CCharacterTable> characters_;
    std::unique_ptr<CRenderer> renderer_;
    std::unique_ptr<CMovieSound> sound_;
    std::shared_ptr<CClip> root_;
    // How many clips of this player exist; each clip shares the count and takes itself
    // off when it goes, whenever that is.
    std::shared_ptr<int> census_ = std::make_shared<int>(0);
    std::unique_ptr<IScriptRunner> runner_;
    std::deque<QueuedScript> queue_;
    QColor background_ = Qt::white;
    std::chrono::steady_clock::time_point started_;
    bool tickClock_ = false;
    int64_t ticks_ = 0;
    int64_t movieBytes_ = 0;
    CSoundMixer mixer_;

    QPointF mouse_;
    bool mouseDown_ = false;
    std::weak_ptr<CClip> hovered_;  // the button under the mouse
    std::weak_ptr<CClip> pressed_;  // the button the mouse went down on
    std::weak_ptr<CClip> dragged_;
};

}  // namespace kino::player
