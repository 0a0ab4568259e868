#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace kino::swf {

// A string that costs one pointer, for fields of records that a movie holds by the
// hundred thousand and that are nearly always empty (the instance name of a placement).
// Reads and compares like the std::string it holds.
class CCompactString {
public:
    CCompactString() = default;
    CCompactString(std::string text) { Assign(std::move(text)); }  // NOLINT: implicit
    CCompactString(const char* text) : CCompactString(std::string(text)) {}  // NOLINT
    CCompactString(const CCompactString& other) { Assign(other.str()); }
    CCompactString& operator=(const CCompactString& other) {
        if (this != &other) Assign(other.str());
        return *this;
    }
    CCompactString(CCompactString&&) noexcept = default;
    CCompactString& operator=(CCompactString&&) noexcept = default;
    CCompactString& operator=(std::string text) {
        Assign(std::move(text));
        return *this;
    }

    CCompactString& operator=(const char* text) {
        Assign(std::string(text));
        return *this;
    }

    const std::string& str() const { return text_ ? *text_ : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT: implicit
    bool empty() const { return !text_; }

    friend bool operator==(const CCompactString& a, const CCompactString& b) {
        return a.str() == b.str();
    }
    friend bool operator==(const CCompactString& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const CCompactString& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const CCompactString& s) {
        return out << s.str();
    }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    void Assign(std::string text) {
        if (text.empty())
            text_.reset();
        else
            text_ = std::make_unique<std::string>(std::move(text));
    }

    std::unique_ptr<std::string> text_;
};

}  // namespace kino::swf
