#include "app/tutorial.h"

#include "platform/process.h"
#include "platform/programfolders.h"

namespace kino::app {

void StartTutorial() {
    const std::string programPath = platform::ProgramPath();
    if (programPath.empty()) return;
    const std::string editor = platform::FindProgram("KRM3");
    if (editor.empty()) return;
    platform::StartProgram(editor, {programPath + "/Demo/Tutorial.krm"});
}

}  // namespace kino::app
