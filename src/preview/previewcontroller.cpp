#include "preview/previewcontroller.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdio>

#include "compiler/compilemovie.h"
#include "editing/previewplacement.h"
#include "editing/previewtitle.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "platform/textcodec.h"
#include "preview/previewcompile.h"
#include "preview/previewfile.h"
#include "preview/previewwindow.h"

namespace kino::preview {

namespace {

editing::CRect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The wait cursor for as long as a preview is being made.
class CWaitCursor {
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace

// The caller owns the controller (it is not a child of the main window), so that it may
// keep it in a smart pointer whatever order the window's children go in.
CPreviewController::CPreviewController(QWidget* mainWindow) : mainWindow_(mainWindow) {}

CPreviewController::~CPreviewController() {
    if (window_) {
        window_->disconnect(this);
        delete window_.data();
    }
}

bool CPreviewController::PreviewScene(model::CVFBData& project, int scene) {
    if (scene < 0 || scene >= project.GetSceneCount()) return false;
    return Preview(project, scene, scene, true);
}

bool CPreviewController::PreviewMovie(model::CVFBData& project) {
    return Preview(project, 0, compiler::kWholeMovie, false);
}

bool CPreviewController::Preview(model::CVFBData& project, int firstScene, int lastScene,
                                 bool scene) {
    // A timer firing in the progress dialog's event loop must not start a second compile.
    if (IsPreviewCompiling()) return false;
    const CWaitCursor wait;
    if (window_) window_->Halt();
    const auto movie = CompileForPreview(mainWindow_, project, firstScene, lastScene, progressDelay_);
    if (!movie) return false;
    const std::optional<std::string> path = WritePreviewFile(*movie);
    if (!path) return false;

    const QString title = QString::fromStdString(
        editing::PreviewTitle(scene ? editing::PreviewKind::Scene : editing::PreviewKind::Movie));
    if (window_) {
        window_->Reload(*path, project.m_width, project.m_height);
        window_->setWindowTitle(title);
    } else {
        window_ = new CPreviewWindow(mainWindow_, *path, project.m_width, project.m_height);
        window_->setWindowTitle(title);
        connect(window_, &CPreviewWindow::Closed, this, [this] {
            window_ = nullptr;
            emit Closed();
        });
        // Beside the main window, where the desktop leaves room for it.
        if (mainWindow_ != nullptr && mainWindow_->screen() != nullptr) {
            const editing::CPoint place = editing::PreviewPlacement(
                ToRect(mainWindow_->frameGeometry()), ToRect(mainWindow_->screen()->availableGeometry()),
                {window_->x(), window_->y()},
                {window_->frameGeometry().width(), window_->frameGeometry().height()});
            window_->move(place.x, place.y);
        }
    }
    if (scene) {
        const model::CVFBFrame* shown = project.GetScene(firstScene);
        if (shown != nullptr)
            window_->SetSceneCaption(QString::fromStdString(platform::Cp1252ToUtf8(shown->m_label)));
    }
    // The player holds the whole movie now.
    std::remove(path->c_str());
    return true;
}

void CPreviewController::Close() {
    if (window_) window_->close();
}

bool CPreviewController::IsCompiling() const { return IsPreviewCompiling(); }

bool CPreviewController::IsOpen() const { return !window_.isNull(); }

QWidget* CPreviewController::Window() const { return window_.data(); }

}  // namespace kino::preview
