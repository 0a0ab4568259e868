// Link labels: a click opens the address (or "mailto:" + it) in the browser, or in
// notification mode only tells the owner.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "widgets/linklabel.h"
#include "widgetapp.h"

namespace kino::widgets {
namespace {

// A stand-in browser that writes its argument to a file.
class RecordingBrowser {
public:
    // The shell script is set as KINORAMA_BROWSER. It writes its first argument to a .tmp file and
    // then renames it, so Opened never reads a half-written record.
    RecordingBrowser() {
        const QString script = dir_.filePath(QStringLiteral("browser"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                       .arg(Record())
                       .toUtf8());
        file.close();
        // The script needs owner execute permission to be run through its shebang line.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("KINORAMA_BROWSER", script.toUtf8());
    }
    // Unsetting the variable keeps later code from launching a script whose temporary folder is
    // already gone.
    ~RecordingBrowser() { qunsetenv("KINORAMA_BROWSER"); }

    QString Record() const { return dir_.filePath(QStringLiteral("opened")); }
    // What the browser was given, waiting a while for it to start.
    QString Opened() const {
        (void)QTest::qWaitFor([&] { return QFile::exists(Record()); }, 5000);
        QFile file(Record());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }

private:
    QTemporaryDir dir_;
};

struct LinkCase {
    LinkKind kind;
    const char* address;
    const char* opened;
};

TEST(LinkLabelTest, ClickOpensTheAddressOfItsKind) {
    test::EnsureApplication();
    const LinkCase cases[] = {
        {LinkKind::Open, "https://example.org/page.htm", "https://example.org/page.htm"},
        {LinkKind::Mail, "someone@example.org", "mailto:someone@example.org"},
    };
    for (const LinkCase& c : cases) {
        // A fresh browser for each case gives it its own folder and record, so a file left by the
        // first case cannot satisfy the second.
        RecordingBrowser browser;
        CLinkLabel label;
        label.SetAddress(QString::fromLatin1(c.address), c.kind);
        label.resize(200, 20);
        EXPECT_EQ(label.text(), QString::fromLatin1(c.address));
        QTest::mouseClick(&label, Qt::LeftButton);
        EXPECT_EQ(browser.Opened(), QString::fromLatin1(c.opened));
    }
}

TEST(LinkLabelTest, NotificationModeTellsTheOwnerInstead) {
    test::EnsureApplication();
    RecordingBrowser browser;
    CLinkLabel label;
    label.SetAddress(QStringLiteral("https://example.org/"));
    label.SetNotify(true);
    label.resize(200, 20);
    QSignalSpy clicked(&label, &CLinkLabel::Clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    // The pause gives any wrongly started browser time to write its record, so a missing file
    // means none was launched.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(browser.Record()));
}

}  // namespace
}  // namespace kino::widgets
