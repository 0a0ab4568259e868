/*
 * Runs the to-disk publisher from the command line. It reads the project, answers the publisher's
 * folder question with the given folder and prints the publisher's messages to stderr. On success
 * it prints the four produced paths to stdout.
 */
#include "cli/publishdisk.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "cli/projectinput.h"
#include "compiler/compilecancel.h"
#include "publish/publishtodisk.h"

namespace kino::cli {

const char* const kPublishToDiskDescription =
    "Publishes a project to FOLDER as the editor does: FOLDER/N/ (N the project file's name\n"
    "without extension) gets the page N.htm, the movie N.swf, the projector N.exe (the\n"
    "FlashPla player with the movie appended) and ruffle/, the player the page loads in\n"
    "today's browsers; files already there are replaced. Prints the paths of the page, the\n"
    "movie, the projector and the player folder, one a line. Serve the folder with\n"
    "\"kinorama serve\" to open the page in a browser.";

int PublishToDiskCommand(const std::string& projectPath, const std::string& folder) {
    // An empty folder is a usage error and exits with 2 before the project is read; read and
    // publish failures exit with 1.
    if (folder.empty()) {
        std::fprintf(stderr, "kinorama publish: the folder to publish into is empty\n");
        return 2;
    }
    const std::unique_ptr<model::CVFBData> project = ReadProjectFile(projectPath, "kinorama publish", stderr);
    if (!project) return 1;

    publish::CPublishSink sink;
    sink.message = [](const publish::PublishMessage& box) {
        std::fprintf(stderr, "kinorama publish: %s\n", box.text.c_str());
    };
    // Ignores whatever the publisher passes and always answers with the folder from the command
    // line.
    const publish::FolderChoice chosen = [&folder](const std::string&) {
        return std::optional<std::string>(folder);
    };
    // A cancel token this command never signals.
    const compiler::CCompileCancel never;
    const publish::DiskPublication result =
        publish::PublishToDisk(*project, projectPath, chosen, sink, never);
    // Failure messages have already gone out through sink.message, and nothing is written to
    // stdout.
    if (result.outcome != publish::DiskOutcome::Complete) return 1;
    for (const std::string* path : {&result.pagePath, &result.moviePath, &result.projectorPath,
                                    &result.playerFolder})
        std::printf("%s\n", path->c_str());
    return 0;
}

}  // namespace kino::cli
