/*
 * Finds the tutorial project under the program path and starts a second editor instance on it. An
 * empty program path makes the path "", the check false and the start a no-op.
 */
#include "app/tutorial.h"

#include <filesystem>
#include <system_error>

#include "platform/process.h"
#include "platform/programfolders.h"

namespace kino::app {

std::string TutorialProjectPath() {
    const std::string programPath = platform::ProgramPath();
    if (programPath.empty()) return {};
    return programPath + "/Demo/Tutorial.krm";
}

bool IsTutorialProject(const std::string& path) {
    const std::string tutorial = TutorialProjectPath();
    if (path.empty() || tutorial.empty()) return false;
    std::error_code error;
    // Compares the files, not their spellings. The error_code overload returns false instead of
    // throwing when either path does not exist.
    return std::filesystem::equivalent(path, tutorial, error);
}

void StartTutorial() {
    const std::string project = TutorialProjectPath();
    if (project.empty()) return;
    const std::string editor = platform::FindProgram("KRM3");
    // Nothing is started when the editor program cannot be found.
    if (editor.empty()) return;
    platform::StartProgram(editor, {project});
}

}  // namespace kino::app
