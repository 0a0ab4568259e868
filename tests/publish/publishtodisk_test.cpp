// Publishing to the hard drive: the folder D/N and its files, the steps' status texts and
// progress, the publication record, the settings, and what a missing template, a missing
// player, a cancel and a second publication leave behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compiler/compilemovie.h"
#include "model/vfbdata.h"
#include "platform/appsettings.h"
#include "publish/htmlpage.h"
#include "publish/projector.h"
#include "publish/publishtodisk.h"

namespace {

namespace fs = std::filesystem;
using namespace kino::publish;

// Reads the whole file in binary mode. A missing file gives an empty string, because the stream
// fails at once.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// File names directly inside a folder, held in a set so comparisons ignore directory order; a
// subfolder appears as its plain name.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// One scene of a second on a 320 x 240 stage.
std::unique_ptr<kino::model::CVFBData> SmallProject() {
    auto project = std::make_unique<kino::model::CVFBData>();
    auto scene = std::make_unique<kino::model::CVFBFrame>();
    scene->m_duration = 1.0;
    project->AppendScene(std::move(scene));
    project->m_width = 320;
    project->m_height = 240;
    project->m_bgColor = 0x00336699;
    return project;
}

// The title marker appears twice, so the test fails unless every occurrence is replaced.
const char* const kTemplate =
    "<html><head><title>INSERT_TITLE_HERE</title></head>\n"
    "<body><h1>INSERT_TITLE_HERE</h1>\nINSERT_SOURCE_CODE_HERE\n</body></html>\n";
// Arbitrary player bytes, checked only for appearing unchanged at the head of the projector.
const char* const kPlayer = "\x7f" "ELF stand-in player bytes";

// A program folder with a template, a player and a Ruffle copy, a settings file of the
// test's own that names it, and the destination D; every status, progress value and
// message of the run is kept.
class PublishToDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is named after the process id and the test name so that separate runs and tests
        // never share folders. Anything left over from an earlier run is removed first.
        root = fs::temp_directory_path() /
               ("kinorama-publish-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        program = root / "program";
        destination = root / "out";
        fs::create_directories(destination);
        WriteText(program / "FLTemp.htm", kTemplate);
        WriteText(program / "FlashPla", kPlayer);
        WriteText(program / "ruffle" / "ruffle.js", "// player script");
        WriteText(program / "ruffle" / "core.wasm", std::string("\0asm", 4));
        // The earlier value of the settings variable is kept so that TearDown can restore it.
        // Pointing the variable at a file inside root keeps every CAppSettings in the run on the
        // test's own file.
        if (const char* old = std::getenv("KINORAMA_SETTINGS")) oldSettings = old;
        ::setenv("KINORAMA_SETTINGS", (root / "settings.ini").c_str(), 1);
        // ProgramPath tells the publisher where the template, the player and the ruffle folder
        // are.
        kino::platform::CAppSettings().WriteText("ProgramPath", program.string());

        // Every status, progress value, message and modified call is recorded for the checks.
        sink.status = [this](const std::string& text) { statuses.push_back(text); };
        sink.progress = [this](int value) { progresses.push_back(value); };
        sink.message = [this](const PublishMessage& box) { messages.push_back(box); };
        sink.modified = [this] { ++modifiedCount; };
    }
    void TearDown() override {
        if (oldSettings) ::setenv("KINORAMA_SETTINGS", oldSettings->c_str(), 1);
        else ::unsetenv("KINORAMA_SETTINGS");
        fs::remove_all(root);
    }

    // Runs a publication whose folder chooser records the folder it is asked to start from and
    // always answers with destination.
    DiskPublication Publish(kino::model::CVFBData& project, const std::string& title) {
        const FolderChoice choose = [this](const std::string& start) {
            startFolders.push_back(start);
            return std::optional<std::string>(destination.string());
        };
        return PublishToDisk(project, title, choose, sink, cancel);
    }

    fs::path root, program, destination;
    std::optional<std::string> oldSettings;
    CPublishSink sink;
    // Never requested unless a test asks for a cancel.
    kino::compiler::CCompileCancel cancel;
    std::vector<std::string> statuses, startFolders;
    std::vector<int> progresses;
    std::vector<PublishMessage> messages;
    int modifiedCount = 0;
};

TEST_F(PublishToDiskTest, TitleWithTwoPeriodsPublishesIntoFolderOfItsName) {
    auto project = SmallProject();
    const DiskPublication result = Publish(*project, "Tour.final.krm");
    // A title with two periods keeps the inner one, so the folder and every file are named
    // Tour.final.
    ASSERT_EQ(result.outcome, DiskOutcome::Complete);
    EXPECT_TRUE(messages.empty());

    const fs::path folder = destination / "Tour.final";
    EXPECT_EQ(result.folder, folder.string());
    EXPECT_EQ(result.pagePath, (folder / "Tour.final.htm").string());
    // Exactly four entries: the page, the movie, the projector and the copied ruffle folder.
    EXPECT_EQ(Names(folder), (std::set<std::string>{"Tour.final.htm", "Tour.final.swf",
                                                    "Tour.final.exe", "ruffle"}));
    EXPECT_EQ(Names(folder / "ruffle"), (std::set<std::string>{"ruffle.js", "core.wasm"}));
    // core.wasm starts with a NUL byte, so this proves the copy is byte-exact and not cut off as
    // text.
    EXPECT_EQ(ReadText(folder / "ruffle" / "core.wasm"), std::string("\0asm", 4));

    const std::string markup = PlayerMarkup(320, 240, "Tour.final.swf");
    EXPECT_EQ(ReadText(folder / "Tour.final.htm"), FillTemplate(kTemplate, "Tour.final", markup));

    // The movie is the whole movie as the compile run writes it.
    const fs::path reference = root / "reference.swf";
    // WriteMovie with the same arguments as a whole-movie compile gives the reference that the
    // published movie must match byte for byte.
    ASSERT_TRUE(kino::compiler::WriteMovie(*project, reference.string(), 0,
                                           kino::compiler::kWholeMovie));
    const std::vector<uint8_t> movie = ReadBytes(folder / "Tour.final.swf");
    EXPECT_EQ(movie, ReadBytes(reference));

    // The projector: the player unchanged, the movie, the marker and the movie's length.
    const std::vector<uint8_t> projector = ReadBytes(folder / "Tour.final.exe");
    const std::string player = kPlayer;
    // The projector's length is the player plus the movie plus an 8-byte trailer.
    ASSERT_EQ(projector.size(), player.size() + movie.size() + 8);
    EXPECT_EQ(std::string(projector.begin(), projector.begin() + player.size()), player);
    EXPECT_TRUE(std::equal(movie.begin(), movie.end(), projector.begin() + player.size()));
    const uint32_t n = static_cast<uint32_t>(movie.size());
    // The trailer is a fixed 4-byte marker followed by the movie length as 32 bits in
    // little-endian order, lowest byte first.
    const std::vector<uint8_t> trailer = {0x56, 0x34, 0x12, 0xFA,
                                          static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                                          static_cast<uint8_t>(n >> 16),
                                          static_cast<uint8_t>(n >> 24)};
    EXPECT_EQ(std::vector<uint8_t>(projector.end() - 8, projector.end()), trailer);
    // The projector must carry the owner's execute permission.
    EXPECT_NE(fs::status(folder / "Tour.final.exe").permissions() & fs::perms::owner_exec,
              fs::perms::none);

    // The record, the steps and the stored folder.
    EXPECT_EQ(project->m_pubStatus, "0");
    // The record's address is the page path on disk, and its HTML code is the player markup broken
    // into lines by HtmlCodeOf.
    EXPECT_EQ(project->m_pubUrl, (folder / "Tour.final.htm").string());
    EXPECT_EQ(project->m_pubHtml, HtmlCodeOf(markup));
    EXPECT_EQ(statuses, (std::vector<std::string>{kBeginning, kPreparingData, kCreatingFiles,
                                                  kPreparingHtml, kPreparingFlash,
                                                  kPublicationComplete}));
    // Only four progress values come for the six statuses, in this order.
    EXPECT_EQ(progresses, (std::vector<int>{10, 50, 60, 100}));
    // The project is marked modified exactly once per run.
    EXPECT_EQ(modifiedCount, 1);
    // The chosen folder is stored with a trailing slash added.
    EXPECT_EQ(kino::platform::CAppSettings().ReadText("LastPublishPath"),
              destination.string() + "/");
}

// With no LastPublishPath yet, the first run starts the chooser at WorkingFolder with a slash
// appended. The second run starts at the path that the first run stored.
TEST_F(PublishToDiskTest, FolderChoiceStartsAtLastPublishPathElseWorkingFolder) {
    auto project = SmallProject();
    const kino::platform::CAppSettings settings;
    settings.WriteText("WorkingFolder", "/home/a/shows");
    Publish(*project, "Show.krm");
    Publish(*project, "Show.krm");
    EXPECT_EQ(startFolders, (std::vector<std::string>{"/home/a/shows/", destination.string() + "/"}));

    // No folder chosen: ready again, nothing written or stored.
    statuses.clear();
    settings.WriteText("LastPublishPath", "/elsewhere/");
    // A chooser that returns no value ends the run as FolderCancelled.
    const FolderChoice none = [](const std::string&) { return std::optional<std::string>(); };
    EXPECT_EQ(PublishToDisk(*project, "Other.krm", none, sink, cancel).outcome,
              DiskOutcome::FolderCancelled);
    EXPECT_EQ(statuses.back(), "Ready to Publish.");
    EXPECT_FALSE(fs::exists(destination / "Other"));
    // The stored path written just before is left as it was.
    EXPECT_EQ(settings.ReadText("LastPublishPath"), "/elsewhere/");
}

TEST_F(PublishToDiskTest, SecondPublicationOverwritesAndLeavesNoStrayFiles) {
    auto project = SmallProject();
    ASSERT_EQ(Publish(*project, "Show.krm").outcome, DiskOutcome::Complete);
    const fs::path folder = destination / "Show";
    const std::vector<uint8_t> firstMovie = ReadBytes(folder / "Show.swf");
    // Changing the player, the template and the width makes every output of the second run differ
    // from the first, so any stale file would show.
    WriteText(program / "FlashPla", "another player");
    WriteText(program / "FLTemp.htm", "INSERT_SOURCE_CODE_HERE");
    project->m_width = 400;

    ASSERT_EQ(Publish(*project, "Show.krm").outcome, DiskOutcome::Complete);
    EXPECT_EQ(Names(folder), (std::set<std::string>{"Show.htm", "Show.swf", "Show.exe", "ruffle"}));
    // With a template that holds only the code marker, the page is just the markup at the new
    // width of 400.
    EXPECT_EQ(ReadText(folder / "Show.htm"), PlayerMarkup(400, 240, "Show.swf"));
    const std::vector<uint8_t> movie = ReadBytes(folder / "Show.swf");
    EXPECT_NE(movie, firstMovie);
    const std::vector<uint8_t> projector = ReadBytes(folder / "Show.exe");
    // "another player" is 14 bytes long, which also sets the expected size of the projector.
    EXPECT_EQ(std::string(projector.begin(), projector.begin() + 14), "another player");
    EXPECT_EQ(projector.size(), 14 + movie.size() + 8);
}

TEST_F(PublishToDiskTest, MissingTemplateFailsWithItsMessageLeavingTheEmptyFolder) {
    fs::remove(program / "FLTemp.htm");
    auto project = SmallProject();
    // Without the template the run fails after the folder is created but before anything is
    // written into it.
    EXPECT_EQ(Publish(*project, "Show.krm").outcome, DiskOutcome::Failed);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Kinorama - Publication Error");
    EXPECT_EQ(messages[0].text,
              "Unable to load publication html template, please re-install software");
    EXPECT_EQ(statuses.back(), "Publication Failed!");
    EXPECT_EQ(progresses.back(), 0);
    // The modified callback still fires once on failure, while the status record stays empty.
    EXPECT_EQ(modifiedCount, 1);
    EXPECT_TRUE(fs::is_directory(destination / "Show"));
    EXPECT_TRUE(fs::is_empty(destination / "Show"));
    EXPECT_EQ(project->m_pubStatus, "");

    // A template that is there but cannot be read (also by root): the process's own
    // memory, whose first page is not mapped.
    messages.clear();
    fs::create_symlink("/proc/self/mem", program / "FLTemp.htm");
    std::string text;
    // LoadHtmlTemplate is called directly here; it reports through the sink and returns false.
    EXPECT_FALSE(LoadHtmlTemplate(program.string(), text, sink));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Unable to read publication html template, please make sure no other software "
              "is using this file and re-publish.");
}

TEST_F(PublishToDiskTest, MissingPlayerOrRuffleIsAFileErrorAfterThePageAndMovie) {
    // Each pass removes one file, checks that the failure message names that file's path, and
    // writes the file back at the end so the next pass lacks only its own file.
    for (const fs::path& missing : {program / "FlashPla", program / "ruffle" / "ruffle.js"}) {
        SCOPED_TRACE(missing);
        fs::remove(missing);
        messages.clear();
        auto project = SmallProject();
        EXPECT_EQ(Publish(*project, "Show.krm").outcome, DiskOutcome::Failed);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].text.find(missing.string()), std::string::npos) << messages[0].text;
        EXPECT_EQ(statuses.back(), "Publication Failed!");
        EXPECT_EQ(progresses.back(), 0);
        // Nothing half-written: every file there is whole, no temporary beside it.
        for (const std::string& name : Names(destination / "Show"))
            EXPECT_TRUE(name == "Show.htm" || name == "Show.swf" || name == "Show.exe" ||
                        name == "ruffle")
                << name;
        // Restored content can be anything, since only the file's presence matters to the next
        // pass.
        WriteText(missing, "back");
    }
}

TEST_F(PublishToDiskTest, CancelBetweenStepsWritesNoFile) {
    auto project = SmallProject();
    // Cancelled before the run starts: it ends after its first progress, asking nothing.
    cancel.Request();
    // A cancel requested beforehand ends the run after progress 10. The folder chooser is never
    // asked, so no folder exists.
    EXPECT_EQ(Publish(*project, "Show.krm").outcome, DiskOutcome::Cancelled);
    EXPECT_TRUE(startFolders.empty());
    EXPECT_EQ(progresses, std::vector<int>{10});
    EXPECT_FALSE(fs::exists(destination / "Show"));

    // Cancelled while the page is made: seen at the next step, before any file is written.
    kino::compiler::CCompileCancel later;
    statuses.clear();
    progresses.clear();
    // This status callback requests the second cancel object as soon as the page step begins, and
    // the run notices it at its next check.
    sink.status = [&](const std::string& text) {
        statuses.push_back(text);
        if (text == kPreparingHtml) later.Request();
    };
    const FolderChoice choose = [this](const std::string&) {
        return std::optional<std::string>(destination.string());
    };
    EXPECT_EQ(PublishToDisk(*project, "Show.krm", choose, sink, later).outcome,
              DiskOutcome::Cancelled);
    EXPECT_EQ(statuses.back(), "Publication Cancelled.");
    // After 10 and 50, progress drops to 0 when the cancel is seen.
    EXPECT_EQ(progresses, (std::vector<int>{10, 50, 0}));
    // The folder exists because the chooser answered, but nothing was written into it.
    EXPECT_TRUE(fs::is_empty(destination / "Show"));
    EXPECT_EQ(project->m_pubStatus, "");
}

// Only the extension of the final name is replaced: a period in a directory name is ignored, and a
// name without an extension gets .exe appended.
TEST(Projector, PathReplacesTheExtensionOfTheNameOnly) {
    EXPECT_EQ(ProjectorPathFor("/a/Tour.final.swf"), "/a/Tour.final.exe");
    EXPECT_EQ(ProjectorPathFor("/a.b/movie"), "/a.b/movie.exe");
}

}  // namespace
