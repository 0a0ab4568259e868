/*
 * The Yes/No demonstration prompt. Every way of closing goes through done(): Yes, No, Escape or
 * the window's close button. done() starts the tutorial on accept and stores the check box's
 * choice.
 */
#include "app/demopromptdialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/tutorial.h"
#include "platform/appsettings.h"

namespace kino::app {

CDemoPromptDialog::CDemoPromptDialog(QWidget* parent)
    : QDialog(parent),
      dontAsk_(new QCheckBox(QStringLiteral("Don't ask me agian."), this)),
      yes_(new QPushButton(QStringLiteral("Yes"), this)),
      no_(new QPushButton(QStringLiteral("No"), this)) {
    setWindowTitle(QStringLiteral("Demonstration"));
    auto* question = new QLabel(QStringLiteral("Would you like to view the Kinorama Demonstration?"), this);
    yes_->setDefault(true);
    yes_->setAutoDefault(true);
    // No is not an auto-default button, so Enter always reaches Yes.
    no_->setAutoDefault(false);
    connect(yes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addLayout(buttons);
    layout->addWidget(dontAsk_);
    setSizeGripEnabled(false);
}

void CDemoPromptDialog::done(int result) {
    // answered_ makes sure the tutorial starts and the setting is written only once, even if done
    // runs twice.
    if (!answered_) {
        answered_ = true;
        // The tutorial starts before the dialog closes.
        if (result == QDialog::Accepted) StartTutorial();
        // A failed write is not reported: the prompt simply comes again.
        platform::CAppSettings().WriteNumber("ShowDemo", dontAsk_->isChecked() ? 0 : 1);
    }
    QDialog::done(result);
}

}  // namespace kino::app
