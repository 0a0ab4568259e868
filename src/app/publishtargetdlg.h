#pragma once

#include <QDialog>

#include "app/userprompts.h"

class QRadioButton;

namespace kino::app {

// The "Publish" dialog: where "&Publish" publishes, the hosting service ("Publish to
// Vantri", object name "PublishToService") or a folder ("Publish to Hard Drive",
// "PublishToHardDrive", chosen at the start); OK and Cancel.
class CPublishTargetDlg : public QDialog {
    Q_OBJECT

public:
    explicit CPublishTargetDlg(QWidget* parent = nullptr);

    IUserPrompts::PublishTarget Target() const;

private:
    QRadioButton* m_service;
    QRadioButton* m_hardDrive;
};

}  // namespace kino::app
