#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kino::model {

// The one error a project file can raise while it is written or read. The message is
// what the document shows in the framework's archive error box; the cause lets callers
// and tests tell a truncated file from a malformed one.
class CArchiveException : public std::runtime_error {
public:
    enum class Cause {
        EndOfFile,   // a read past the end of the data, or a length longer than what remains
        BadFormat,   // bytes that no writer of this archive produces
        BadClass,    // an unknown class name, or an object of a class not expected here
        TooDeep,     // objects nested deeper than the reader follows
        Generic,     // the writer cannot encode what it was given
    };

    explicit CArchiveException(Cause cause) : std::runtime_error(MessageFor(cause)), m_cause(cause) {}

    Cause GetCause() const { return m_cause; }

    static const char* MessageFor(Cause cause) {
        switch (cause) {
        case Cause::EndOfFile: return "An attempt was made to access an unnamed file past its end.";
        case Cause::BadClass: return "An unnamed file contained an unexpected object.";
        case Cause::Generic: return "An unexpected error occurred while writing an unnamed file.";
        case Cause::BadFormat:
        case Cause::TooDeep: break;
        }
        return "Unexpected file format.";
    }

    // The archive error report for a named file, as the document shows it.
    static std::string MessageFor(Cause cause, std::string_view fileName) {
        const std::string name(fileName);
        switch (cause) {
        case Cause::EndOfFile: return "An attempt was made to access " + name + " past its end.";
        case Cause::BadClass: return name + " contained an unexpected object.";
        case Cause::Generic: return "An unexpected error occurred while writing " + name + ".";
        case Cause::BadFormat:
        case Cause::TooDeep: break;
        }
        return "Unexpected file format.";
    }

private:
    Cause m_cause;
};

}  // namespace kino::model
