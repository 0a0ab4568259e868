#pragma once

#include <QObject>
#include <QTimer>
#include <QElapsedTimer>
#include <QString>
#include <chrono>

#include "editing/autosaveschedule.h"
#include "editing/editorsession.h"
#include "editing/recoverystore.h"

class QWidget;

namespace kino::app {

// Keeps a recovery copy of the open project while it has unsaved changes: written a few
// seconds after editing pauses and at most 30 s after the first unsaved change, into the
// recovery folder (never over the project's own file), and removed again by a save or
// a clean exit. At the next start after a crash the copy is offered back.
class CAutosave : public QObject {
public:
    explicit CAutosave(editing::CEditorSession& session, QObject* parent = nullptr);
    // Without CleanExit the copy stays behind, as after a crash.
    ~CAutosave() override;

    // After every change of the project (a command, an undo, a redo).
    void ProjectChanged();
    // After save, save as, new and open: the project's file holds the project.
    void ProjectSaved();
    // On a clean exit: nothing is left to recover.
    void CleanExit();

    // Once at start, after the main window shows: reports copies that cannot be read and
    // offers each copy that a crashed editor left, newest first, naming the project's
    // file and the copy with their times. True when a copy was restored into the
    // session (its file is the project's own, and it is modified); the caller then
    // rebuilds the view. A declined copy is removed.
    static bool OfferRecovery(QWidget* parent, editing::CEditorSession& session);

    // The pause and the limit of the schedule (tests shorten them).
    void SetDelays(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
    // The copy's path while this editor has a slot in the recovery folder.
    QString CopyPath() const;

private:
    static constexpr int kBusyRetryMs = 250;  // look again this soon while a compile runs
    // True when the project's changes are in the copy (or there are none).
    bool WriteCopy();

    editing::CEditorSession& m_session;
    editing::CRecoveryStore m_store;
    editing::CAutosaveSchedule m_schedule;
    QTimer m_timer;
    QElapsedTimer m_clock;

    // The editor's one autosave, which a restored project is handed to.
    static CAutosave* s_current;
};

}  // namespace kino::app
