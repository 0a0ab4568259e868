// kinostart: starts the editor and ends. Its own arguments are not passed on, nothing is
// reported, and the editor is not waited for: it runs on after the launcher has gone.

#include "platform/process.h"

int main() {
    // Beside the launcher's own program file first, then on PATH.
    const std::string editor = kino::platform::FindProgram("KRM3");
    if (!editor.empty()) kino::platform::StartProgram(editor, {});
    return 0;
}
