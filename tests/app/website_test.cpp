// Visit the web site: the address from "WebSiteAddress", else the program's own, opened
// in the browser.

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "app/website.h"
#include "shellfixture.h"

namespace kino::app {
namespace {

// The browser is a stand-in that writes down the address it was given.
QString VisitAndRecord(const test::CShellFixture& shell) {
    const QString record = shell.ProgramPath() + QStringLiteral("/opened");
    const QString browser = shell.Write(
        QStringLiteral("browser"),
        QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(record).toUtf8());
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("KINORAMA_BROWSER");
    qputenv("KINORAMA_BROWSER", browser.toUtf8());
    VisitWebSite();
    (void)QTest::qWaitFor([&] { return QFile::exists(record); }, 5000);
    qputenv("KINORAMA_BROWSER", saved);
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString opened = QString::fromUtf8(file.readAll());
    file.remove();
    return opened;
}

TEST(WebSiteTest, OpensTheSettingOrTheProgramsOwnAddress) {
    test::CShellFixture shell;
    EXPECT_EQ(VisitAndRecord(shell), QString::fromLatin1(kDefaultWebSite));
    platform::CAppSettings().WriteText("WebSiteAddress", "https://example.net/kinorama/");
    EXPECT_EQ(VisitAndRecord(shell), QStringLiteral("https://example.net/kinorama/"));
}

}  // namespace
}  // namespace kino::app
