/*
 * Exercises the file helpers in a temporary folder made for each test. WriteFileAtomically
 * replaces a file whole and leaves no temporary entry behind, even when it fails. ReadWholeFile
 * reports a missing file and a folder as different error kinds. CopyFileNoOverwrite refuses a
 * target that exists, and FileErrorMessage turns an error kind into a sentence naming the file.
 * EntryCount counts what the folder holds, so a stray temporary file shows up as an extra entry.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace kino::platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep folders apart, both between tests and between runs
        // at the same time.
        m_dir = fs::temp_directory_path() / ("kino-files-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }
    // Counts only the direct entries of m_dir, so a temporary file left beside the target raises
    // the count.
    size_t EntryCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }
    fs::path m_dir;
};

// A failed read fails the calling test through EXPECT_EQ, and the bytes are still returned as
// ReadWholeFile left them.
std::vector<uint8_t> ReadBack(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), FileErrorKind::None);
    return bytes;
}

TEST_F(FilesTest, AnAtomicWriteReplacesTheFileAndLeavesNothingElse) {
    const std::string path = Path("show.krm");
    // The second content is longer than the first and holds 0 and 0xFF bytes, so a truncated or
    // text-mode write would not match.
    const std::vector<uint8_t> first{1, 2, 3}, second{0, 0xFF, 7, 9};
    ASSERT_EQ(WriteFileAtomically(path, first), FileErrorKind::None);
    EXPECT_EQ(ReadBack(path), first);
    ASSERT_EQ(WriteFileAtomically(path, second), FileErrorKind::None);
    EXPECT_EQ(ReadBack(path), second);
    // Only show.krm remains after both writes.
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FilesTest, AFailedWriteKeepsWhatWasThereAndLeavesNoTemporaryFile) {
    // The target is a folder: the new file cannot be renamed over it.
    const std::string folder = Path("taken");
    fs::create_directory(folder);
    std::ofstream(folder + "/inside") << "keep";
    EXPECT_NE(WriteFileAtomically(folder, std::vector<uint8_t>{1}), FileErrorKind::None);
    EXPECT_TRUE(fs::is_directory(folder));
    // Still one entry: the folder itself, with no temporary file left beside it.
    EXPECT_EQ(EntryCount(), 1u);
    bool created = false;
    EXPECT_NE(WriteFileAtomically(folder, std::vector<uint8_t>{1}, &created), FileErrorKind::None);
    EXPECT_TRUE(created);  // it failed while writing, not while creating
    // A folder that does not exist.
    EXPECT_EQ(WriteFileAtomically(Path("missing/show.krm"), std::vector<uint8_t>{1}, &created),
              FileErrorKind::NotFound);
    // With the parent folder missing, nothing was created and the kind is NotFound.
    EXPECT_FALSE(created);
}

TEST_F(FilesTest, ReadingReportsAMissingFileAndAFolder) {
    // The buffer starts non-empty to show that a failed read clears it.
    std::vector<uint8_t> bytes{9};
    EXPECT_EQ(ReadWholeFile(Path("none.krm"), bytes), FileErrorKind::NotFound);
    EXPECT_TRUE(bytes.empty());
    // Reading a folder is reported as AccessDenied, not NotFound.
    EXPECT_EQ(ReadWholeFile(m_dir.string(), bytes), FileErrorKind::AccessDenied);
}

TEST_F(FilesTest, CopyingNeverOverwritesAnExistingFile) {
    const std::string from = Path("show.VFB"), to = Path("show.krm");
    std::ofstream(from) << "old project";
    ASSERT_EQ(CopyFileNoOverwrite(from, to), FileErrorKind::None);
    EXPECT_EQ(ReadBack(to), ReadBack(from));
    // The target is changed first, so a copy that overwrote it would be caught by the read-back
    // below.
    std::ofstream(to) << "newer";
    EXPECT_EQ(CopyFileNoOverwrite(from, to), FileErrorKind::AlreadyExists);
    const std::vector<uint8_t> newer{'n', 'e', 'w', 'e', 'r'};
    EXPECT_EQ(ReadBack(to), newer);
    // A missing source fails with NotFound and leaves no target file behind.
    EXPECT_EQ(CopyFileNoOverwrite(Path("gone.VFB"), Path("gone.krm")), FileErrorKind::NotFound);
    EXPECT_FALSE(fs::exists(Path("gone.krm")));
}

TEST(FileErrorMessages, NameTheFileInTheStandardForms) {
    EXPECT_EQ(FileErrorMessage(FileErrorKind::AccessDenied, "/a/b.krm"), "Access to /a/b.krm was denied.");
    EXPECT_EQ(FileErrorMessage(FileErrorKind::NotFound, "b.krm"), "b.krm was not found.");
    // ENOSPC maps to the disk-space message, while EBADF falls through to the message for an
    // unexpected error.
    EXPECT_EQ(FileErrorMessage(FileErrorKindFromErrno(ENOSPC), "b.krm"),
              "There is not enough space on the disk to write b.krm.");
    EXPECT_EQ(FileErrorMessage(FileErrorKindFromErrno(EBADF), "b.krm"),
              "An unexpected error occurred while accessing b.krm.");
}

}  // namespace
}  // namespace kino::platform
