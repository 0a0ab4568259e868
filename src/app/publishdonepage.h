#pragma once

#include <QWizardPage>

#include "app/publishcontext.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kino::app {

// The wizard's "Publication complete" page: the presentation's address, the status text
// of the project's publication record, the recipients to e-mail a presentation on the
// hosting service to with "Sen&d", and "&Launch", which shows the presentation in the
// browser (a page on disk through the local server of its folder).
//
// Controls: "PresentationUrl" ("Presentation URL"), "CompleteStatus" (read-only text),
// "Recipients", "SendButton" ("Sen&d"), "LaunchButton" ("&Launch").
class CPublishDonePage : public QWizardPage {
    Q_OBJECT

public:
    CPublishDonePage(const CPublishContext& context, QWidget* parent = nullptr);

    void initializePage() override;

    void Launch();
    void Send();

private:
    CPublishContext m_context;
    QLineEdit* m_address;
    QPlainTextEdit* m_statusText;
    QLineEdit* m_recipients;
    QPushButton* m_send;
    QPushButton* m_launch;
};

}  // namespace kino::app
