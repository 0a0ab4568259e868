/*
 * Helpers for the effect pages: they create named lists and fields, and set control values with
 * signals blocked.
 */
#include "app/effectpageparts.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kino::app::effectparts {

QComboBox* MakeList(const std::vector<std::string>& entries, const QString& name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (const std::string& entry : entries) list->addItem(QString::fromStdString(entry));
    return list;
}

QLineEdit* MakeField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

void ShowText(QLineEdit* field, const std::string& text) {
    // The blocker lasts to the end of the scope, so the change emits no signal that a page would
    // treat as the person's edit. It restores the earlier blocking state when it is destroyed.
    const QSignalBlocker block(field);
    field->setText(QString::fromStdString(text));
}

void ShowEntry(QComboBox* list, int index) {
    const QSignalBlocker block(list);
    list->setCurrentIndex(index);
}

void ShowPosition(QAbstractSlider* slider, int position) {
    const QSignalBlocker block(slider);
    slider->setValue(position);
}

}  // namespace kino::app::effectparts
