#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <string>

#include "flashpla/soundoutput.h"
#include "flashpla/tickclock.h"
#include "player/player.h"

namespace kino::flashpla {
class CStageView;
}

namespace kino::preview {

// A movie playing in a widget: our player drawn to fill the widget, advanced at the
// movie's frame rate, its sound on the audio output, and its links to web addresses
// opened in the browser. The preview window and the SWF browser both show movies so.
class CMovieStage : public QWidget {
public:
    explicit CMovieStage(QWidget* parent = nullptr);
    ~CMovieStage() override;

    // Loads the file (the player keeps the whole movie, so the file may go afterwards)
    // and shows its first frame, stopped. False, and nothing shown, for a file the
    // player refuses.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return player_.IsLoaded(); }

    void Play();
    void Stop();
    void GotoFrame(int frame);
    int CurrentFrame() const;
    int TotalFrames() const;

    player::CPlayer& Player() { return player_; }
    QWidget* View() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Tick();
    void OpenLink(const std::string& url, const std::string& target);

    player::CPlayer player_;
    flashpla::CStageView* view_ = nullptr;
    flashpla::CTickClock clock_{flashpla::CTickClock::kDefaultRate};
    QElapsedTimer elapsed_;
    QTimer timer_;
    flashpla::CSoundOutput sound_;
    bool soundOn_ = false;
    int requestsThisTick_ = 0;
};

}  // namespace kino::preview
