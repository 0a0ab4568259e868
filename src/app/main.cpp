// KRM3, the Kinorama editor: opens the project named on the command line, or a new one.
#include <QApplication>
#include <QTimer>

#include "app/mainwindow.h"
#include "app/messageboxprompts.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("Kinorama");
    QApplication::setOrganizationName("VANTRI");

    kino::app::CMessageBoxPrompts prompts;
    kino::app::CMainWindow window(prompts);
    prompts.SetParent(&window);
    // Help and preview windows of their own do not keep the program running.
    QObject::connect(&window, &kino::app::CMainWindow::Closed, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    if (!window.Start(QApplication::arguments().mid(1))) return 1;
    window.show();
    QTimer::singleShot(0, &window, &kino::app::CMainWindow::AfterShow);
    return QApplication::exec();
}
