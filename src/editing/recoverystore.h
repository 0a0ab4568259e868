#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/vfbdata.h"

namespace kino::editing {

// A project that an editor which did not exit cleanly left in the recovery folder.
struct CRecoverable {
    std::string id;            // the slot of the editor that wrote it
    std::string copyPath;      // the recovered project file
    std::string originalPath;  // the project's own file; empty for an untitled project
    int64_t copyTime = 0;      // when the copy was written (ns since the epoch)
    int64_t originalTime = -1;  // when the original was last written; -1 when missing or untitled
};

// What a look into the recovery folder found: the copies worth offering, newest first,
// and one message for each copy that could not be read (it is set aside, not offered).
struct CRecoveryScan {
    std::vector<CRecoverable> offers;
    std::vector<std::string> problems;
};

// The recovery folder ($XDG_STATE_HOME/kinorama, private to the user): every running
// editor has a slot there, a lock file it holds an flock on for its whole life, and
// while its project has unsaved changes a copy of the project (written exactly as a
// save writes it, atomically) with a small record naming the project's own file. The
// lock tells a live editor from one that crashed, so a second editor never offers or
// removes the copy of a live one.
class CRecoveryStore {
public:
    // "$XDG_STATE_HOME/kinorama", with ~/.local/state when the variable is unset or not
    // absolute; empty when neither it nor HOME is usable.
    static std::string DefaultFolder();

    explicit CRecoveryStore(std::string folder = DefaultFolder());
    // Lets go of the slot but keeps its files, as a crash would: only Release removes them.
    ~CRecoveryStore();
    CRecoveryStore(const CRecoveryStore&) = delete;
    CRecoveryStore& operator=(const CRecoveryStore&) = delete;

    // Creates the folder (mode 0700) and this editor's locked slot. False when the
    // folder cannot be used; every other call then does nothing.
    bool Claim();
    bool IsClaimed() const { return m_lockFd >= 0; }
    const std::string& Folder() const { return m_folder; }
    const std::string& Id() const { return m_id; }
    std::string CopyPath() const;

    // Writes the project's copy and then its record, each atomically; never touches
    // originalPath. False with a message when either cannot be written.
    bool Write(const model::CVFBData& project, const std::string& originalPath,
               std::string* error = nullptr);
    // Removes this editor's copy and record (a save or a clean exit); the slot stays.
    void Discard();
    // Discard, then removes and unlocks the slot itself (a clean exit).
    void Release();

    // The copies of editors that are no longer running. On the way it removes what
    // cannot be offered: slots without a copy, copies not newer than their original
    // file (the user saved or changed it since), and unfinished writes; a copy that
    // cannot be read as a project is renamed "damaged-<id>.krm" and reported.
    CRecoveryScan Scan() const;
    // Removes the slot of a dead editor (after its copy was restored or declined);
    // false when an editor holds it.
    bool Remove(const CRecoverable& recoverable) const;

private:
    std::string SlotPath(const std::string& id, const char* extension) const;

    std::string m_folder;
    std::string m_id;
    int m_lockFd = -1;
};

}  // namespace kino::editing
