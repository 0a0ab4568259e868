/*
 * Shows the publish wizard's last page and carries out its two commands. initializePage refills
 * the address, recipients and status text from the project's publication record each time the page
 * is entered. Launch opens the address in the browser, first asking the launcher for a served
 * address when it is not an http or https address. Send posts the presentation to the recipients
 * through the hosting service. When that changed the project's recipients, Send marks the project
 * changed outside the undo history and calls the context's changed callback.
 */
#include "app/publishdonepage.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accountpassword.h"
#include "app/qtext.h"
#include "app/userprompts.h"
#include "editing/editorsession.h"
#include "platform/appsettings.h"
#include "publish/completetext.h"
#include "publish/presentationlauncher.h"
#include "publish/serviceaccount.h"
#include "publish/serviceemail.h"
#include "publish/xmlposter.h"

namespace kino::app {

// The context is copied, but its session, prompts and launcher are references, so they must
// outlive the page.
CPublishDonePage::CPublishDonePage(const CPublishContext& context, QWidget* parent)
    : QWizardPage(parent), m_context(context) {
    setObjectName("PublishDonePage");
    setTitle("Publication complete");
    m_address = new QLineEdit(this);
    m_address->setObjectName("PresentationUrl");
    m_statusText = new QPlainTextEdit(this);
    m_statusText->setObjectName("CompleteStatus");
    m_statusText->setReadOnly(true);
    m_recipients = new QLineEdit(this);
    m_recipients->setObjectName("Recipients");
    m_send = new QPushButton("Sen&d", this);
    m_send->setObjectName("SendButton");
    m_launch = new QPushButton("&Launch", this);
    m_launch->setObjectName("LaunchButton");

    auto* fields = new QFormLayout;
    fields->addRow("Presentation URL", m_address);
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(m_recipients, 1);
    sendRow->addWidget(m_send);
    fields->addRow("Recipients", sendRow);
    auto* launchRow = new QHBoxLayout;
    launchRow->addStretch(1);
    launchRow->addWidget(m_launch);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_statusText, 1);
    layout->addLayout(launchRow);

    connect(m_launch, &QPushButton::clicked, this, &CPublishDonePage::Launch);
    connect(m_send, &QPushButton::clicked, this, &CPublishDonePage::Send);
}

// Anything the user typed into the fields is overwritten each time the page is entered.
void CPublishDonePage::initializePage() {
    const model::CVFBData& project = m_context.session.Project();
    m_address->setText(FromProjectText(publish::CompleteAddress(project)));
    m_recipients->setText(FromProjectText(project.m_pubRecipients));
    m_statusText->setPlainText(FromProjectText(publish::CompleteStatusText(project)));
}

void CPublishDonePage::Launch() {
    const std::string address = ToProjectText(m_address->text());
    // An empty address is told as an error and nothing is launched.
    if (address.empty()) {
        m_context.prompts.Tell({editing::ErrorCaption(""), publish::kNothingToLaunchMessage});
        return;
    }
    std::string target = address;
    if (target.rfind("http://", 0) != 0 && target.rfind("https://", 0) != 0) {
        // A page on disk: a folder that cannot be served is told; a browser that does not
        // start is not.
        std::string error;
        target = m_context.launcher.ServedAddress(address, &error);
        if (target.empty()) {
            m_context.prompts.Tell({editing::ErrorCaption("Launch"), error});
            return;
        }
    }
    m_context.launcher.Launch(target);
}

void CPublishDonePage::Send() {
    model::CVFBData& project = m_context.session.Project();
    publish::CServiceAccount account = publish::ReadServiceAccount(platform::CAppSettings());
    const std::string address = ToProjectText(m_address->text());
    const std::string recipients = ToProjectText(m_recipients->text());
    // The password is only needed when the request can go out at all.
    if (!project.m_pubUrl.empty() && !address.empty() && !recipients.empty() && !account.site.empty() &&
        address.find(account.site) != std::string::npos) {
        // A remembered password is used first; otherwise the user is asked and the typed one is
        // remembered, and cancelling the prompt ends Send without sending.
        std::optional<std::string> password = AccountPassword(account.userName);
        if (!password) {
            const std::optional<QString> typed = m_context.prompts.ServicePassword(FromProjectText(account.userName));
            if (!typed) return;
            password = ToProjectText(*typed);
            RememberAccountPassword(account.userName, *password);
        }
        account.password = *password;
    }
    // The recipients from before the send are kept to tell afterwards whether SendToRecipients
    // changed the record.
    const std::string before = project.m_pubRecipients;
    publish::CPostOptions options;
    options.caFile = account.caFile;
    publish::CXmlPoster poster(std::move(options));
    // The wait cursor covers the send, which blocks the page's own thread until it returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const publish::PublishMessage box = publish::SendToRecipients(poster, account, project, address, recipients);
    QApplication::restoreOverrideCursor();
    m_context.prompts.Tell({box.caption, box.text});
    // Only a change of the stored recipients marks the project changed; a send that leaves them
    // equal reports nothing.
    if (project.m_pubRecipients != before) {
        m_context.session.MarkChangedOutsideHistory();
        if (m_context.changed) m_context.changed();
    }
}

}  // namespace kino::app
