/*
 * Builds JSON text by appending to one string as the caller opens containers, writes keys and
 * writes values. Every key and value first passes through BeforeValue, which places commas using a
 * stack that holds one flag per open container. A key sets m_afterKey so that its value follows
 * the colon without a comma. Each Begin must be paired with its End, and each Key must be followed
 * by exactly one value.
 */
#include "jsonwriter.h"

#include <cmath>
#include <cstdio>

namespace kino::e2e {

// A value right after a key skips the comma, because Key already marked the container. At top
// level, with the stack empty, no comma is ever written.
void CJsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasValue.empty()) {
        if (m_hasValue.back()) m_text += ',';
        m_hasValue.back() = true;
    }
}

void CJsonWriter::BeginObject() {
    BeforeValue();
    m_text += '{';
    m_hasValue.push_back(false);
}

void CJsonWriter::EndObject() {
    // Popping an empty stack is undefined, so EndObject needs an open container.
    m_hasValue.pop_back();
    m_text += '}';
}

void CJsonWriter::BeginArray() {
    BeforeValue();
    m_text += '[';
    m_hasValue.push_back(false);
}

void CJsonWriter::EndArray() {
    m_hasValue.pop_back();
    m_text += ']';
}

CJsonWriter& CJsonWriter::Key(std::string_view name) {
    BeforeValue();
    WriteQuoted(name);
    m_text += ':';
    m_afterKey = true;
    return *this;
}

void CJsonWriter::Int(int64_t value) {
    BeforeValue();
    m_text += std::to_string(value);
}

void CJsonWriter::Double(double value) {
    BeforeValue();
    // JSON has no NaN or infinity, so such values become null.
    if (!std::isfinite(value)) {
        m_text += "null";
        return;
    }
    // Seventeen significant digits give back the same double when read.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    m_text += buffer;
}

void CJsonWriter::Bool(bool value) {
    BeforeValue();
    m_text += value ? "true" : "false";
}

void CJsonWriter::String(std::string_view value) {
    BeforeValue();
    WriteQuoted(value);
}

void CJsonWriter::WriteQuoted(std::string_view value) {
    m_text += '"';
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_text += '\\';
            m_text += c;
        } else if (byte < 0x20 || byte > 0x7E) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            m_text += escape;
        } else {
            m_text += c;
        }
    }
    m_text += '"';
}

void CJsonWriter::IntArray(const std::vector<int64_t>& values) {
    BeginArray();
    for (const int64_t v : values) Int(v);
    EndArray();
}

}  // namespace kino::e2e
