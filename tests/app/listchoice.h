#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace kino::app::test {

// Opens the drop-down list, moves to the entry and presses Return, as a person choosing it.
inline void ChooseInList(QComboBox& list, const QString& text) {
    const int index = list.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list.showPopup();
    QAbstractItemView& view = *list.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
    view.setCurrentIndex(view.model()->index(index, 0));
    QTest::keyClick(&view, Qt::Key_Return);
}

}  // namespace kino::app::test
