#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace kino::app {

// The "Demonstration" prompt: "Yes" (default) and "No", and the check box that stops it
// from coming back. However it closes, it writes "ShowDemo"; "Yes" starts the tutorial
// first.
class CDemoPromptDialog : public QDialog {
public:
    explicit CDemoPromptDialog(QWidget* parent = nullptr);

    QCheckBox* DontAsk() const { return dontAsk_; }
    QPushButton* YesButton() const { return yes_; }
    QPushButton* NoButton() const { return no_; }

    void done(int result) override;

private:
    QCheckBox* dontAsk_;
    QPushButton* yes_;
    QPushButton* no_;
    bool answered_ = false;
};

}  // namespace kino::app
