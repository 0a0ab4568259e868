#pragma once

#include <QDialog>

class QLineEdit;

namespace kino::app {

class IUserPrompts;

// The hosting service account: the request and site addresses and the account fields of
// the settings, and the password, which OK stores in the desktop's keyring (without a
// keyring it is kept for this run only, and the prompts say so). An empty password field
// leaves the stored password as it is.
//
// Controls: "ServiceAddress", "ServiceSite", "UserName", "UserFirstName", "UserLastName",
// "UserCompany", "UserEmail", "UserPassword"; OK and Cancel.
class CServiceAccountDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kNoKeyringMessage =
        "No keyring is available: the password is kept until Kinorama ends and asked again after.";

    explicit CServiceAccountDlg(IUserPrompts& prompts, QWidget* parent = nullptr);

    void accept() override;

private:
    IUserPrompts& m_prompts;
    QLineEdit* m_address;
    QLineEdit* m_site;
    QLineEdit* m_userName;
    QLineEdit* m_firstName;
    QLineEdit* m_lastName;
    QLineEdit* m_company;
    QLineEdit* m_email;
    QLineEdit* m_password;
};

}  // namespace kino::app
