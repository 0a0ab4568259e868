/*
 * Edits the publishing account kept in the application settings. The constructor reads the account
 * and fills one line edit per field; accept writes the fields back before closing. The password is
 * never read into the form, and a non-empty one is handed to KeepAccountPassword separately. A
 * failure to keep the password only warns, while a failure to write the settings keeps the dialog
 * open.
 */
#include "app/serviceaccountdlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/accountpassword.h"
#include "app/qtext.h"
#include "app/userprompts.h"
#include "platform/appsettings.h"
#include "publish/serviceaccount.h"

namespace kino::app {

CServiceAccountDlg::CServiceAccountDlg(IUserPrompts& prompts, QWidget* parent) : QDialog(parent), m_prompts(prompts) {
    setObjectName("ServiceAccountDialog");
    setWindowTitle("Account");
    const publish::CServiceAccount account = publish::ReadServiceAccount(platform::CAppSettings());
    auto* form = new QFormLayout;
    // Each field turns project bytes into Qt text and is added as a labelled row; the edit is
    // returned so a member can keep it.
    const auto add = [&](const char* name, const char* label, const std::string& value) {
        auto* edit = new QLineEdit(FromProjectText(value), this);
        edit->setObjectName(name);
        // Wide enough for a whole request address.
        edit->setMinimumWidth(380);
        form->addRow(label, edit);
        return edit;
    };
    m_address = add("ServiceAddress", "Request address:", account.address);
    m_site = add("ServiceSite", "Site address:", account.site);
    m_userName = add("UserName", "User name:", account.userName);
    m_firstName = add("UserFirstName", "First name:", account.firstName);
    m_lastName = add("UserLastName", "Last name:", account.lastName);
    m_company = add("UserCompany", "Company:", account.company);
    m_email = add("UserEmail", "E-mail address:", account.email);
    // The password field always starts empty and hides what is typed.
    m_password = add("UserPassword", "Password:", {});
    m_password->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CServiceAccountDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CServiceAccountDlg::accept() {
    publish::CServiceAccount account;
    // Only the two addresses are trimmed; names, company and e-mail are stored as typed.
    account.address = ToProjectText(m_address->text().trimmed());
    account.site = ToProjectText(m_site->text().trimmed());
    account.userName = ToProjectText(m_userName->text());
    account.firstName = ToProjectText(m_firstName->text());
    account.lastName = ToProjectText(m_lastName->text());
    account.company = ToProjectText(m_company->text());
    account.email = ToProjectText(m_email->text());
    if (!publish::WriteServiceAccount(platform::CAppSettings(), account)) {
        m_prompts.Tell({editing::ErrorCaption("Account"), "The account could not be written to the settings."});
        // After a write failure the dialog stays open with the typed values.
        return;
    }
    // An empty password field skips storing a password; a failure to keep a typed one warns but
    // still closes the dialog.
    if (!m_password->text().isEmpty() && !KeepAccountPassword(account.userName, ToProjectText(m_password->text())))
        m_prompts.Tell({editing::kProgramCaption, kNoKeyringMessage});
    QDialog::accept();
}

}  // namespace kino::app
