#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QWizardPage>

#include "app/publishcontext.h"
#include "editing/projectworker.h"
#include "publish/publishsink.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kino::compiler {
class CCompileCancel;
}

namespace kino::publish {
class CServicePublisher;
class CTempMovieFile;
}

namespace kino::app {

// The wizard's "Publication" page. Entering it shows the movie's summary and compiles the
// movie on a worker thread for its size; "&Publish" asks where to publish and runs the
// publication on a worker thread; "Cancel" sets the run's cancel flag, which the run looks
// at between its steps. The workers' status texts, progress and messages reach the page
// on its own thread. The page cannot be left while the size is being calculated, nor
// while a publication runs; leaving it deletes the compiled movie.
//
// Controls: "PublishSummary" (read-only text), "PublishStatus" (status line),
// "PublishProgress" (0 to 100), "EmailToSelf" ("Receive Email Presentation "),
// "PublishButton" ("&Publish"), "CancelPublishButton" ("Cancel"), "AccountButton"
// ("Account...", the hosting service account).
class CPublishPage : public QWizardPage {
    Q_OBJECT

public:
    CPublishPage(const CPublishContext& context, QWidget* parent = nullptr);
    ~CPublishPage() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    // Whether a worker runs (the size calculation or a publication): the wizard then
    // refuses to close.
    bool IsBusy() const { return m_calculating || m_publishing; }
    bool SizeKnown() const { return m_sizeKnown; }
    // The compiled movie of the size display; empty when there is none.
    std::string MoviePath() const;

    // The buttons' commands.
    void Publish();
    void CancelPublication();
    void EditAccount();

signals:
    // A publication ended with a result for the publication-complete page.
    void Published();

private:
    // A sink whose callbacks, called on a worker, run on this page's thread.
    publish::CPublishSink MakeSink();
    void SetStatus(const QString& text);
    void StartSizeCalculation();
    void SizeCalculated(const std::optional<std::string>& sizeText);
    void PublishToDisk(const std::optional<QString>& folder);
    void PublishToService();
    // The end of a publication run on the page's thread: the worker is joined, the record's
    // change reported and, when finished, the wizard moves on.
    void RunEnded(bool toNextPage);
    void JoinWorker();
    std::string Title() const;

    CPublishContext m_context;
    QPlainTextEdit* m_summary;
    QLabel* m_status;
    QProgressBar* m_progress;
    QCheckBox* m_emailToSelf;
    QPushButton* m_publish;
    QPushButton* m_cancel;
    QPushButton* m_account;

    std::string m_summaryText;
    std::unique_ptr<publish::CTempMovieFile> m_movie;
    std::unique_ptr<compiler::CCompileCancel> m_compileCancel;
    std::unique_ptr<publish::CServicePublisher> m_service;
    std::thread m_worker;
    // Keeps the autosave away from the project while the worker has it.
    std::optional<editing::CProjectWorkerGuard> m_workerGuard;
    bool m_calculating = false;
    bool m_publishing = false;
    bool m_sizeKnown = false;
    // The run asked to mark the project modified; done on the page's thread once it ends,
    // so that nothing reads the project while the worker still compiles it.
    bool m_modified = false;
    // "Cancel" was pressed: the rest of the run's status texts and progress are not shown.
    bool m_runCancelled = false;
    // Shown after every status while a password may go out unencrypted.
    QString m_warning;
};

}  // namespace kino::app
