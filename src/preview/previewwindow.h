#pragma once

#include <QTimer>
#include <QWidget>
#include <string>

class QAbstractButton;
class QComboBox;
class QLabel;
class QSlider;

namespace kino::preview {

class CMovieStage;

// The preview window: the movie the editor compiled, played at a zoom, with Rewind,
// Play and Stop, a position slider with the time read-out, the zoom list and the scene
// caption. A top-level tool window of the main window; the controller creates, reloads
// and closes it. The movie file is read when it is loaded, and deleted on close.
class CPreviewWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPositionInterval = 125;  // milliseconds

    // Creates the window for a movie of the canvas size and shows it centred on its owner
    // (or the screen), playing from frame 0.
    CPreviewWindow(QWidget* owner, const std::string& moviePath, int width, int height);
    ~CPreviewWindow() override;

    // Replaces the movie and plays the new one from frame 0 at the chosen zoom.
    void Reload(const std::string& moviePath, int width, int height);
    // Pauses the movie while a new one is compiled.
    void Halt();
    void SetSceneCaption(const QString& text);

    // The zoom factor of the list's entry: 1 for "100%".
    double ZoomFactor() const;
    CMovieStage& Stage() const { return *stage_; }

signals:
    // The window closed (its "Close" button or its close box); it deletes itself next.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Start(const std::string& moviePath, int width, int height);
    // The window's size and its controls' places for the zoom and the movie's size.
    void ApplyLayout();
    void UpdatePosition();
    void SliderAt(int position);
    void DeleteMovieFile();

    std::string moviePath_;
    int width_ = 0;
    int height_ = 0;
    bool closed_ = false;
    CMovieStage* stage_ = nullptr;
    QAbstractButton* close_ = nullptr;
    QAbstractButton* rewind_ = nullptr;
    QAbstractButton* stop_ = nullptr;
    QAbstractButton* play_ = nullptr;
    QLabel* timeCaption_ = nullptr;
    QLabel* time_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* sceneCaption_ = nullptr;
    QLabel* scene_ = nullptr;
    QLabel* zoomCaption_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QTimer position_;
};

}  // namespace kino::preview
