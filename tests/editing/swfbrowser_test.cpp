// The SWF file browser: which files its list shows and how, reading a real folder, the
// OK check, the dialog's layout and the folders it can navigate to.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "editing/swfbrowserchoice.h"
#include "editing/swfbrowserfolder.h"
#include "editing/swfbrowserlayout.h"
#include "editing/swffilelist.h"

namespace kino::editing::test {
namespace {

namespace fs = std::filesystem;

// Up to 1048576 bytes, sizes are whole kilobytes rounded to nearest with a floor of 1, so 1535
// gives 1 and 1536 gives 2. Above that, sizes are megabytes with two decimals, so 2000000 /
// 1048576 ≈ 1.907 shows as "1.91 MB".
TEST(SwfFileListTest, SizesAreKilobytesUpToOneMegabyteAndMegabytesAbove) {
    struct Case {
        std::uintmax_t bytes;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "1 KB"},
        {1024, "1 KB"},
        {1025, "1 KB"},  // whole kilobytes from here on, which rounds to 1 as well
        {1535, "1 KB"},
        {1536, "2 KB"},
        {10240, "10 KB"},
        {1'048'575, "1024 KB"},
        {1'048'576, "1024 KB"},  // exactly one megabyte is still in kilobytes
        {1'048'577, "1.00 MB"},
        {1'572'864, "1.50 MB"},
        {2'000'000, "1.91 MB"},
        {5'368'709'120, "5120.00 MB"},
    };
    for (const Case& c : cases) EXPECT_EQ(SwfSizeText(c.bytes), c.text) << c.bytes << " bytes";
}

// The mark is ".swf" matched in any case anywhere in the path. So "intro_swf" and a bare "swf"
// fail, while a folder named "clips.swf" makes every path inside it match.
TEST(SwfFileListTest, APathIsListedWhenItContainsTheSwfMarkInAnyCase) {
    struct Case {
        const char* path;
        bool listed;
    };
    const std::vector<Case> cases = {
        {"/home/ann/intro.swf", true},
        {"/home/ann/INTRO.SWF", true},
        {"/home/ann/intro.Swf", true},
        {"/home/ann/intro.swf.bak", true},    // a further extension
        {"/home/ann/clips.swf/notes.txt", true},  // the folder's name counts too
        {"/home/ann/intro.sw", false},
        {"/home/ann/intro_swf", false},
        {"/home/ann/swf", false},
        {"/home/ann/intro.fla", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsListedAsSwf(c.path), c.listed) << c.path;
}

// Entries keep their given order and unlisted ones are dropped. The folder column ends in exactly
// one separator whether or not the given folder had one.
TEST(SwfFileListTest, RowsKeepTheListingOrderAndShowTheFolderWithASeparator) {
    const std::vector<CFolderEntry> entries = {
        {"notes.txt", 10}, {"outro.swf", 2'000'000}, {"Intro.SWF", 2048}, {"old.swf.bak", 500}, {"swf", 1},
    };
    const std::vector<CSwfFileRow> expected = {
        {"outro.swf", "1.91 MB", "/home/ann/"},
        {"Intro.SWF", "2 KB", "/home/ann/"},
        {"old.swf.bak", "1 KB", "/home/ann/"},
    };
    EXPECT_EQ(SwfFileRows("/home/ann", entries), expected);
    EXPECT_EQ(SwfFileRows("/home/ann/", entries), expected);

    // Inside a folder whose name holds the mark, every entry is listed.
    EXPECT_EQ(SwfFileRows("/home/ann/clips.swf", entries).size(), entries.size());
    EXPECT_TRUE(SwfFileRows("/home/ann", {}).empty());
}

// A fresh folder, removed with its contents afterwards.
class SwfFolderTest : public ::testing::Test {
protected:
    // mkdtemp replaces the Xs in place, which is why the string's own buffer is passed. A null
    // result means no folder was made, and the test stops.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kino-swfbrowser-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Removal errors go into the error_code instead of throwing from TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void WriteFile(const std::string& name, size_t bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << std::string(bytes, 'x');
    }

    fs::path dir_;
};

TEST_F(SwfFolderTest, ReadingAFolderListsItsSwfFilesWithTheirSizes) {
    WriteFile("intro.swf", 3000);
    WriteFile("empty.SWF", 0);
    WriteFile("notes.txt", 50);
    fs::create_directory(dir_ / "more.swf");                        // a folder has no length
    fs::create_symlink(dir_ / "missing", dir_ / "gone.swf");        // nor has a broken link
    fs::create_symlink(dir_ / "intro.swf", dir_ / "linked.swf");  // a link to a file has its file's

    std::vector<CSwfFileRow> rows = ReadSwfFileRows(dir_.string());
    // Sorted by name because directory iteration order is unspecified.
    std::sort(rows.begin(), rows.end(), [](const CSwfFileRow& a, const CSwfFileRow& b) { return a.name < b.name; });
    const std::string folder = dir_.string() + "/";
    // 3000 bytes round to 3 KB and a 0-byte file still shows 1 KB. more.swf and gone.swf do not
    // appear, since neither has a length.
    const std::vector<CSwfFileRow> expected = {
        {"empty.SWF", "1 KB", folder},
        {"intro.swf", "3 KB", folder},
        {"linked.swf", "3 KB", folder},
    };
    EXPECT_EQ(rows, expected);

    // A folder that does not exist, and a path naming a file, both read as an empty list rather
    // than an error.
    EXPECT_TRUE(ReadSwfFileRows((dir_ / "absent").string()).empty());
    EXPECT_TRUE(ReadSwfFileRows((dir_ / "intro.swf").string()).empty());
}

TEST_F(SwfFolderTest, OnlyAnExistingAbsoluteFolderCanBeNavigatedTo) {
    WriteFile("intro.swf", 10);
    fs::create_directory(dir_ / "sub");
    fs::create_directory_symlink(dir_ / "sub", dir_ / "shortcut");
    const std::string dir = dir_.string();

    struct Case {
        std::string path;
        std::optional<std::string> folder;
    };
    // An existing folder comes back with one trailing separator and is otherwise unchanged: a link
    // keeps its own name and "sub/../sub" is not simplified.
    const std::vector<Case> cases = {
        {dir, dir + "/"},
        {dir + "/sub/", dir + "/sub/"},
        {dir + "/shortcut", dir + "/shortcut/"},
        {dir + "/sub/../sub", dir + "/sub/../sub/"},
        {dir + "/intro.swf", std::nullopt},  // a file, not a folder
        {dir + "/absent", std::nullopt},
        {dir_.filename().string(), std::nullopt},  // relative
        {"C:\\Movies\\", std::nullopt},
        {"", std::nullopt},
    };
    // The path is quoted in failure output so an empty path is visible.
    for (const Case& c : cases) EXPECT_EQ(SwfBrowserFolder(c.path), c.folder) << "'" << c.path << "'";
}

TEST(SwfBrowserChoiceTest, OkNeedsASelectedFile) {
    CSwfBrowserChoice choice;
    choice.FolderShown("/home/ann/");
    choice.FolderShown("/home/ann/clips/");

    // An empty selection is refused with a message under the program's caption.
    const std::optional<CUserMessage> refused = choice.Ok("");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text, "Please select a file or click Cancel.");
    EXPECT_EQ(refused->caption, kProgramCaption);

    // A selected file is accepted with no message, and the choice records it along with the folder
    // last shown.
    EXPECT_EQ(choice.Ok("/home/ann/clips/intro.swf"), std::nullopt);
    EXPECT_EQ(choice.File(), "/home/ann/clips/intro.swf");
    EXPECT_EQ(choice.Folder(), "/home/ann/clips/");
}

TEST(SwfBrowserLayoutTest, TheFrameFillsTheMiddleAndTheButtonsSitAboutTheCentre) {
    struct Case {
        CSize client;
        CRect frame;
        CPoint ok;
        CPoint cancel;
        int directoryRight;
    };
    // Width 600 places OK at 220 = 300 − 80 and Cancel at 305 = 300 + 5, both 25 above the bottom,
    // and the frame ends 65 above the bottom. Width 601 gives the same x, so the half is rounded
    // down.
    const CRect directory{80, 5, 300, 25};
    const std::vector<Case> cases = {
        {{600, 400}, {0, 32, 600, 335}, {220, 375}, {305, 375}, 600},
        {{601, 401}, {0, 32, 601, 336}, {220, 376}, {305, 376}, 601},
        // Shrunk below the margins: the frame gets no height, the edit no negative width.
        {{60, 50}, {0, 32, 60, 32}, {-50, 25}, {35, 25}, 80},
    };
    for (const Case& c : cases) {
        const CSwfBrowserLayout layout = CSwfBrowserLayout::For(c.client, directory);
        EXPECT_EQ(layout.frame, c.frame) << c.client;
        EXPECT_EQ(layout.ok, c.ok) << c.client;
        EXPECT_EQ(layout.cancel, c.cancel) << c.client;
        // The directory edit keeps its left, top and bottom and stretches its right to the client
        // width, but never below its left of 80, as the 60-wide case shows.
        EXPECT_EQ(layout.directory, (CRect{80, 5, c.directoryRight, 25})) << c.client;
    }
}

}  // namespace
}  // namespace kino::editing::test
