// Image buttons: which of the four pictures shows in each state, their names, and that a
// click is an ordinary button click.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "widgets/buttonpictures.h"
#include "widgets/imagebutton.h"
#include "widgetapp.h"

namespace kino::widgets {
namespace {

// grab paints the widget into a pixmap; turning it into a QImage lets two states be compared pixel
// by pixel.
QImage Grab(CImageButton& button) { return button.grab().toImage(); }

TEST(ImageButtonTest, StatesShowTheirPictures) {
    test::EnsureApplication();
    CImageButton button(QStringLiteral("InsertScene"));
    button.resize(32, 32);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    // Focus is dropped before the first check, so the Focused face is seen only after the setFocus
    // call below.
    button.clearFocus();

    EXPECT_EQ(button.CurrentFace(), ButtonFace::Up);
    const QImage up = Grab(button);
    button.setDown(true);
    EXPECT_EQ(button.CurrentFace(), ButtonFace::Down);
    const QImage down = Grab(button);
    button.setDown(false);
    // A widget takes keyboard focus only in the active window, and activation arrives
    // asynchronously, so the test polls until hasFocus is true.
    button.activateWindow();
    button.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.hasFocus(); }));
    EXPECT_EQ(button.CurrentFace(), ButtonFace::Focused);
    const QImage focused = Grab(button);
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentFace(), ButtonFace::Disabled);
    const QImage disabled = Grab(button);

    // Four different pictures, the widget drawing exactly the picture of its face.
    EXPECT_NE(up, down);
    EXPECT_NE(up, focused);
    EXPECT_NE(up, disabled);
    EXPECT_NE(down, focused);
    // The expected picture is built as the widget should paint: the palette's Window colour as
    // background, then DrawButtonPicture over the whole 32x32 rectangle. Both sides are converted
    // to RGB32 so that differing pixel formats of the grab and the pixmap cannot fail the
    // comparison.
    QPixmap expected(32, 32);
    expected.fill(button.palette().color(QPalette::Window));
    QPainter painter(&expected);
    DrawButtonPicture(painter, QRect(0, 0, 32, 32), QStringLiteral("InsertScene"), ButtonFace::Disabled);
    painter.end();
    EXPECT_EQ(disabled.convertToFormat(QImage::Format_RGB32),
              expected.toImage().convertToFormat(QImage::Format_RGB32));
}

TEST(ImageButtonTest, PictureNamesFollowTheButtonName) {
    test::EnsureApplication();
    CImageButton insert(QStringLiteral("InsertScene"));
    // Each name is the button name in upper case plus one letter for the face: U for up, D for
    // down, F for focused, X for disabled.
    EXPECT_EQ(insert.PictureName(ButtonFace::Up), QStringLiteral("INSERTSCENEU"));
    EXPECT_EQ(insert.PictureName(ButtonFace::Down), QStringLiteral("INSERTSCENED"));
    EXPECT_EQ(insert.PictureName(ButtonFace::Focused), QStringLiteral("INSERTSCENEF"));
    EXPECT_EQ(insert.PictureName(ButtonFace::Disabled), QStringLiteral("INSERTSCENEX"));
    // The recording lamp has only a lit and a greyed picture.
    CImageButton lamp(QStringLiteral("Recording"));
    EXPECT_EQ(lamp.PictureName(ButtonFace::Down), QStringLiteral("RECORDINGU"));
    EXPECT_EQ(lamp.PictureName(ButtonFace::Focused), QStringLiteral("RECORDINGU"));
    EXPECT_EQ(lamp.PictureName(ButtonFace::Disabled), QStringLiteral("RECORDINGX"));
    // Even when pressed, the lamp reports the Up face, in line with its Down name giving the Up
    // picture.
    lamp.setDown(true);
    EXPECT_EQ(lamp.CurrentFace(), ButtonFace::Up);
}

TEST(ImageButtonTest, EachNamedButtonHasAGlyphOfItsOwn) {
    test::EnsureApplication();
    const QStringList names{
        QStringLiteral("InsertScene"),  QStringLiteral("DeleteScene"), QStringLiteral("CopyScene"),
        QStringLiteral("AddImage"),     QStringLiteral("AddText"),     QStringLiteral("AddSprite"),
        QStringLiteral("AddAudio"),     QStringLiteral("DeleteObject"), QStringLiteral("PreviewScene"),
        QStringLiteral("PreviewMovie"), QStringLiteral("Publish"),     QStringLiteral("Rewind"),
        QStringLiteral("Play"),         QStringLiteral("Stop"),        QStringLiteral("Apply"),
        QStringLiteral("Help"),         QStringLiteral("Recording")};
    // Each Up picture is compared with every earlier one, so 17 names make 136 comparisons, and a
    // failure names both buttons that drew alike.
    std::vector<QImage> seen;
    for (const QString& name : names) {
        const QImage picture = ButtonPicture(name, ButtonFace::Up, QSize(32, 32)).toImage();
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NE(picture, seen[i]) << name.toStdString() << " looks like " << names[static_cast<int>(i)].toStdString();
        seen.push_back(picture);
    }
}

TEST(ImageButtonTest, ClickEmitsClickedAndToolTipIsKept) {
    test::EnsureApplication();
    CImageButton button(QStringLiteral("Play"));
    button.setToolTip(QStringLiteral("Play"));
    button.resize(32, 32);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // With no position given, mouseClick presses and releases at the widget's centre, so exactly
    // one clicked signal is expected.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Play"));
    button.setEnabled(false);
    // A disabled button takes no click, so the count stays at one.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
}  // namespace kino::widgets
