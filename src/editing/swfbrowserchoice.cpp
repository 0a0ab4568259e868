/*
 * Stores the OK selection as the file; an empty one returns the dialog's message.
 */
#include "editing/swfbrowserchoice.h"

namespace kino::editing {

std::optional<CUserMessage> CSwfBrowserChoice::Ok(std::string selectedPath) {
    m_file = std::move(selectedPath);
    if (m_file.empty()) return CUserMessage{kProgramCaption, kNoFileMessage};
    return std::nullopt;
}

}  // namespace kino::editing
