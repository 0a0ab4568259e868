// The "Preferences" sheet's compression page driven as a person would, on a settings file
// of the test's own.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "app/preferencessheet.h"
#include "platform/appsettings.h"
#include "shellfixture.h"

namespace kino::app::test {
namespace {

// Each test builds its own sheet over the shell fixture and reads what was stored through a
// settings object.
class PreferencesTest : public ::testing::Test {
protected:
    QSlider* Slider(CPreferencesSheet& sheet, const char* name) {
        return sheet.findChild<QSlider*>(QString::fromLatin1(name));
    }
    QString Label(CPreferencesSheet& sheet, const char* name) {
        const QLabel* label = sheet.findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QStringLiteral("<none>");
    }
    // Finds the button by its visible text. A missing button is recorded as a failure, and nothing
    // is clicked.
    void Press(CPreferencesSheet& sheet, const QString& text) {
        for (QAbstractButton* button : sheet.Buttons()->buttons()) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    CShellFixture shell_;
    platform::CAppSettings settings_;
};

// Rate positions run from 1 to 6; the two tests show 2 = 24, 3 = 32, 5 = 96 and 6 = 128. The
// labels follow the sliders as they move, and only OK writes the values.
TEST_F(PreferencesTest, OkStoresTheSlidersAndTheirLabelsFollowAtOnce) {
    ASSERT_TRUE(settings_.WriteNumber("BitRate", 96));
    ASSERT_TRUE(settings_.WriteNumber("JpgQuality", 40));
    CPreferencesSheet sheet;
    sheet.show();
    ASSERT_EQ(sheet.Pages()->count(), 1);
    EXPECT_EQ(sheet.Pages()->tabText(0), "Compression");
    QSlider* rate = Slider(sheet, "BitRateSlider");
    QSlider* quality = Slider(sheet, "QualitySlider");
    ASSERT_TRUE(rate != nullptr && quality != nullptr);
    EXPECT_EQ(rate->value(), 5);
    EXPECT_EQ(Label(sheet, "BitRateLabel"), "96");
    EXPECT_EQ(Label(sheet, "QualityLabel"), "40");

    rate->setFocus();
    // Home goes to the first position and two Right presses reach the third, whose rate is 32.
    QTest::keyClick(rate, Qt::Key_Home);
    QTest::keyClick(rate, Qt::Key_Right);
    QTest::keyClick(rate, Qt::Key_Right);
    EXPECT_EQ(rate->value(), 3);
    EXPECT_EQ(Label(sheet, "BitRateLabel"), "32");
    quality->setFocus();
    QTest::keyClick(quality, Qt::Key_End);
    EXPECT_EQ(Label(sheet, "QualityLabel"), "100");
    // Nothing is written before OK.
    EXPECT_EQ(settings_.ReadNumber("BitRate"), 96);

    Press(sheet, "OK");
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(settings_.ReadNumber("BitRate"), 32);
    EXPECT_EQ(settings_.ReadNumber("JpgQuality"), 100);
    // OK also writes ResizeImages as 0.
    EXPECT_EQ(settings_.ReadNumber("ResizeImages"), 0);
}

// A stored 48 is no rate the slider has, so the sheet falls back to position 2 (24) and writes
// that at once, together with the quality of 80. Cancel keeps this repair but drops the later
// moves to 128 and 15, and leaves ResizeImages reading -1.
TEST_F(PreferencesTest, CancelKeepsOnlyTheRepairOfUnusableValues) {
    ASSERT_TRUE(settings_.WriteNumber("BitRate", 48));  // not one of the six rates
    CPreferencesSheet sheet;
    sheet.show();
    QSlider* rate = Slider(sheet, "BitRateSlider");
    QSlider* quality = Slider(sheet, "QualitySlider");
    ASSERT_TRUE(rate != nullptr && quality != nullptr);
    EXPECT_EQ(rate->value(), 2);
    EXPECT_EQ(Label(sheet, "BitRateLabel"), "24");
    EXPECT_EQ(Label(sheet, "QualityLabel"), "80");
    EXPECT_EQ(settings_.ReadNumber("BitRate"), 24);
    EXPECT_EQ(settings_.ReadNumber("JpgQuality"), 80);

    // setValue moves the sliders without keys, and the label still follows the new position.
    rate->setValue(6);
    quality->setValue(15);
    EXPECT_EQ(Label(sheet, "BitRateLabel"), "128");
    Press(sheet, "Cancel");
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_EQ(settings_.ReadNumber("BitRate"), 24);
    EXPECT_EQ(settings_.ReadNumber("JpgQuality"), 80);
    EXPECT_EQ(settings_.ReadNumber("ResizeImages"), -1);
}

}  // namespace
}  // namespace kino::app::test
