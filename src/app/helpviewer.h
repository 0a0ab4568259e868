#pragma once

#include <QMainWindow>
#include <QString>

class QTextBrowser;

namespace kino::app {

// The "Kinorama Help" window: the help pages in a browser, with back, forward and the
// contents page.
class CHelpViewer : public QMainWindow {
public:
    explicit CHelpViewer(QWidget* parent = nullptr);

    // Shows the page file (a local path), remembering the contents page beside it.
    void ShowPage(const QString& file, const QString& contents);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    QString contents_;
};

}  // namespace kino::app
