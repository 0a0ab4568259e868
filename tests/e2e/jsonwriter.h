#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kino::e2e {

// A small JSON text builder for the files the real-player checks read: values are
// appended in the order they appear in the text; the writer places commas and colons.
// Strings are the model's single bytes; control bytes and bytes above 0x7E are written
// as \u00XX escapes, so the text stays plain ASCII whatever a label holds.
class CJsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // Starts a member of the current object; the next value is its value.
    CJsonWriter& Key(std::string_view name);

    void Int(int64_t value);
    void Double(double value);
    void Bool(bool value);
    void String(std::string_view value);
    void IntArray(const std::vector<int64_t>& values);

    const std::string& Text() const { return m_text; }

private:
    void BeforeValue();
    void WriteQuoted(std::string_view value);

    std::string m_text;
    // One entry per open object or array: whether it holds a value already.
    std::vector<bool> m_hasValue;
    bool m_afterKey = false;
};

}  // namespace kino::e2e
