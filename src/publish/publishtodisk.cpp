/*
 * Publishes a project to a local folder. It asks for a destination and derives every output path
 * from that folder and the title's name. It then writes the HTML page, the compiled movie and the
 * projector while a background task copies the player folder. Progress and status go through the
 * sink in a fixed order. Every failure runs through one lambda that resets progress and shows
 * kPublicationFailed. The chosen folder is saved in the settings before any file is made.
 */
#include "publish/publishtodisk.h"

#include <filesystem>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

#include "compiler/compilemovie.h"
#include "platform/appsettings.h"
#include "platform/files.h"
#include "platform/programfolders.h"
#include "publish/calculatefilesize.h"
#include "publish/htmlpage.h"
#include "publish/projector.h"
#include "publish/publishsummary.h"

namespace kino::publish {

namespace {

namespace fs = std::filesystem;
using platform::FileErrorKind;

// An empty folder stays empty instead of becoming "/", so a missing "WorkingFolder" setting gives
// an empty start folder.
std::string WithTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// A view, not a copy: it is valid only while text lives unchanged.
std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

FileFailure WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
    return {platform::WriteFileAtomically(path, bytes), path};
}

// Copies every file of the program's player folder into the publish folder's, the page's
// script first missing being an error of its own.
FileFailure CopyPlayerFolder(const std::string& from, const std::string& to) {
    const std::string script = from + "/" + kRuffleScriptName;
    if (!platform::FileExists(script)) return {FileErrorKind::NotFound, script};
    std::error_code error;
    fs::create_directories(to, error);
    if (error) return {platform::FileErrorKindFromErrno(error.value()), to};
    fs::directory_iterator entries(from, error);
    if (error) return {platform::FileErrorKindFromErrno(error.value()), from};
    for (const fs::directory_entry& entry : entries) {
        // Only regular files are copied, one level deep; subfolders and entries whose type cannot
        // be read are skipped.
        if (!entry.is_regular_file(error)) continue;
        const std::string name = entry.path().filename().string();
        std::vector<uint8_t> bytes;
        if (const FileErrorKind kind = platform::ReadWholeFile(entry.path().string(), bytes);
            kind != FileErrorKind::None)
            return {kind, entry.path().string()};
        if (FileFailure failure = WriteFile(to + "/" + name, bytes)) return failure;
    }
    return {};
}

}  // namespace

std::string PublishStartFolder() {
    const platform::CAppSettings settings;
    std::string folder = settings.ReadText("LastPublishPath");
    if (!folder.empty()) return folder;
    return WithTrailingSlash(settings.ReadText("WorkingFolder"));
}

DiskPublication PublishToDisk(model::CVFBData& project, const std::string& title,
                              const FolderChoice& chooseFolder, const CPublishSink& sink,
                              const compiler::CCompileCancel& cancel) {
    DiskPublication result;
    // Each Failed outcome passes through here: the sink is told the project changed, progress
    // drops to 0 and the failed status shows.
    const auto fail = [&](DiskPublication& r) -> DiskPublication& {
        sink.Modified();
        sink.Progress(0);
        sink.Status(kPublicationFailed);
        r.outcome = DiskOutcome::Failed;
        return r;
    };
    const auto fileFailed = [&](const FileFailure& failure) {
        sink.Message({"Kinorama", platform::FileErrorMessage(failure.kind, failure.path),
                      MessageIcon::Error});
        return fail(result);
    };

    sink.Status(kBeginning);
    sink.Progress(10);
    // Cancelled here, the status stays kBeginning and progress stays 10; nothing is reset.
    if (cancel.Requested()) {
        result.outcome = DiskOutcome::Cancelled;
        return result;
    }

    sink.Status(kPreparingData);
    const std::optional<std::string> chosen =
        chooseFolder ? chooseFolder(PublishStartFolder()) : std::nullopt;
    // A missing chooser and an empty answer both count as the user cancelling.
    if (!chosen || chosen->empty()) {
        sink.Status(kReadyToPublish);
        result.outcome = DiskOutcome::FolderCancelled;
        return result;
    }
    std::error_code error;
    fs::path base = fs::absolute(fs::path(*chosen), error);
    if (error) base = fs::path(*chosen);
    std::string folder = base.lexically_normal().string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Example: "/home/u/out/" keeps its trailing '/' through lexically_normal, loses it in the
    // loop and is stored as "/home/u/out/"; the loop leaves a lone "/" alone.
    platform::CAppSettings().WriteText("LastPublishPath", WithTrailingSlash(folder));

    const std::string name = PublicationName(title);
    // The root folder is blanked so that N lands at "/N" and not "//N".
    result.folder = (folder == "/" ? "" : folder) + "/" + name;
    result.pagePath = result.folder + "/" + name + ".htm";
    result.moviePath = result.folder + "/" + name + ".swf";
    result.projectorPath = ProjectorPathFor(result.moviePath);
    result.playerFolder = result.folder + "/" + kRuffleFolderName;

    sink.Status(kCreatingFiles);
    fs::create_directories(result.folder, error);
    // When no step set an error but the path is still no folder, ENOTDIR is reported.
    if (error || !fs::is_directory(result.folder, error))
        return fileFailed({platform::FileErrorKindFromErrno(error ? error.value() : ENOTDIR),
                           result.folder});

    const std::string programPath = platform::ProgramPath();
    std::string pageTemplate;
    // This calls fail, not fileFailed, so no file message is sent here; the sink has already been
    // handed to LoadHtmlTemplate.
    if (!LoadHtmlTemplate(programPath, pageTemplate, sink)) return fail(result);

    sink.Status(kPreparingHtml);
    const std::string markup = PlayerMarkup(project.m_width, project.m_height, name + ".swf");
    const std::string page = FillTemplate(pageTemplate, name, markup);

    sink.Progress(50);
    // This is the last cancel check; from here the run goes on to its end or to a failure.
    if (cancel.Requested()) {
        sink.Progress(0);
        sink.Status(kPublicationCancelled);
        result.outcome = DiskOutcome::Cancelled;
        return result;
    }

    sink.Status(kPreparingFlash);
    sink.Progress(60);
    if (FileFailure failure = WriteFile(result.pagePath, BytesOf(page))) return fileFailed(failure);

    // The player folder is mostly file copying: it goes on beside the compile, which is
    // mostly encoding, and is waited for however the run ends.
    std::future<FileFailure> playerCopy =
        std::async(std::launch::async, CopyPlayerFolder,
                   programPath + "/" + kRuffleFolderName, result.playerFolder);
    const std::unique_ptr<engine::CMovie> movie =
        compiler::BuildMovie(project, 0, compiler::kWholeMovie);
    // A movie that could not be built is reported as a generic error on the movie's path.
    if (movie == nullptr) return fileFailed({FileErrorKind::Generic, result.moviePath});
    if (FileFailure failure = WriteFile(result.moviePath, movie->WriteSwfToBytes()))
        return fileFailed(failure);

    // The record is set before the projector and the player copy are checked, so a failure in
    // either still leaves it naming this page.
    project.m_pubStatus = "0";
    project.m_pubUrl = result.pagePath;
    project.m_pubHtml = HtmlCodeOf(markup);

    if (FileFailure failure =
            WriteProjector(programPath + "/" + kPlayerFileName, result.moviePath))
        return fileFailed(failure);
    // The copy's result is taken only after every other file is written, so its failure is
    // reported last.
    if (FileFailure failure = playerCopy.get()) return fileFailed(failure);

    sink.Modified();
    sink.Progress(100);
    sink.Status(kPublicationComplete);
    result.outcome = DiskOutcome::Complete;
    return result;
}

}  // namespace kino::publish
