/*
 * Renders a CInfoNode tree in two forms, each by one recursive walk. Json writes pretty-printed
 * JSON with two spaces per level, and Text writes indented key lines for people. The text form
 * prints scalars through ScalarText, while JSON keeps its own literals, so a bool reads yes/no for
 * people and true/false for scripts. Add needs the node to hold an object and Append needs it to
 * hold an array.
 */
#include "cli/infotree.h"

#include <cmath>
#include <cstdio>

namespace kino::cli {

namespace {

void JsonString(std::string& out, const std::string& s) {
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

std::string Number(double d) {
    if (!std::isfinite(d)) return "null";  // JSON has no infinities
    char buf[32];
    // Nine significant digits: 0.5 prints as 0.5 and 1e20 as 1e+20, a form JSON also accepts.
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}

// Two spaces per level.
void Indent(std::string& out, int indent) { out.append(static_cast<size_t>(indent) * 2, ' '); }

}  // namespace

CInfoNode& CInfoNode::Add(std::string key, CInfoNode value) {
    // std::get throws std::bad_variant_access when the node is not an object. The returned
    // reference points into the vector and can dangle after the next Add on this node.
    auto& members = std::get<Members>(m_value);
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

CInfoNode& CInfoNode::Append(CInfoNode value) {
    // Same rule for arrays: throws on a non-array node, and the reference lasts only until the
    // next Append.
    auto& items = std::get<Items>(m_value);
    items.push_back(std::move(value));
    return items.back();
}

bool CInfoNode::IsScalar() const {
    return !std::holds_alternative<Members>(m_value) && !std::holds_alternative<Items>(m_value);
}

std::string CInfoNode::ScalarText() const {
    if (const auto* s = std::get_if<std::string>(&m_value)) return *s;
    if (const auto* b = std::get_if<bool>(&m_value)) return *b ? "yes" : "no";
    if (const auto* n = std::get_if<int64_t>(&m_value)) return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&m_value)) return Number(*d);
    return {};
}

void CInfoNode::Json(std::string& out, int indent) const {
    if (const auto* members = std::get_if<Members>(&m_value)) {
        // Empty containers print inline, so an empty effects list is [] rather than a bracket
        // alone on its line.
        if (members->empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        for (size_t i = 0; i < members->size(); ++i) {
            Indent(out, indent + 1);
            JsonString(out, (*members)[i].first);
            out += ": ";
            (*members)[i].second.Json(out, indent + 1);
            // A comma follows every member but the last, since JSON forbids trailing commas.
            out += i + 1 < members->size() ? ",\n" : "\n";
        }
        Indent(out, indent);
        out += '}';
    } else if (const auto* items = std::get_if<Items>(&m_value)) {
        if (items->empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < items->size(); ++i) {
            Indent(out, indent + 1);
            (*items)[i].Json(out, indent + 1);
            out += i + 1 < items->size() ? ",\n" : "\n";
        }
        Indent(out, indent);
        out += ']';
    } else if (const auto* s = std::get_if<std::string>(&m_value)) {
        JsonString(out, *s);
    } else if (const auto* b = std::get_if<bool>(&m_value)) {
        out += *b ? "true" : "false";
    } else if (const auto* n = std::get_if<int64_t>(&m_value)) {
        out += std::to_string(*n);
    } else {
        // Double is the only alternative left.
        out += Number(std::get<double>(m_value));
    }
}

std::string CInfoNode::ToJson() const {
    std::string out;
    Json(out, 0);
    // One newline ends the whole output; Text lines already end in one each.
    out += '\n';
    return out;
}

// Objects print as "key: value" lines, nested ones indented under their key; array
// items print one after another, numbered when they are objects.
void CInfoNode::Text(std::string& out, int indent) const {
    if (const auto* members = std::get_if<Members>(&m_value)) {
        for (const auto& [key, value] : *members) {
            Indent(out, indent);
            out += key;
            out += ':';
            if (value.IsScalar()) {
                out += ' ';
                out += value.ScalarText();
                out += '\n';
            } else if (const auto* items = std::get_if<Items>(&value.m_value); items && items->empty()) {
                out += " none\n";
            } else {
                out += '\n';
                value.Text(out, indent + 1);
            }
        }
    } else if (const auto* items = std::get_if<Items>(&m_value)) {
        int number = 1;
        for (const CInfoNode& item : *items) {
            Indent(out, indent);
            if (item.IsScalar()) {
                out += "- " + item.ScalarText() + '\n';
            } else {
                // The first object in scenes prints "#1" on its own line with its members one
                // level deeper. The count also advances past scalar items, so numbers match
                // positions.
                out += '#' + std::to_string(number) + '\n';
                item.Text(out, indent + 1);
            }
            ++number;
        }
    } else {
        Indent(out, indent);
        out += ScalarText() + '\n';
    }
}

std::string CInfoNode::ToText() const {
    std::string out;
    Text(out, 0);
    return out;
}

}  // namespace kino::cli
