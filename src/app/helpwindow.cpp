/*
 * Turns a help topic into a file under the program's Help/documents folder and shows it in one
 * shared viewer window, which is made on the first call and reused after that.
 */
#include "app/helpwindow.h"

#include <QFileInfo>
#include <QPointer>

#include "app/helpviewer.h"
#include "platform/programfolders.h"

namespace kino::app {

namespace {

constexpr const char* kContents = "index.htm";

QString DocumentsFolder() {
    const std::string programPath = platform::ProgramPath();
    if (programPath.empty()) return {};
    return QString::fromStdString(programPath) + QStringLiteral("/Help/documents/");
}

}  // namespace

QString HelpPagePath(const QString& topic) {
    const QString folder = DocumentsFolder();
    if (folder.isEmpty()) return {};
    return folder + (topic.isEmpty() ? QString::fromLatin1(kContents) : topic);
}

void ShowHelp(QWidget* parent, const QString& topic) {
    const QString page = HelpPagePath(topic);
    // A missing page opens nothing, not even the viewer.
    if (page.isEmpty() || !QFileInfo(page).isFile()) return;
    // One help window for the whole program; it lives on its own, beside the editor.
    static QPointer<CHelpViewer> viewer;
    if (viewer == nullptr) {
        viewer = new CHelpViewer(nullptr);
        // Only a newly made viewer is placed, offset from the editor's corner; a reused one keeps
        // its place.
        if (parent != nullptr) viewer->move(parent->window()->geometry().topLeft() + QPoint(40, 40));
    }
    viewer->ShowPage(page, HelpPagePath(QString()));
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

}  // namespace kino::app
