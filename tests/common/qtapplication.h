#pragma once

#include <QApplication>

#include "platform/fonts.h"

namespace kino::test {

// Widgets need an application; the tests draw off screen. It lives until the process
// ends: Qt must not be torn down by the destructors of statics.
inline void EnsureQtApplication() {
    static int argc = 1;
    static char name[] = "kinorama_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() != nullptr) return;
    // The program's fonts set fontconfig up before Qt does, in the way that keeps the few
    // bytes fontconfig drops while reading its configuration from the leak check.
    (void)platform::CFontFace::Open({});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

}  // namespace kino::test
