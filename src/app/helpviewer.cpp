/*
 * Builds the help window: a text browser whose link clicks are handled by the window, and a
 * toolbar. Back and Forward follow the browser's history, and Contents returns to the page saved
 * by the last ShowPage call. The window deletes itself when it is closed.
 */
#include "app/helpviewer.h"

#include <QAction>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "app/shellpictures.h"
#include "platform/browser.h"

namespace kino::app {

CHelpViewer::CHelpViewer(QWidget* parent) : QMainWindow(parent), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Kinorama Help"));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    // An open help window does not keep the program running once the editor has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Pages of the help open here; addresses on the web go to the browser.
    browser_->setOpenLinks(false);
    // Local and relative links resolve against the current page, so pages can link to each other
    // by file name; any other address is passed as text to the system browser.
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isLocalFile() || url.isRelative())
            browser_->setSource(browser_->source().resolved(url));
        else
            platform::OpenInBrowser(url.toString().toStdString());
    });
    setCentralWidget(browser_);

    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    QAction* back = bar->addAction(QStringLiteral("Back"), browser_, &QTextBrowser::backward);
    QAction* forward = bar->addAction(QStringLiteral("Forward"), browser_, &QTextBrowser::forward);
    bar->addAction(QStringLiteral("Contents"), this, [this] {
        if (!contents_.isEmpty()) browser_->setSource(QUrl::fromLocalFile(contents_));
    });
    // Both start disabled because a new browser has no history; the availability signals switch
    // them on and off from then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    resize(760, 600);
}

void CHelpViewer::ShowPage(const QString& file, const QString& contents) {
    contents_ = contents;
    browser_->setSource(QUrl::fromLocalFile(file));
}

}  // namespace kino::app
