#include "preview/previewcompile.h"

#include <QGuiApplication>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <future>
#include <system_error>

#include "compiler/compilecancel.h"
#include "compiler/compilemovie.h"
#include "compiler/compilerestorepoint.h"

namespace kino::preview {

namespace {

using Movie = std::optional<std::vector<uint8_t>>;

std::atomic<bool> compiling{false};

// Marks the time a preview compile owns the project.
class CCompiling {
public:
    CCompiling() { compiling.store(true); }
    ~CCompiling() { compiling.store(false); }
    CCompiling(const CCompiling&) = delete;
    CCompiling& operator=(const CCompiling&) = delete;
};

// Waits in a modal progress dialog until the worker is done (true) or the user cancels.
bool WaitWithProgress(QWidget* parent, const std::future<Movie>& worker) {
    QProgressDialog dialog(QString::fromLatin1(kCompilingText), QObject::tr("Cancel"), 0, 0, parent);
    dialog.setWindowTitle(QStringLiteral("Kinorama"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QTimer poll(&dialog);
    poll.setInterval(15);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&dialog, &worker] {
        if (worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready) dialog.accept();
    });
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&dialog] { dialog.reject(); });
    poll.start();
    // Only the poll accepts: Cancel, Escape and the close box all end in a cancel.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

bool IsPreviewCompiling() { return compiling.load(); }

Movie CompileForPreview(QWidget* parent, model::CVFBData& project, int firstScene, int lastScene,
                        std::chrono::milliseconds delay) {
    const CCompiling mark;
    compiler::CCompileRestorePoint before(project);
    compiler::CCompileCancel cancel;
    std::future<Movie> worker;
    try {
        worker = std::async(std::launch::async, [&]() -> Movie {
            const auto movie = compiler::BuildMovie(project, firstScene, lastScene, &cancel);
            if (movie == nullptr || cancel.Requested()) return std::nullopt;
            return movie->WriteSwfToBytes();
        });
    } catch (const std::system_error&) {
        // No thread to compile on.
        before.Restore(project);
        return std::nullopt;
    }

    // With no delay the dialog shows at once, however quick the worker is.
    bool finished = delay.count() > 0 && worker.wait_for(delay) == std::future_status::ready;
    if (!finished) finished = WaitWithProgress(parent, worker);
    if (!finished) {
        cancel.Request();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        worker.wait();
        QGuiApplication::restoreOverrideCursor();
    }

    Movie movie;
    try {
        movie = worker.get();
    } catch (const std::exception&) {
        movie.reset();
    }
    // A cancel that came after the worker's last look at the token still leaves the
    // project as it was, and so does a compile that failed half way.
    if (!finished || !movie) {
        before.Restore(project);
        return std::nullopt;
    }
    return movie;
}

}  // namespace kino::preview
