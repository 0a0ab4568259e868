/*
 * Drives the recovery copy of the open project. Each change restarts a single-shot timer with the
 * delay the schedule computes, and the timeout writes the copy through the recovery store unless a
 * preview compile or a project worker holds the project. A save discards the copy, and a clean
 * exit releases the store. The constructor claims a slot in the recovery folder and registers the
 * object as s_current. OfferRecovery uses s_current to share that store and to write a fresh copy
 * of a restored project.
 */
#include "app/autosave.h"

#include <QDateTime>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include "editing/projectworker.h"
#include "preview/previewcompile.h"

namespace kino::app {

namespace {

// Paths are held as strings in the local 8-bit encoding.
QString FromLocal(const std::string& path) { return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())); }

// Times arrive in nanoseconds since the epoch, and dividing by 1 000 000 gives milliseconds: 5 000
// 000 ns becomes 5 ms.
QString TimeText(int64_t nanoseconds) {
    return QDateTime::fromMSecsSinceEpoch(nanoseconds / 1000000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Question(const editing::CRecoverable& offer) {
    const QString copy = FromLocal(offer.copyPath);
    const QString copyLine = QStringLiteral("Recovered copy: %1 (written %2)").arg(copy, TimeText(offer.copyTime));
    // An empty original path marks an untitled project, so the question names only the copy.
    if (offer.originalPath.empty()) {
        return QStringLiteral("Kinorama did not exit normally while an untitled project had unsaved "
                              "changes.\n\n%1\n\nOpen the recovered project?")
            .arg(copyLine);
    }
    const QString original = FromLocal(offer.originalPath);
    // A negative originalTime marks a project file that no longer exists.
    const QString originalLine =
        offer.originalTime < 0 ? QStringLiteral("Project file: %1 (missing)").arg(original)
                               : QStringLiteral("Project file: %1 (saved %2)").arg(original, TimeText(offer.originalTime));
    return QStringLiteral("Kinorama did not exit normally while %1 had unsaved changes. The recovered "
                          "copy is newer than the project file.\n\n%2\n%3\n\nOpen the recovered project?")
        .arg(original, originalLine, copyLine);
}

}  // namespace

CAutosave* CAutosave::s_current = nullptr;

CAutosave::CAutosave(editing::CEditorSession& session, QObject* parent)
    : QObject(parent), m_session(session) {
    // Without a successful claim, ProjectChanged returns at once and no copy is ever scheduled.
    m_store.Claim();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { WriteCopy(); });
    // Gives the schedule a running millisecond count to measure the quiet pause and the limit
    // against.
    m_clock.start();
    s_current = this;
}

CAutosave::~CAutosave() {
    if (s_current == this) s_current = nullptr;
}

void CAutosave::SetDelays(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    m_schedule = editing::CAutosaveSchedule(quiet.count(), limit.count());
}

QString CAutosave::CopyPath() const { return FromLocal(m_store.CopyPath()); }

void CAutosave::ProjectChanged() {
    if (!m_store.IsClaimed()) return;
    // The schedule turns the current elapsed time into the wait from now. Restarting the timer
    // replaces any timeout still pending.
    const int64_t delay = m_schedule.Changed(m_clock.elapsed());
    m_timer.start(std::chrono::milliseconds(delay));
}

void CAutosave::ProjectSaved() {
    // The timer is stopped before the copy is discarded, so a pending timeout cannot write a copy
    // of a project that is already saved.
    m_timer.stop();
    m_schedule.Reset();
    m_store.Discard();
}

void CAutosave::CleanExit() {
    // The timer is stopped first, so no write can follow the release.
    m_timer.stop();
    m_schedule.Reset();
    m_store.Release();
}

bool CAutosave::WriteCopy() {
    // The timer also fires inside the preview's progress dialog and the publishing
    // wizard, while a worker has the project: the copy waits until the worker is done.
    if (preview::IsPreviewCompiling() || editing::ProjectWorkerRunning()) {
        // Waits 250 ms and tries again without resetting the schedule, so the pending change is
        // still counted.
        m_timer.start(std::chrono::milliseconds(kBusyRetryMs));
        return false;
    }
    // The schedule is reset before the checks, so the next change starts a new limit period.
    m_schedule.Reset();
    // Undoing back to the saved state leaves nothing to recover.
    if (!m_session.IsModified()) {
        m_store.Discard();
        return true;
    }
    // A copy that cannot be written is tried again at the next change; the user's
    // work goes on undisturbed.
    return m_store.Write(m_session.Project(), m_session.Document().GetPathName());
}

bool CAutosave::OfferRecovery(QWidget* parent, editing::CEditorSession& session) {
    editing::CRecoveryStore ownStore;
    // With no autosave alive, a store of its own is scanned instead.
    const editing::CRecoveryStore& store = s_current != nullptr ? s_current->m_store : ownStore;
    const editing::CRecoveryScan scan = store.Scan();
    if (!scan.problems.empty()) {
        QStringList lines;
        for (const std::string& problem : scan.problems) lines << FromLocal(problem);
        QMessageBox::warning(parent, QStringLiteral("Kinorama"), lines.join(QStringLiteral("\n\n")));
    }
    for (const editing::CRecoverable& offer : scan.offers) {
        const auto answer = QMessageBox::question(parent, QStringLiteral("Kinorama"), Question(offer),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // A declined copy is removed and the loop moves on to the next offer.
        if (answer != QMessageBox::Yes) {
            store.Remove(offer);
            continue;
        }
        // The first accepted offer ends the loop. A failed restore returns false and leaves that
        // copy in place.
        if (!session.RestoreProject(offer.copyPath, offer.originalPath)) return false;
        // The dead editor's copy goes once this editor holds its own.
        if (s_current != nullptr && &s_current->m_session == &session && s_current->WriteCopy())
            store.Remove(offer);
        return true;
    }
    return false;
}

}  // namespace kino::app
