// The numeric edit with its spin: the text it shows, and the spin's step within the range.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "widgets/numericedit.h"
#include "widgetapp.h"

namespace kino::widgets {
namespace {

TEST(NumericEditTest, ShowsTheValueInItsFormat) {
    test::EnsureApplication();
    CNumericEdit edit;
    edit.setRange(0.5, 60);
    edit.SetFormat(2, false);
    edit.setValue(5);
    EXPECT_EQ(edit.text(), QStringLiteral("5.00"));
    // Changing the format redraws the current value at once: 5 with two decimals, trimmed, becomes
    // "5".
    edit.SetFormat(2, true);
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    edit.setValue(7.25);
    EXPECT_EQ(edit.text(), QStringLiteral("7.25"));
}

TEST(NumericEditTest, SpinStepsWithinTheRangeAndTypedTextIsRead) {
    test::EnsureApplication();
    CNumericEdit edit;
    edit.setRange(0.5, 6);
    edit.setSingleStep(0.5);
    edit.SetFormat(1, true);
    edit.setValue(5);
    edit.stepBy(1);
    EXPECT_DOUBLE_EQ(edit.value(), 5.5);
    // From 5.5, three steps of 0.5 would reach 7, past the maximum of 6, so the value clamps to 6.
    // The -20 steps clamp at 0.5 the same way.
    edit.stepBy(3);
    EXPECT_DOUBLE_EQ(edit.value(), 6);
    edit.stepBy(-20);
    EXPECT_DOUBLE_EQ(edit.value(), 0.5);

    // The text goes into the inner line edit, and interpretText makes the spin read it as its
    // value.
    edit.findChild<QLineEdit*>()->setText(QStringLiteral("2.5"));
    edit.interpretText();
    EXPECT_DOUBLE_EQ(edit.value(), 2.5);
    EXPECT_EQ(edit.text(), QStringLiteral("2.5"));
    QString letters = QStringLiteral("abc");
    int position = 0;
    EXPECT_EQ(edit.validate(letters, position), QValidator::Invalid);
    // "70" parses but lies outside 0.5 to 6, so it is Intermediate rather than refused as Invalid.
    QString outside = QStringLiteral("70");
    EXPECT_EQ(edit.validate(outside, position), QValidator::Intermediate);
}

}  // namespace
}  // namespace kino::widgets
