#pragma once

#include <optional>
#include <string>
#include <utility>

#include "editing/usermessage.h"

namespace kino::editing {

// What the SWF browser gives back: the folder shown last and, after OK, the chosen
// file's full path.
class CSwfBrowserChoice {
public:
    static constexpr const char* kNoFileMessage = "Please select a file or click Cancel.";

    // The browser showed this folder (the "Directory:" text).
    void FolderShown(std::string folder) { m_folder = std::move(folder); }

    // OK with the list's selected path: it becomes the file text. With no file selected
    // the dialog stays open and shows the message returned.
    std::optional<CUserMessage> Ok(std::string selectedPath);

    const std::string& Folder() const { return m_folder; }
    const std::string& File() const { return m_file; }

private:
    std::string m_folder;
    std::string m_file;
};

}  // namespace kino::editing
