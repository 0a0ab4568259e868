// The recent file list: newest first, no path twice, four at most, kept in the settings.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "editing/recentfilelist.h"

namespace kino::editing {
namespace {

using Files = std::vector<std::string>;

TEST(RecentFileListTest, KeepsFourNewestFirstWithoutRepeats) {
    CRecentFileList list;
    // Each Add puts its path in front, so adding a, b, c and d in that order reads back as d, c,
    // b, a.
    for (const char* path : {"/a.krm", "/b.krm", "/c.krm", "/d.krm"}) list.Add(path);
    EXPECT_EQ(list.Files(), Files({"/d.krm", "/c.krm", "/b.krm", "/a.krm"}));
    // Adding a path that is already listed moves it to the front instead of listing it twice, so b
    // goes from third place to first.
    list.Add("/b.krm");
    EXPECT_EQ(list.Files(), Files({"/b.krm", "/d.krm", "/c.krm", "/a.krm"}));
    // A fifth distinct path pushes out the oldest one, a, and the list stays at four entries.
    list.Add("/e.krm");
    EXPECT_EQ(list.Files(), Files({"/e.krm", "/b.krm", "/d.krm", "/c.krm"}));
    list.Remove("/d.krm");
    // An empty path is not added, so after d is removed the list reads e, b, c.
    list.Add("");
    EXPECT_EQ(list.Files(), Files({"/e.krm", "/b.krm", "/c.krm"}));
}

TEST(RecentFileListTest, SettingsKeepTheListAndForgetRemovedEntries) {
    const std::string path = (std::filesystem::temp_directory_path() / "kinorama-recent-test.ini").string();
    // Deletes any file left by an earlier run, so the settings start with no recent entries.
    std::remove(path.c_str());
    const platform::CAppSettings settings(path);
    CRecentFileList list;
    for (const char* file : {"/a.krm", "/b.krm", "/c.krm"}) list.Add(file);
    list.Store(settings);
    list.Remove("/b.krm");
    list.Remove("/a.krm");
    // Storing the one-entry list after the three-entry list must leave no stale second or third
    // entry, as the loaded result shows.
    list.Store(settings);

    CRecentFileList loaded;
    loaded.Add("/other.krm");
    // Load replaces what the list held rather than merging into it, so /other.krm is gone
    // afterwards.
    loaded.Load(settings);
    EXPECT_EQ(loaded.Files(), Files({"/c.krm"}));
    // Entries are stored under keys numbered from 1, and the newest entry gets key 1.
    EXPECT_EQ(settings.ReadText("Recent File 1"), "/c.krm");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace kino::editing
