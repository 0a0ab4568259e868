#pragma once

#include <QApplication>

namespace kino::widgets::test {

// Widgets need an application; the tests draw off screen. It lives until the process
// ends: Qt must not be torn down by the destructors of statics.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "widgets_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

}  // namespace kino::widgets::test
