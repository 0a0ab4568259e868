/*
 * Exercises CKinoramaDoc against real files in a temporary folder for each test. New projects are
 * saved, reopened and saved again so the bytes can be compared. Failed saves and unreadable files
 * are checked for one reported message and for leaving the document as it was. Old VFB projects
 * are converted to their KRM twin path. Every message a document reports goes through the sink
 * that MakeDoc installs into m_messages, so tests can count and compare them. SetUp must run
 * before Path is used, because Path joins onto m_dir.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/kinoramadoc.h"
#include "model/projectfile.h"
#include "model/vfbconversion.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbtextobject.h"
#include "platform/files.h"

namespace kino::model {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Gives each test its own folder, named from the process id and the test name, so separate tests
// and concurrent runs do not share files.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("kino-doc-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an earlier run with the same process id and test name left behind, so
        // every test starts from an empty folder.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // A read failure is recorded as a non-fatal failure naming the path, and the test carries on
    // with whatever the vector holds.
    static Bytes Read(const std::string& path) {
        Bytes bytes;
        EXPECT_EQ(platform::ReadWholeFile(path, bytes), platform::FileErrorKind::None) << path;
        return bytes;
    }
    static void Write(const std::string& path, const Bytes& bytes) {
        // A fatal assertion inside a helper returns from the helper only, so the calling test
        // keeps running after a failed write.
        ASSERT_EQ(platform::WriteFileAtomically(path, bytes), platform::FileErrorKind::None);
    }
    CKinoramaDoc MakeDoc() {
        // Every document made here reports into the same m_messages, so one count covers all the
        // documents in a test.
        return CKinoramaDoc([this](const std::string& m) { m_messages.push_back(m); });
    }

    fs::path m_dir;
    std::vector<std::string> m_messages;
};

TEST_F(DocumentTest, ANewProjectSavedReadAndSavedAgainGivesTheSameBytes) {
    CKinoramaDoc doc = MakeDoc();
    doc.NewDocument();
    // Marking the document modified first shows that a successful SaveAs clears the flag and takes
    // on the new path name.
    doc.SetModifiedFlag();
    ASSERT_TRUE(doc.SaveAs(Path("show.krm")));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), Path("show.krm"));
    const Bytes first = Read(Path("show.krm"));
    // The file is one reference to a new object of the new class "CVFBData", schema 15.
    const Bytes head{0xFF, 0xFF, 15, 0, 8, 0, 'C', 'V', 'F', 'B', 'D', 'a', 't', 'a'};
    ASSERT_GE(first.size(), head.size());
    // Only the first 14 bytes are compared, the length of head.
    EXPECT_EQ(Bytes(first.begin(), first.begin() + 14), head);

    CKinoramaDoc other = MakeDoc();
    // Reading and then saving must reproduce the first file byte for byte, so any field the reader
    // drops or alters shows up as a difference.
    ASSERT_TRUE(other.OpenDocument(Path("show.krm")));
    ASSERT_TRUE(other.SaveAs(Path("again.krm")));
    EXPECT_EQ(Read(Path("again.krm")), first);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocumentTest, LoadingKeepsTheNextCharacterId) {
    CKinoramaDoc doc = MakeDoc();
    doc.NewDocument();
    // Seven allocations on a fresh manager hand out ids 1 to 7 and leave the counter at 8, which
    // must survive the save and the load.
    for (int i = 0; i < 7; ++i) doc.GetData()->m_manager.AllocateCharacterId();
    ASSERT_TRUE(doc.SaveAs(Path("ids.krm")));
    CKinoramaDoc loaded = MakeDoc();
    ASSERT_TRUE(loaded.OpenDocument(Path("ids.krm")));
    EXPECT_EQ(loaded.GetData()->m_manager.AllocateCharacterId(), 8);
}

TEST_F(DocumentTest, AFailedSaveReportsAndKeepsTheOldFileAndTheModifiedFlag) {
    CKinoramaDoc doc = MakeDoc();
    doc.NewDocument();
    ASSERT_TRUE(doc.SaveAs(Path("show.krm")));
    const Bytes saved = Read(Path("show.krm"));
    doc.GetData()->m_description = "changed";
    doc.SetModifiedFlag();
    // A folder where the file should go: it cannot be replaced.
    fs::create_directory(Path("taken.krm"));
    EXPECT_FALSE(doc.SaveAs(Path("taken.krm")));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Access to " + Path("taken.krm") + " was denied.");
    // The failed SaveAs keeps the modified flag, the earlier path name and the earlier file's
    // bytes.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), Path("show.krm"));
    EXPECT_EQ(Read(Path("show.krm")), saved);
    // A folder that does not exist: reported when the user saves...
    EXPECT_FALSE(doc.SaveAs(Path("missing/show.krm")));
    EXPECT_EQ(m_messages.size(), 2u);
    // ...but not for the copy after sending, which only says it failed.
    EXPECT_FALSE(doc.SaveToPath(Path("missing/show.krm")));
    EXPECT_EQ(m_messages.size(), 2u);
    // SaveToPath writes a copy without clearing the modified flag or changing the path name.
    EXPECT_TRUE(doc.SaveToPath(Path("copy.krm")));
    EXPECT_TRUE(doc.IsModified());  // a copy does not save the document
    EXPECT_EQ(doc.GetPathName(), Path("show.krm"));
    // The folder is not empty, so the loop below checks real entries: after the failed and
    // successful writes, no file name containing ".krm." remains.
    EXPECT_EQ(fs::directory_iterator(m_dir) == fs::directory_iterator(), false);
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find(".krm."), std::string::npos) << entry.path();
}

TEST_F(DocumentTest, AFileThatIsNotAProjectLeavesTheOpenProjectAsItWas) {
    CKinoramaDoc doc = MakeDoc();
    doc.NewDocument();
    ASSERT_TRUE(doc.SaveAs(Path("good.krm")));
    doc.GetData()->m_description = "unsaved work";
    doc.SetModifiedFlag();
    // The pointer is kept so each case can check that the project object itself was not replaced.
    const CVFBData* before = doc.GetData();
    const Bytes good = Read(Path("good.krm"));

    const struct {
        const char* name;
        Bytes bytes;
        std::string message;
    } cases[] = {
        {"empty.krm", {}, "An attempt was made to access " + Path("empty.krm") + " past its end."},
        {"cut.krm", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         "An attempt was made to access " + Path("cut.krm") + " past its end."},
        {"nothing.krm", {0, 0}, "Unexpected file format."},
        {"scene.krm", {0xFF, 0xFF, 4, 0, 9, 0, 'C', 'V', 'F', 'B', 'F', 'r', 'a', 'm', 'e'},
         Path("scene.krm") + " contained an unexpected object."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Path(c.name), c.bytes);
        // Messages are cleared for each case, so every failed open must report exactly one.
        m_messages.clear();
        EXPECT_FALSE(doc.OpenDocument(Path(c.name)));
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0], c.message);
        EXPECT_EQ(doc.GetData(), before);
        EXPECT_EQ(doc.GetData()->m_description, "unsaved work");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetPathName(), Path("good.krm"));
    }
    m_messages.clear();
    // A path that does not exist gives only the not-found message, and the open project stays as
    // it was.
    EXPECT_FALSE(doc.OpenDocument(Path("absent.krm")));
    EXPECT_EQ(m_messages, std::vector<std::string>{Path("absent.krm") + " was not found."});
}

// The path is cut at the first ".vfb", matched without regard to case and even inside a folder
// name, and ".krm" is appended. For example, "/data.vfb/old/x.VFB" gives "/data.krm". A path
// without ".vfb" gives an empty string.
TEST(KrmTwinPath, CutsAtTheFirstVfbInAnyCase) {
    EXPECT_EQ(KrmTwinPath("/home/a/show.VFB"), "/home/a/show.krm");
    EXPECT_EQ(KrmTwinPath("/home/a/Show.vfb.bak"), "/home/a/Show.krm");
    EXPECT_EQ(KrmTwinPath("/data.vfb/old/x.VFB"), "/data.krm");
    EXPECT_EQ(KrmTwinPath("/home/a/show.krm"), "");
}

// A project in a ".VFB" file: two texts that look alike and an image object without
// its picture. (The schema does not matter to the conversion; old schemas are read by
// the project-file tests.)
Bytes OldVfbProject() {
    CVFBData data;
    auto scene = std::make_unique<CVFBFrame>();
    for (const char* words : {"Hello", "Hello"}) {
        auto text = std::make_unique<CVFBTextObject>();
        text->m_text = words;
        text->m_fontName = "Arial";
        text->m_fontSize = 24;
        text->m_textColor = 0x0000FF;
        scene->m_objects.push_back(std::move(text));
    }
    auto empty = std::make_unique<CVFBBitmapObject>();
    empty->m_fileName = "gone.jpg";
    scene->m_objects.push_back(std::move(empty));
    data.AppendScene(std::move(scene));
    // The save path ends in .VFB, so the conversion can be seen rewriting it to .krm.
    data.m_savePath = "C:\\Shows\\show.VFB";
    return WriteProjectBytes(data);
}

TEST_F(DocumentTest, AnOldVfbFileOpensAsItsKrmTwinOnce) {
    Write(Path("show.VFB"), OldVfbProject());
    CKinoramaDoc doc = MakeDoc();
    // Opening the VFB converts it, names the document after its KRM twin and reports the
    // conversion once.
    ASSERT_TRUE(doc.OpenDocument(Path("show.VFB")));
    EXPECT_EQ(doc.GetPathName(), Path("show.krm"));
    EXPECT_EQ(m_messages, std::vector<std::string>{"VFB File: " + Path("show.VFB") +
                                                   "\nConverted to\nKRM File: " + Path("show.krm")});
    // The converted project has not been saved as KRM yet, so it counts as modified.
    EXPECT_TRUE(doc.IsModified());
    const CVFBData& p = *doc.GetData();
    EXPECT_EQ(p.m_savePath, "C:\\Shows\\show.krm");
    // Equal texts share one record, which takes two ids and keeps the second.
    ASSERT_EQ(p.GetScene(0)->GetObjectCount(), 2);
    EXPECT_EQ(p.GetScene(0)->GetObject(0)->m_charId, 2);
    EXPECT_EQ(p.GetScene(0)->GetObject(1)->m_charId, 2);
    ASSERT_EQ(p.m_manager.m_textLibrary.GetCount(), 1);
    const engine::CTextObject& record = *p.m_manager.m_textLibrary.GetAt(0);
    EXPECT_EQ(record.m_text, "Hello");
    EXPECT_EQ(record.m_size, 24);
    // A text colour of 0x0000FF comes through with red 0xFF, and the record's alpha is set to
    // 0xFF.
    EXPECT_EQ(record.m_colour2.m_red, 0xFF);
    EXPECT_EQ(record.m_colour2.m_alpha, 0xFF);

    // Once the twin exists it is opened as it is, after saying so.
    m_messages.clear();
    const Bytes twin = Read(Path("show.krm"));
    CKinoramaDoc again = MakeDoc();
    // With show.krm already on disk, the VFB is not converted again: the twin is opened and its
    // bytes stay unchanged.
    ASSERT_TRUE(again.OpenDocument(Path("show.VFB")));
    EXPECT_EQ(m_messages, std::vector<std::string>{"An KRM file of the same name already exists.\nOpening file: " +
                                                   Path("show.krm")});
    EXPECT_EQ(Read(Path("show.krm")), twin);
    EXPECT_EQ(again.GetPathName(), Path("show.krm"));
}

}  // namespace
}  // namespace kino::model
