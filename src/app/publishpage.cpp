/*
 * Runs the publish wizard's publication page: a size calculation on entry and a publication on
 * demand, each on the single worker thread held in m_worker. Every start first joins the previous
 * worker, so at most one runs, and m_workerGuard is held while a worker may touch the project.
 * Worker callbacks reach the page through MakeSink's queued calls. The end of each run is posted
 * back the same way to SizeCalculated or RunEnded, which join the worker and restore the buttons.
 * m_calculating and m_publishing feed IsBusy, which decides isComplete and whether the page can be
 * left.
 */
#include "app/publishpage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accountpassword.h"
#include "app/qtext.h"
#include "app/serviceaccountdlg.h"
#include "app/userprompts.h"
#include "compiler/compilecancel.h"
#include "editing/editorsession.h"
#include "platform/appsettings.h"
#include "publish/calculatefilesize.h"
#include "publish/presentationlauncher.h"
#include "publish/publishsummary.h"
#include "publish/publishtodisk.h"
#include "publish/serviceaccount.h"
#include "publish/servicepublisher.h"
#include "publish/servicetexts.h"
#include "publish/tempmoviefile.h"

namespace kino::app {

CPublishPage::CPublishPage(const CPublishContext& context, QWidget* parent)
    : QWizardPage(parent), m_context(context) {
    setObjectName("PublishPage");
    setTitle("Publication");
    m_summary = new QPlainTextEdit(this);
    m_summary->setObjectName("PublishSummary");
    m_summary->setReadOnly(true);
    m_status = new QLabel(this);
    m_status->setObjectName("PublishStatus");
    m_status->setWordWrap(true);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("PublishProgress");
    m_progress->setRange(0, 100);
    m_emailToSelf = new QCheckBox("Receive Email Presentation ", this);
    m_emailToSelf->setObjectName("EmailToSelf");
    m_publish = new QPushButton("&Publish", this);
    m_publish->setObjectName("PublishButton");
    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("CancelPublishButton");
    m_account = new QPushButton("Account...", this);
    m_account->setObjectName("AccountButton");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_account);
    buttons->addStretch(1);
    buttons->addWidget(m_publish);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary, 1);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(m_emailToSelf);
    layout->addLayout(buttons);

    connect(m_publish, &QPushButton::clicked, this, &CPublishPage::Publish);
    connect(m_cancel, &QPushButton::clicked, this, &CPublishPage::CancelPublication);
    connect(m_account, &QPushButton::clicked, this, &CPublishPage::EditAccount);
}

CPublishPage::~CPublishPage() {
    // A run still going is told to stop at its next step; the compiled movie goes with
    // the page.
    if (m_compileCancel) m_compileCancel->Request();
    if (m_service) m_service->Cancel();
    // Joining waits for the run to stop at its next step, since the worker uses the movie, cancel
    // flag and service this page owns.
    JoinWorker();
}

void CPublishPage::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
    // The guard is released only after the join, once no worker can reach the project.
    m_workerGuard.reset();
}

std::string CPublishPage::Title() const {
    const std::string& path = m_context.session.Document().GetPathName();
    // An unsaved document publishes under the title "Untitled".
    return path.empty() ? std::string("Untitled") : path;
}

std::string CPublishPage::MoviePath() const { return m_movie ? m_movie->Path() : std::string(); }

publish::CPublishSink CPublishPage::MakeSink() {
    publish::CPublishSink sink;
    sink.status = [this](const std::string& text) {
        // Each callback posts a queued call, so its body runs later on the page's thread; the text
        // is copied into the call because the worker's string may be gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, shown = QString::fromStdString(text)] {
                // After Cancel, statuses still queued from the run are dropped so the cancelled
                // status stays shown.
                if (!m_runCancelled) SetStatus(shown);
            },
            Qt::QueuedConnection);
    };
    sink.progress = [this](int value) {
        QMetaObject::invokeMethod(
            this,
            [this, value] {
                if (!m_runCancelled) m_progress->setValue(value);
            },
            Qt::QueuedConnection);
    };
    sink.message = [this](const publish::PublishMessage& box) {
        QMetaObject::invokeMethod(
            this, [this, box] { m_context.prompts.Tell({box.caption, box.text}); }, Qt::QueuedConnection);
    };
    sink.modified = [this] {
        // Only a flag is set here; RunEnded marks the project changed after the worker is joined.
        QMetaObject::invokeMethod(this, [this] { m_modified = true; }, Qt::QueuedConnection);
    };
    return sink;
}

void CPublishPage::SetStatus(const QString& text) {
    // The warning follows every non-empty status on its own line; an empty status shows the
    // warning alone, and with no warning the status shows as given.
    if (m_warning.isEmpty() || text.isEmpty())
        m_status->setText(text.isEmpty() ? m_warning : text);
    else
        m_status->setText(text + "\n" + m_warning);
}

void CPublishPage::initializePage() {
    // Entering the page again drops the previous warning and summary and starts a fresh size
    // calculation with Publish and Cancel disabled.
    JoinWorker();
    m_warning.clear();
    m_summaryText = publish::PublishSummary(m_context.session.Project(), publish::PublicationName(Title()));
    m_summary->setPlainText(FromProjectText(m_summaryText));
    SetStatus(publish::kCalculatingFileSize);
    m_progress->setValue(0);
    m_publish->setEnabled(false);
    m_cancel->setEnabled(false);
    StartSizeCalculation();
}

void CPublishPage::StartSizeCalculation() {
    // A new temporary movie and cancel flag replace the previous ones; the worker gets raw
    // pointers to both, so neither may be replaced while it runs.
    m_movie = std::make_unique<publish::CTempMovieFile>();
    m_compileCancel = std::make_unique<compiler::CCompileCancel>();
    m_calculating = true;
    m_sizeKnown = false;
    m_runCancelled = false;
    setCursor(Qt::WaitCursor);
    // completeChanged makes the wizard ask isComplete again, which is false while calculating.
    emit completeChanged();
    model::CVFBData& project = m_context.session.Project();
    m_workerGuard.emplace();
    // Assigning to a joinable std::thread calls std::terminate, so each path that starts a worker
    // has joined the previous one first.
    m_worker = std::thread([this, &project, sink = MakeSink(), movie = m_movie.get(),
                            cancel = m_compileCancel.get()] {
        std::optional<std::string> size = publish::CalculateFileSize(project, *movie, sink, cancel);
        // The result is posted to SizeCalculated, which joins this thread from the page's thread.
        QMetaObject::invokeMethod(this, [this, size] { SizeCalculated(size); }, Qt::QueuedConnection);
    });
}

void CPublishPage::SizeCalculated(const std::optional<std::string>& sizeText) {
    JoinWorker();
    m_calculating = false;
    m_sizeKnown = true;
    unsetCursor();
    // With no size text, Publish stays disabled, yet the size counts as known and the page can be
    // left.
    if (sizeText) {
        m_summaryText = publish::WithSizeText(m_summaryText, *sizeText);
        m_summary->setPlainText(FromProjectText(m_summaryText));
        m_publish->setEnabled(true);
    }
    emit completeChanged();
}

bool CPublishPage::isComplete() const { return !IsBusy(); }

// Leaving is refused with a message while calculating and silently while publishing; otherwise the
// temporary movie is removed first.
bool CPublishPage::validatePage() {
    if (m_calculating) {
        m_context.prompts.Tell({editing::kProgramCaption, publish::kCalculationNotComplete});
        return false;
    }
    if (m_publishing) return false;
    if (m_movie) m_movie->Remove();
    return true;
}

void CPublishPage::Publish() {
    if (IsBusy()) return;
    const std::optional<IUserPrompts::PublishTarget> target = m_context.prompts.ChoosePublishTarget();
    if (!target) return;
    if (*target == IUserPrompts::PublishTarget::HardDrive) {
        // The folder is asked here, on the page's thread, before the run starts: the run
        // then takes it at its folder step.
        PublishToDisk(m_context.prompts.ChooseFolder(publish::kChooseFolderTitle,
                                                     FromPath(publish::PublishStartFolder())));
    } else {
        PublishToService();
    }
}

// An empty folder means the prompt was cancelled; it is still handed to the run, which receives it
// at its folder step.
void CPublishPage::PublishToDisk(const std::optional<QString>& folder) {
    JoinWorker();
    // A fresh cancel flag per disk run; Cancel requests it and the run checks it.
    m_compileCancel = std::make_unique<compiler::CCompileCancel>();
    m_runCancelled = false;
    m_publishing = true;
    m_modified = false;
    m_publish->setEnabled(false);
    m_cancel->setEnabled(true);
    m_account->setEnabled(false);
    setCursor(Qt::WaitCursor);
    emit completeChanged();
    std::optional<std::string> chosen;
    if (folder) chosen = ToPath(*folder);
    model::CVFBData& project = m_context.session.Project();
    m_workerGuard.emplace();
    m_worker = std::thread([this, &project, title = Title(), chosen, sink = MakeSink(),
                            cancel = m_compileCancel.get()] {
        const publish::DiskPublication result = publish::PublishToDisk(
            project, title, [chosen](const std::string&) { return chosen; }, sink, *cancel);
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                const bool complete = result.outcome == publish::DiskOutcome::Complete;
                // A page on disk plays through the local server of its folder.
                if (complete) m_context.launcher.Launch(result.pagePath);
                RunEnded(complete);
            },
            Qt::QueuedConnection);
    });
}

void CPublishPage::PublishToService() {
    publish::CServiceAccount account = publish::ReadServiceAccount(platform::CAppSettings());
    // The password is settled before anything else, so cancelling the prompt leaves the page and
    // its state untouched.
    std::optional<std::string> password = AccountPassword(account.userName);
    if (!password) {
        const std::optional<QString> typed = m_context.prompts.ServicePassword(FromProjectText(account.userName));
        if (!typed) return;
        password = ToProjectText(*typed);
        RememberAccountPassword(account.userName, *password);
    }
    account.password = *password;

    JoinWorker();
    // A service run has no compile cancel flag; Cancel reaches it through m_service instead, and
    // the compiled movie is passed on by path.
    m_compileCancel.reset();
    m_runCancelled = false;
    // The warning from PasswordWarning follows every status until RunEnded clears it.
    m_warning = QString::fromStdString(publish::PasswordWarning(account.address));
    m_publishing = true;
    m_modified = false;
    m_publish->setEnabled(false);
    m_cancel->setEnabled(true);
    m_account->setEnabled(false);
    setCursor(Qt::WaitCursor);
    SetStatus(QString());
    emit completeChanged();
    publish::CPostOptions options;
    options.caFile = account.caFile;
    m_service = std::make_unique<publish::CServicePublisher>(m_context.session.Project(), Title(),
                                                             std::move(account), MakeSink(), std::move(options));
    m_service->SetMoviePath(MoviePath());
    m_service->SetEmailToSelf(m_emailToSelf->isChecked());
    m_workerGuard.emplace();
    // The worker gets a raw pointer to m_service, which RunEnded resets only after the join.
    m_worker = std::thread([this, service = m_service.get()] {
        const publish::ServiceRunEnd end = service->Run();
        QMetaObject::invokeMethod(
            this, [this, end] { RunEnded(end == publish::ServiceRunEnd::Finished); }, Qt::QueuedConnection);
    });
}

void CPublishPage::CancelPublication() {
    // Either may be absent: disk runs have no m_service, and service runs no m_compileCancel.
    if (m_compileCancel) m_compileCancel->Request();
    if (m_service) m_service->Cancel();
    // "&Publish" comes back once the run has stopped at its next step; what the run still
    // says until then would hide that it was cancelled.
    m_runCancelled = true;
    m_cancel->setEnabled(false);
    SetStatus(publish::kPublicationCancelled);
    m_progress->setValue(0);
}

void CPublishPage::RunEnded(bool toNextPage) {
    JoinWorker();
    m_service.reset();
    m_publishing = false;
    m_warning.clear();
    unsetCursor();
    m_publish->setEnabled(true);
    m_cancel->setEnabled(false);
    m_account->setEnabled(true);
    // The modified flag is consumed once; the session is marked changed outside the undo history
    // and the context's callback is told.
    if (m_modified) {
        m_modified = false;
        m_context.session.MarkChangedOutsideHistory();
        if (m_context.changed) m_context.changed();
    }
    emit completeChanged();
    // Published fires only for a complete or finished run, after the buttons have been restored.
    if (toNextPage) emit Published();
}

void CPublishPage::EditAccount() {
    // The account dialog runs modally; nothing on the page is refreshed after it closes.
    CServiceAccountDlg dialog(m_context.prompts, this);
    dialog.exec();
}

}  // namespace kino::app
