#pragma once

#include <functional>
#include <string>

namespace kino::publish {

// How a message box of publishing looks.
enum class MessageIcon { Error, Warning, Information };

// A message box publishing asks for; the editor's wizard shows it, the command line
// prints its text.
struct PublishMessage {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::Error;

    friend bool operator==(const PublishMessage&, const PublishMessage&) = default;
};

// Where a publishing run reports while it works on its worker thread: the page's status
// line, its progress bar (0 to 100), message boxes, and the moment the project must be
// marked modified. Each callback may be empty; the run then says nothing there. The
// callbacks are called on the worker thread: a window passes them on to its own thread.
class CPublishSink {
public:
    std::function<void(const std::string&)> status;
    std::function<void(int)> progress;
    std::function<void(const PublishMessage&)> message;
    std::function<void()> modified;

    void Status(const std::string& text) const {
        if (status) status(text);
    }
    void Progress(int value) const {
        if (progress) progress(value);
    }
    void Message(const PublishMessage& box) const {
        if (message) message(box);
    }
    void Modified() const {
        if (modified) modified();
    }
};

// The caption of publishing's own error boxes: "Kinorama - %s" filled with what failed.
inline std::string ErrorCaption(const std::string& what) { return "Kinorama - " + what; }

}  // namespace kino::publish
