#pragma once

#include <functional>

namespace kino::editing {
class CEditorSession;
}

namespace kino::publish {
class CPresentationLauncher;
}

namespace kino::app {

class IUserPrompts;

// What the publishing wizard's pages work with: the session whose project they publish,
// the prompts that show their messages and ask, the launcher that shows a publication in
// the browser (kept by the editor, so that served pages keep playing after the wizard
// closes), and whom to tell that the project was changed (its publication record).
struct CPublishContext {
    editing::CEditorSession& session;
    IUserPrompts& prompts;
    publish::CPresentationLauncher& launcher;
    std::function<void()> changed;
};

}  // namespace kino::app
