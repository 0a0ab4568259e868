// The recovery folder: an editor's copy of its unsaved project is exactly what a save
// writes, a live editor's copy is never offered or removed, a dead editor's copy is
// offered only when it is newer than its project's file, and damaged or unfinished
// copies are reported or cleared away without being offered.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "editing/recoverystore.h"
#include "platform/files.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

namespace fs = std::filesystem;

// Test fixture that points every recovery store at state/kinorama inside the session fixture's
// temporary folder. Its helpers fake a crashed editor, list the recovery folder in sorted order,
// set file times to exact nanoseconds and overwrite a file with given bytes.
class RecoveryTest : public SessionTest {
protected:
    std::string Folder() const { return folder_.Path("state/kinorama"); }

    // An editor that wrote a copy of the session's project and then crashed.
    std::string CrashedEditor(const std::string& originalPath) {
        // The store is destroyed at return without Release, and the tests treat that as the crash:
        // its copy and record stay behind for a later Scan to find.
        CRecoveryStore store(Folder());
        EXPECT_TRUE(store.Claim());
        std::string error;
        // The streamed error text is printed only if the write fails.
        EXPECT_TRUE(store.Write(session_.Project(), originalPath, &error)) << error;
        // Callers build the copy's and the record's file names from this id, as Folder()/id.krm
        // and Folder()/id.record.
        return store.Id();
    }

    // The files of the recovery folder, by name.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // directory_iterator gives no particular order, so the names are sorted before they are
        // compared with expected lists.
        for (const auto& entry : fs::directory_iterator(Folder())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    static void SetTime(const std::string& path, int64_t nanoseconds) {
        // Splits the count into whole seconds and the remaining nanoseconds, so 2'500'000'000
        // becomes {2, 500000000}.
        const struct timespec t {static_cast<time_t>(nanoseconds / 1000000000), nanoseconds % 1000000000};
        // The same time is given for both access and modification, because utimensat takes access
        // first and modification second.
        const struct timespec times[2] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    static void WriteText(const std::string& path, const std::string& text) {
        // The temporary stream writes the bytes unchanged, replaces any earlier content and closes
        // at the end of the statement.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
};

TEST_F(RecoveryTest, CopyIsTheSavedBytesInAPrivateFolderAndLeavesTheUserFileAlone) {
    const std::string original = folder_.Path("show.krm");
    ASSERT_TRUE(session_.SaveProjectAs(original));
    std::vector<uint8_t> before;
    // Reading the user's file before the project changes lets the later comparison show that Write
    // never touches it.
    platform::ReadWholeFile(original, before);
    session_.InsertScene();

    CRecoveryStore store(Folder());
    ASSERT_TRUE(store.Claim());
    ASSERT_TRUE(store.Write(session_.Project(), original));
    std::vector<uint8_t> copy, after;
    platform::ReadWholeFile(store.CopyPath(), copy);
    platform::ReadWholeFile(original, after);
    // Saved() comes from the session fixture, and the copy must match it byte for byte.
    EXPECT_EQ(copy, Saved());
    EXPECT_EQ(after, before);
    struct stat st {};
    ASSERT_EQ(::stat(Folder().c_str(), &st), 0);
    // Only the permission bits are compared: the folder must be readable, writable and searchable
    // by its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second write replaces the copy and leaves no temporary file behind.
    session_.InsertScene();
    // This second write goes to the same store, so it must replace the first copy in place.
    ASSERT_TRUE(store.Write(session_.Project(), original));
    platform::ReadWholeFile(store.CopyPath(), copy);
    EXPECT_EQ(copy, Saved());
    const std::string id = store.Id();
    // Exactly three files remain, all named by the id: the copy, the lock and the record, with no
    // temporary file left over.
    EXPECT_EQ(Files(), (std::vector<std::string>{id + ".krm", id + ".lock", id + ".record"}));
}

TEST_F(RecoveryTest, LiveEditorIsNeverOfferedNorRemovedAndACrashedOneIsRestored) {
    const std::string original = folder_.Path("show.krm");
    ASSERT_TRUE(session_.SaveProjectAs(original));
    // Sets the project file's time to one second after the epoch, so any copy written now counts
    // as newer.
    SetTime(original, 1'000'000'000);  // long before the copy
    // The project now differs from the saved file, so the restored label shows that the copy, not
    // the file, was loaded.
    ASSERT_TRUE(session_.RenameScene(0, "Edited").changed);

    auto first = std::make_unique<CRecoveryStore>(Folder());
    ASSERT_TRUE(first->Claim());
    ASSERT_TRUE(first->Write(session_.Project(), original));
    const std::string id = first->Id();

    // A second editor can claim a slot in the same folder and gets an id of its own.
    CRecoveryStore second(Folder());
    ASSERT_TRUE(second.Claim());
    EXPECT_NE(second.Id(), id);
    // The first editor still holds its lock, so its copy counts as live and is not offered.
    EXPECT_TRUE(second.Scan().offers.empty());
    CRecoverable live;
    live.id = id;
    // Remove refuses an entry that belongs to a live editor, and the copy stays on disk.
    EXPECT_FALSE(second.Remove(live));
    EXPECT_TRUE(platform::FileExists(Folder() + "/" + id + ".krm"));

    first.reset();  // the first editor dies without a clean exit
    const CRecoveryScan scan = second.Scan();
    ASSERT_EQ(scan.offers.size(), 1u);
    EXPECT_TRUE(scan.problems.empty());
    const CRecoverable& offer = scan.offers[0];
    EXPECT_EQ(offer.id, id);
    EXPECT_EQ(offer.originalPath, original);
    // originalTime is in nanoseconds, in the same units SetTime used.
    EXPECT_EQ(offer.originalTime, 1'000'000'000);
    EXPECT_GT(offer.copyTime, offer.originalTime);

    CEditorSession restored;
    ASSERT_TRUE(restored.RestoreProject(offer.copyPath, offer.originalPath));
    EXPECT_EQ(restored.LinkSceneLabels(), (std::vector<std::string>{"Edited"}));
    EXPECT_EQ(restored.Document().GetPathName(), original);
    // The restored project differs from what the file on disk holds, so it counts as modified from
    // the start.
    EXPECT_TRUE(restored.IsModified());
    // The file does not hold the restored project: undoing a later step keeps it modified.
    restored.InsertScene();
    // Undoing back to the restored state still leaves the project modified, because the file does
    // not hold that state.
    restored.Undo();
    EXPECT_TRUE(restored.IsModified());
    ASSERT_TRUE(restored.SaveProject());
    EXPECT_FALSE(restored.IsModified());

    EXPECT_TRUE(second.Remove(offer));
    // Remove deleted the dead editor's copy and record, and no leftover of the dead editor
    // remains. Only the second editor's lock is left.
    EXPECT_EQ(Files(), (std::vector<std::string>{second.Id() + ".lock"}));
}

// Table-driven test: each case decides whether the project is titled and whether its file exists,
// sets the file's time relative to the copy's time, and checks whether the copy is offered.
TEST_F(RecoveryTest, OfferedOnlyWhenNewerThanTheProjectFile) {
    struct Case {
        const char* name;
        bool titled;
        bool originalExists;
        // The project file's time is set to the copy's time minus this value, so 5'000'000'000
        // means five seconds older. A value of 0 is a tie, and a tie is not offered.
        int64_t originalAge;  // ns before the copy; negative is after
        bool offered;
    };
    const Case cases[] = {
        {"untitled", false, false, 0, true},
        {"original missing", true, false, 0, true},
        {"original older", true, true, 5'000'000'000, true},
        {"original as new", true, true, 0, false},
        {"original newer", true, true, -5'000'000'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no recovery folder, so copies from earlier cases cannot be
        // counted.
        fs::remove_all(Folder());
        // An untitled project is written with an empty project path.
        const std::string original = c.titled ? folder_.Path("show.krm") : std::string();
        // Removes the file saved by an earlier case, so the cases without a file really have none.
        fs::remove(folder_.Path("show.krm"));
        if (c.originalExists) {
            ASSERT_TRUE(session_.SaveProjectAs(original));
        }
        const std::string id = CrashedEditor(original);
        const std::string copy = Folder() + "/" + id + ".krm";
        if (c.originalExists) {
            struct stat st {};
            ASSERT_EQ(::stat(copy.c_str(), &st), 0);
            // Worked example: a copy stamped at 100 s and 0 ns with an age of 5'000'000'000 gives
            // the project file a time of 95 s.
            SetTime(original, st.st_mtim.tv_sec * 1'000'000'000 + st.st_mtim.tv_nsec - c.originalAge);
        }
        CRecoveryStore store(Folder());
        const CRecoveryScan scan = store.Scan();
        EXPECT_TRUE(scan.problems.empty());
        ASSERT_EQ(scan.offers.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(scan.offers[0].originalPath, original);
            // originalTime is -1 exactly when there was no project file to compare with, whether
            // the project was untitled or its file was missing.
            EXPECT_EQ(scan.offers[0].originalTime == -1, !c.originalExists);
        } else {
            // A copy that is not newer than its file is deleted together with the dead editor's
            // other files.
            EXPECT_TRUE(fs::is_empty(Folder())) << "a stale copy is removed";
        }
    }
}

TEST_F(RecoveryTest, NewestCopyComesFirst) {
    const std::string older = CrashedEditor("");
    // Copy times of 2 s and 3 s make the order depend on copy time alone, not on the order in
    // which the copies were written.
    SetTime(Folder() + "/" + older + ".krm", 2'000'000'000);
    session_.InsertScene();
    const std::string newer = CrashedEditor("");
    SetTime(Folder() + "/" + newer + ".krm", 3'000'000'000);
    // Scanning needs no claim: this store never claims a slot.
    const CRecoveryScan scan = CRecoveryStore(Folder()).Scan();
    ASSERT_EQ(scan.offers.size(), 2u);
    EXPECT_EQ(scan.offers[0].id, newer);
    EXPECT_EQ(scan.offers[1].id, older);
}

TEST_F(RecoveryTest, DamagedAndUnfinishedCopiesAreNeverOffered) {
    const std::vector<uint8_t> good = Saved();
    struct Case {
        const char* name;
        std::function<void(const std::string& copy, const std::string& record)> damage;
        bool reported;  // set aside and reported, or an unfinished write quietly removed
    };
    // Each damage function gets the copy's path and the record's path. A reported case must leave
    // only the copy set aside under a damaged- name, while a missing copy or a missing record
    // counts as an unfinished write.
    const Case cases[] = {
        {"truncated copy",
         [&](const std::string& copy, const std::string&) {
             // Cuts the copy to half the bytes of a good save.
             fs::resize_file(copy, good.size() / 2);
         },
         true},
        {"empty copy", [](const std::string& copy, const std::string&) { fs::resize_file(copy, 0); }, true},
        {"copy of another kind",
         [](const std::string& copy, const std::string&) { WriteText(copy, "FWS\x05 not a project"); }, true},
        {"garbage record",
         [](const std::string&, const std::string& record) { WriteText(record, "original /x\nwritten"); },
         true},
        {"record with a bad escape",
         [](const std::string&, const std::string& record) {
             // The record layout is kept, but the original path holds the escape \q, which the
             // record reader does not accept.
             WriteText(record, "Kinorama recovery 1\noriginal \\q\nwritten 1\noriginalTime -1\n");
         },
         true},
        {"record too long",
         [](const std::string&, const std::string& record) {
             // A 20000-character original path makes the record longer than the reader allows.
             WriteText(record, "Kinorama recovery 1\noriginal " + std::string(20000, 'a') +
                                   "\nwritten 1\noriginalTime -1\n");
         },
         true},
        {"no record", [](const std::string&, const std::string& record) { fs::remove(record); }, false},
        {"no copy", [](const std::string& copy, const std::string&) { fs::remove(copy); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        const std::string id = CrashedEditor("");
        // The file names follow the layout built from the id.
        c.damage(Folder() + "/" + id + ".krm", Folder() + "/" + id + ".record");
        const CRecoveryScan scan = CRecoveryStore(Folder()).Scan();
        EXPECT_TRUE(scan.offers.empty());
        // The id begins with "editor-", and the set-aside copy keeps the rest, so editor-XYZ
        // becomes damaged-XYZ.krm.
        const std::string aside = "damaged-" + id.substr(std::string("editor-").size()) + ".krm";
        if (c.reported) {
            ASSERT_EQ(scan.problems.size(), 1u);
            EXPECT_NE(scan.problems[0].find(aside), std::string::npos) << scan.problems[0];
            // The damaged record and the dead editor's other files are gone, and only the
            // set-aside copy stays.
            EXPECT_EQ(Files(), (std::vector<std::string>{aside}));
        } else {
            EXPECT_TRUE(scan.problems.empty());
            EXPECT_TRUE(fs::is_empty(Folder()));
        }
        // Reported once: the next start finds nothing more to say.
        EXPECT_TRUE(CRecoveryStore(Folder()).Scan().problems.empty());
    }
}

TEST_F(RecoveryTest, LeftoversOfDeadEditorsAreCleared) {
    CRecoveryStore live(Folder());
    ASSERT_TRUE(live.Claim());
    const std::string dead = CrashedEditor("");
    // An editor that died while claiming its slot, and one that died inside a write.
    WriteText(Folder() + "/editor-Q1w2E3.new", "");
    // A name with a suffix after .krm stands for a write that was cut off before it finished.
    WriteText(Folder() + "/" + dead + ".krm.Ab12Cd", "partial");
    const CRecoveryScan scan = live.Scan();
    ASSERT_EQ(scan.offers.size(), 1u);
    ASSERT_TRUE(live.Remove(scan.offers[0]));
    // Removing the offer also clears the unfinished claim and the partial write, leaving only the
    // live editor's lock.
    EXPECT_EQ(Files(), (std::vector<std::string>{live.Id() + ".lock"}));
}

TEST_F(RecoveryTest, SaveDiscardsTheCopyAndCleanExitTheSlot) {
    CRecoveryStore store(Folder());
    ASSERT_TRUE(store.Claim());
    ASSERT_TRUE(store.Write(session_.Project(), ""));
    // Discard deletes the copy and the record but keeps the lock, so the slot stays claimed.
    store.Discard();
    EXPECT_EQ(Files(), (std::vector<std::string>{store.Id() + ".lock"}));
    ASSERT_TRUE(store.Write(session_.Project(), ""));
    // Release gives up the slot and deletes the lock as well, after which Write fails.
    store.Release();
    EXPECT_TRUE(fs::is_empty(Folder()));
    EXPECT_FALSE(store.Write(session_.Project(), ""));
}

TEST_F(RecoveryTest, FolderFromTheEnvironmentAndAnUnusableFolder) {
    const char* state = std::getenv("XDG_STATE_HOME");
    // The old values are saved so the environment can be put back for the other tests.
    const std::string previous = state != nullptr ? state : "";
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "/";
    ::setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    // An absolute XDG_STATE_HOME is used as given, with kinorama appended.
    EXPECT_EQ(CRecoveryStore::DefaultFolder(), "/somewhere/state/kinorama");
    ::setenv("XDG_STATE_HOME", "relative", 1);
    ::setenv("HOME", "/home/someone", 1);
    // A relative XDG_STATE_HOME is ignored, and the folder falls back to
    // $HOME/.local/state/kinorama.
    EXPECT_EQ(CRecoveryStore::DefaultFolder(), "/home/someone/.local/state/kinorama");
    if (state != nullptr) {
        ::setenv("XDG_STATE_HOME", previous.c_str(), 1);
    } else {
        ::unsetenv("XDG_STATE_HOME");
    }
    ::setenv("HOME", home.c_str(), 1);

    // A regular file standing where a directory is needed makes the recovery folder impossible to
    // create.
    WriteText(folder_.Path("file"), "x");
    CRecoveryStore store(folder_.Path("file") + "/kinorama");
    // Each call reports failure or offers nothing, rather than stopping the editor.
    EXPECT_FALSE(store.Claim());
    EXPECT_FALSE(store.Write(session_.Project(), ""));
    EXPECT_TRUE(store.Scan().offers.empty());
}

}  // namespace
}  // namespace kino::editing::test
