/*
 * Asks whether to publish to the hosting service or to the hard drive with two radio buttons, the
 * hard drive checked at start. Target reports the service only when its button is checked; OK and
 * Cancel close the dialog through accept and reject.
 */
#include "app/publishtargetdlg.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kino::app {

CPublishTargetDlg::CPublishTargetDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("PublishTargetDialog");
    setWindowTitle("Publish");
    m_service = new QRadioButton("Publish to Vantri", this);
    m_service->setObjectName("PublishToService");
    m_hardDrive = new QRadioButton("Publish to Hard Drive", this);
    m_hardDrive->setObjectName("PublishToHardDrive");
    m_hardDrive->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_service);
    layout->addWidget(m_hardDrive);
    layout->addWidget(buttons);
}

IUserPrompts::PublishTarget CPublishTargetDlg::Target() const {
    // The two radio buttons share a parent and so are exclusive; any state but the service checked
    // yields HardDrive.
    return m_service->isChecked() ? IUserPrompts::PublishTarget::Service : IUserPrompts::PublishTarget::HardDrive;
}

}  // namespace kino::app
