// The movie compiled for the size display: a private temporary file that goes with its
// owner, and the message when it cannot be made.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compilemovie.h"
#include "model/vfbdata.h"
#include "publish/calculatefilesize.h"
#include "publish/publishsummary.h"
#include "publish/tempmoviefile.h"

namespace {

namespace fs = std::filesystem;
using namespace kino::publish;

// Points TMPDIR at a folder of the test's own while it lives.
class TempFolder {
public:
    // The folder name carries the process id. Anything left there by an earlier run with the same
    // id is removed before the folder is made again.
    TempFolder() {
        // The old value is kept as an optional, so an unset TMPDIR is restored as unset rather
        // than as an empty string.
        if (const char* old = std::getenv("TMPDIR")) m_old = old;
        m_path = fs::temp_directory_path() / ("kinorama-tempmovie-" + std::to_string(::getpid()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
        ::setenv("TMPDIR", m_path.c_str(), 1);
    }
    // TMPDIR is restored before the folder is deleted, so later code does not keep a path to a
    // removed folder.
    ~TempFolder() {
        if (m_old) ::setenv("TMPDIR", m_old->c_str(), 1);
        else ::unsetenv("TMPDIR");
        fs::remove_all(m_path);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
    std::optional<std::string> m_old;
};

// Builds a project whose only scene is a single empty frame.
std::unique_ptr<kino::model::CVFBData> SmallProject() {
    auto project = std::make_unique<kino::model::CVFBData>();
    project->AppendScene(std::make_unique<kino::model::CVFBFrame>());
    return project;
}

TEST(TempMovieFile, PrivateFileInTheTemporaryFolderDeletedWithItsOwner) {
    TempFolder temp;
    auto project = SmallProject();
    std::string path;
    std::vector<std::string> statuses;
    CPublishSink sink;
    sink.status = [&](const std::string& text) { statuses.push_back(text); };
    {
        CTempMovieFile file;
        // CalculateFileSize compiles into the given file and returns the size as text, or nothing
        // on failure. The file stays on disk afterwards.
        const std::optional<std::string> size = CalculateFileSize(*project, file, sink);
        ASSERT_TRUE(size);
        path = file.Path();
        EXPECT_EQ(fs::path(path).parent_path(), temp.Path());
        EXPECT_TRUE(fs::path(path).filename().string().starts_with("Temp"));
        EXPECT_EQ(fs::path(path).extension(), ".vts");
        // The reported size, the size on disk and the displayed text must all agree.
        EXPECT_EQ(fs::file_size(path), file.Size());
        EXPECT_EQ(*size, SizeText(file.Size()));
        // A success reports exactly one status line.
        EXPECT_EQ(statuses, std::vector<std::string>{"Ready to Publish."});
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // Only the owner may read or write the temporary movie.
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        // The same movie the compile run writes.
        const fs::path reference = temp.Path() / "reference.swf";
        // A movie written through the compiler directly must be the same size, so the displayed
        // size matches that output.
        ASSERT_TRUE(kino::compiler::WriteMovie(*project, reference.string(), 0,
                                               kino::compiler::kWholeMovie));
        EXPECT_EQ(fs::file_size(reference), file.Size());

        // A second calculation replaces the first file.
        ASSERT_TRUE(file.Compile(*project));
        // Each compile takes a fresh name and deletes the previous file.
        EXPECT_NE(file.Path(), path);
        EXPECT_FALSE(fs::exists(path));
        path = file.Path();
    }
    // Leaving the scope destroys the owner, which removes its last file.
    EXPECT_FALSE(fs::exists(path));
}

TEST(TempMovieFile, UnusableTemporaryFolderGivesThePrepareMessage) {
    // TMPDIR is then pointed at a subfolder that does not exist, so no temporary file can be
    // created there.
    TempFolder temp;
    ::setenv("TMPDIR", (temp.Path() / "missing").c_str(), 1);
    auto project = SmallProject();
    std::vector<PublishMessage> messages;
    CPublishSink sink;
    sink.message = [&](const PublishMessage& box) { messages.push_back(box); };
    CTempMovieFile file;
    // The failure returns no size and leaves the owner without a file.
    EXPECT_FALSE(CalculateFileSize(*project, file, sink));
    EXPECT_FALSE(file.Exists());
    // Exactly one message box is raised, and it carries the preparing text exactly as the user
    // sees it.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "An error has occured, preparing the SWF file.");
}

}  // namespace
