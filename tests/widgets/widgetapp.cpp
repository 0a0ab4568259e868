/*
 * Creates the one QApplication the widget tests share, on the offscreen platform unless one is
 * already set, and a global gtest environment whose TearDown deletes it after the last test.
 */
#include "widgetapp.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace kino::widgets::test {

namespace {

QApplication* application = nullptr;

class CApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureApplication(); }
    void TearDown() override {
        delete application;
        application = nullptr;
    }
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new CApplicationEnvironment);

}  // namespace

void EnsureApplication() {
    // These are static because QApplication keeps references to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "widgets_tests";
    static char* argv[] = {name, nullptr};
    // Returns early once any application exists, so repeated calls build just one.
    if (QApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(argc, argv);
}

}  // namespace kino::widgets::test
