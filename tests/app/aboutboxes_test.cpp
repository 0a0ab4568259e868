// The about boxes: the encoder's box shows the whole licence file unchanged, or stays empty
// with the file error; the program's box has its version line.

#include <gtest/gtest.h>

#include <QLabel>

#include "app/aboutkinoramadialog.h"
#include "app/aboutlamedialog.h"
#include "platform/programfolders.h"
#include "shellfixture.h"

namespace kino::app {
namespace {

TEST(AboutLameTest, ShowsTheWholeLicenceFile) {
    test::CShellFixture shell;
    // Blank lines, indentation and a form feed come through as they are.
    const QByteArray text = "GNU LIBRARY GENERAL PUBLIC LICENSE\n\n   Version 2, June 1991\n\f\nEND\n";
    const QString path = shell.Write(QStringLiteral("GnuLicense.txt"), text);
    EXPECT_EQ(CAboutLameDialog::LicensePath(), path);
    CAboutLameDialog box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Lame Encoder"));
    EXPECT_EQ(box.LoadLicense(CAboutLameDialog::LicensePath()), std::nullopt);
    EXPECT_EQ(box.LicenseText(), QString::fromUtf8(text));
}

TEST(AboutLameTest, MissingLicenceLeavesTheBoxEmptyWithAFileError) {
    test::CShellFixture shell;
    CAboutLameDialog box;
    const std::optional<QString> error = box.LoadLicense(CAboutLameDialog::LicensePath());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, CAboutLameDialog::LicensePath() + QStringLiteral(" was not found."));
    EXPECT_EQ(box.LicenseText(), QString());
}

TEST(AboutLameTest, ShipsTheLibraryLicenceOfTheBuild) {
    // The build copies the licence into its data folder, which is the program folder of a
    // program that runs from the build tree.
    kino::test::EnsureQtApplication();
    CAboutLameDialog box;
    const QString shipped = QString::fromStdString(platform::BuildDataFolder()) + QStringLiteral("/GnuLicense.txt");
    EXPECT_EQ(box.LoadLicense(shipped), std::nullopt);
    EXPECT_TRUE(box.LicenseText().trimmed().startsWith(QStringLiteral("GNU LIBRARY GENERAL PUBLIC LICENSE")))
        << box.LicenseText().left(80).toStdString();
    EXPECT_TRUE(box.LicenseText().contains(QStringLiteral("Version 2, June 1991")));
}

TEST(AboutKinoramaTest, ShowsTheVersion) {
    kino::test::EnsureQtApplication();
    CAboutKinoramaDialog box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Kinorama"));
    const auto* version = box.findChild<QLabel*>(QStringLiteral("version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Kinorama, Version 3.0.1.6"));
}

}  // namespace
}  // namespace kino::app
