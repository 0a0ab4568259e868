#pragma once

#include <QDialog>

#include "app/userprompts.h"
#include "editing/copyscenedialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kino::app {

// The "Copy Scene" dialog: the FROM list of scene numbers, the TO position and the two
// options that exclude each other. OK hands the values to apply, which shows any error
// box and keeps the dialog open by returning false.
class CCopySceneDlg : public QDialog {
public:
    CCopySceneDlg(editing::CCopySceneDialog& values, IUserPrompts::CopySceneApply apply, QWidget* parent = nullptr);

    void accept() override;

private:
    void ShowOptions();

    editing::CCopySceneDialog& m_values;
    IUserPrompts::CopySceneApply m_apply;
    QComboBox* m_from;
    QLineEdit* m_to;
    QCheckBox* m_continue;
    QCheckBox* m_effects;
};

}  // namespace kino::app
