#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>

class QWidget;

namespace kino::model {
class CVFBData;
}

namespace kino::preview {

class CPreviewWindow;

// The editor's one preview window and the compile that feeds it. Each preview compiles
// the project (one scene, or the whole movie) into a private temporary file, shows it
// in the window (made beside the main window when there is none, else reloaded) and
// deletes the file once the player has read it.
class CPreviewController : public QObject {
    Q_OBJECT

public:
    explicit CPreviewController(QWidget* mainWindow);
    ~CPreviewController() override;

    // Compile and show; false when the compile was cancelled or failed. The compile runs
    // on a worker thread; while it does, the call keeps the event loop alive only inside
    // a modal progress dialog (shown once it takes longer than a moment), so nothing can
    // edit the project meanwhile, and it returns when the movie shows or the compile was
    // cancelled. A cancelled compile leaves the project as it was.
    bool PreviewScene(model::CVFBData& project, int scene);
    bool PreviewMovie(model::CVFBData& project);

    void Close();
    bool IsOpen() const;
    // The preview window, nullptr when closed.
    QWidget* Window() const;

    // True while a compile runs: the project belongs to the worker thread then, and
    // timers that fire in the progress dialog's event loop must leave it alone.
    bool IsCompiling() const;

    // How long a compile runs before the progress dialog shows.
    void SetProgressDelay(std::chrono::milliseconds delay) { progressDelay_ = delay; }

signals:
    // The preview window closed.
    void Closed();

private:
    bool Preview(model::CVFBData& project, int firstScene, int lastScene, bool scene);

    QWidget* mainWindow_;
    QPointer<CPreviewWindow> window_;
    std::chrono::milliseconds progressDelay_{300};
};

}  // namespace kino::preview
