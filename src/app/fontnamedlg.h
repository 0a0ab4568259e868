#pragma once

#include <functional>

#include <QDialog>

class QLineEdit;

namespace kino::app {

// "Font Configuration Name": the name of a text style to save, at most 20 characters.
// OK hands the name to accept; a name it refuses keeps the dialog open.
class CFontNameDlg : public QDialog {
public:
    static constexpr int kMaxLength = 20;
    using Accept = std::function<bool(const QString& name)>;

    CFontNameDlg(Accept accept, QWidget* parent = nullptr);

    void accept() override;

private:
    Accept m_accept;
    QLineEdit* m_name;
};

}  // namespace kino::app
