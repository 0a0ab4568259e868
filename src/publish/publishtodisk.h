#pragma once

#include <functional>
#include <optional>
#include <string>

#include "compiler/compilecancel.h"
#include "model/vfbdata.h"
#include "publish/publishsink.h"

namespace kino::publish {

// Status texts of a publication.
inline constexpr const char* kBeginning = "Beginning Publication Process...";
inline constexpr const char* kPreparingData = "Preparing publication data...";
inline constexpr const char* kCreatingFiles = "Create folders and files...";
inline constexpr const char* kPreparingHtml = "Preparing HTML content...";
inline constexpr const char* kPreparingFlash = "Prepare flash content...";
inline constexpr const char* kPublicationComplete = "Publication Complete!";
inline constexpr const char* kPublicationFailed = "Publication Failed!";
inline constexpr const char* kPublicationCancelled = "Publication Cancelled.";

// The title of the folder choice.
inline constexpr const char* kChooseFolderTitle =
    "Select a destination folder to publish your project.";

// The folder beside the page that holds the player that plays it in today's browsers,
// copied from the program folder ("ProgramPath") with its page "ruffle.js".
inline constexpr const char* kRuffleFolderName = "ruffle";
inline constexpr const char* kRuffleScriptName = "ruffle.js";

// Asks for the folder D to publish into, starting at startFolder; nothing when the user
// cancels. The editor shows its folder dialog (titled kChooseFolderTitle); the command
// line gives the folder it was told.
using FolderChoice = std::function<std::optional<std::string>(const std::string& startFolder)>;

enum class DiskOutcome {
    Complete,        // every file written, the publication record set
    Failed,          // a message went out, status kPublicationFailed
    Cancelled,       // the cancel flag was seen between steps
    FolderCancelled  // no folder chosen: status "Ready to Publish."
};

// What a publication to disk did and where its files went (absolute paths).
struct DiskPublication {
    DiskOutcome outcome = DiskOutcome::Failed;
    std::string folder;         // D/N
    std::string pagePath;       // D/N/N.htm
    std::string moviePath;      // D/N/N.swf
    std::string projectorPath;  // D/N/N.exe
    std::string playerFolder;   // D/N/ruffle
};

// Publishes the project to the hard drive, on the caller's (worker) thread, in the
// publish page's steps with their status texts and progress values. N is the name of
// the document titled title (PublicationName); D comes from chooseFolder, which starts
// at the setting "LastPublishPath", else "WorkingFolder", and is stored back as
// "LastPublishPath" with a trailing '/'. Into D/N go the page made from the shipped
// template, the movie, the projector and the player folder of the page; each file is
// written beside its target and renamed, so a failure leaves no half-written file and a
// second publication replaces the first. The cancel flag is looked at after the progress
// 10 and 50 only: a started step finishes first. On success the project's publication
// record holds status "0", the page's path and the HTML code.
DiskPublication PublishToDisk(model::CVFBData& project, const std::string& title,
                              const FolderChoice& chooseFolder, const CPublishSink& sink,
                              const compiler::CCompileCancel& cancel);

// The folder the folder choice starts at: "LastPublishPath", else "WorkingFolder" with
// a trailing '/' added when missing.
std::string PublishStartFolder();

}  // namespace kino::publish
