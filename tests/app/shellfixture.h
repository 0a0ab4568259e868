#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "platform/appsettings.h"
#include "common/qtapplication.h"

namespace kino::app::test {

using kino::test::EnsureQtApplication;

// A program folder of its own ("ProgramPath" names it; blanks in its name on purpose) and
// a stand-in KRM3 on PATH that writes down its arguments, one a line. Settings start
// empty in a file of the fixture's own; PATH and the settings file come back afterwards.
class CShellFixture {
public:
    CShellFixture() : savedPath_(qgetenv("PATH")), savedSettings_(qgetenv("KINORAMA_SETTINGS")) {
        EnsureQtApplication();
        // A settings file of its own, so that tests running side by side do not meet.
        qputenv("KINORAMA_SETTINGS", dir_.filePath(QStringLiteral("settings.ini")).toUtf8());
        programPath_ = dir_.filePath(QStringLiteral("Program Files/Kinorama"));
        QDir().mkpath(programPath_);
        QDir().mkpath(dir_.filePath(QStringLiteral("bin")));
        const QString editor = dir_.filePath(QStringLiteral("bin/KRM3"));
        QFile script(editor);
        if (script.open(QIODevice::WriteOnly)) {
            script.write(QStringLiteral("#!/bin/sh\n"
                                        "for a in \"$@\"; do echo \"$a\"; done > '%1.tmp'\n"
                                        "mv '%1.tmp' '%1'\n")
                             .arg(EditorRecord())
                             .toUtf8());
            script.close();
        }
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (dir_.filePath(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin")).toUtf8());
        SetProgramPath(programPath_);
    }
    ~CShellFixture() {
        qputenv("PATH", savedPath_);
        qputenv("KINORAMA_SETTINGS", savedSettings_);
    }
    CShellFixture(const CShellFixture&) = delete;
    CShellFixture& operator=(const CShellFixture&) = delete;

    const QString& ProgramPath() const { return programPath_; }
    void SetProgramPath(const QString& path) {
        platform::CAppSettings().WriteText("ProgramPath", path.toStdString());
    }

    QString EditorRecord() const { return dir_.filePath(QStringLiteral("editor-arguments")); }
    // The arguments the stand-in editor got, after waiting a while for it to start; empty
    // when it did not start.
    QString EditorArguments(int waitMs = 5000) const {
        (void)QTest::qWaitFor([&] { return QFile::exists(EditorRecord()); }, waitMs);
        QFile file(EditorRecord());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }

    QString Write(const QString& relative, const QByteArray& bytes) const {
        const QString path = programPath_ + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
        return path;
    }

private:
    QByteArray savedPath_;
    QByteArray savedSettings_;
    QTemporaryDir dir_;
    QString programPath_;
};

}  // namespace kino::app::test
