#pragma once

#include <string>
#include <vector>

#include <QString>

#include "app/selectedobject.h"

class QAbstractSlider;
class QComboBox;
class QLineEdit;
class QWidget;

namespace kino::app::effectparts {

// A drop-down list of fixed entries, named for tests and the widget map.
QComboBox* MakeList(const std::vector<std::string>& entries, const QString& name, QWidget* parent);
// A text field named so.
QLineEdit* MakeField(const QString& name, QWidget* parent);

// Control updates made by the program, which must not count as the person's edits.
void ShowText(QLineEdit* field, const std::string& text);
void ShowEntry(QComboBox* list, int index);
void ShowPosition(QAbstractSlider* slider, int position);

}  // namespace kino::app::effectparts
