#pragma once

#include <QString>

class QWidget;

namespace kino::app {

// Shows a help page in the one "Kinorama Help" window (made on first use, a window of its
// own with back, forward and contents): <ProgramPath>/Help/documents/<topic>, or the
// contents "index.htm" for an empty topic. Nothing when "ProgramPath" is empty or the page
// is missing.
void ShowHelp(QWidget* parent, const QString& topic);

// The file ShowHelp opens for topic; empty without "ProgramPath".
QString HelpPagePath(const QString& topic);

}  // namespace kino::app
