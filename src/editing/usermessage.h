#pragma once

#include <string>

namespace kino::editing {

// A message box the editor must show: an error, a refusal or a question. The rules
// only describe it; the window layer shows it.
struct CUserMessage {
    std::string caption;
    std::string text;

    friend bool operator==(const CUserMessage&, const CUserMessage&) = default;
};

// The caption of the editor's own error boxes, "Kinorama - %s" filled with what failed.
inline std::string ErrorCaption(const std::string& what) { return "Kinorama - " + what; }

// The caption of plain messages and questions: the program's title.
inline constexpr const char* kProgramCaption = "Kinorama";

}  // namespace kino::editing
