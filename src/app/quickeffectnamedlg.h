#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace kino::app {

// "Quick Effect Name": the name to store the selected object's settings under, typed or
// chosen from the effects the file holds.
class CQuickEffectNameDlg : public QDialog {
public:
    CQuickEffectNameDlg(const QStringList& names, QWidget* parent = nullptr);

    QString Name() const;

private:
    QComboBox* m_names;
};

}  // namespace kino::app
