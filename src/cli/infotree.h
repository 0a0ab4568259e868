#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kino::cli {

// A small ordered tree of facts about a project, printed either for people (indented
// "key: value" lines) or as JSON for scripts, so that both show the same facts.
class CInfoNode {
public:
    using Members = std::vector<std::pair<std::string, CInfoNode>>;
    using Items = std::vector<CInfoNode>;

    CInfoNode() : m_value(Members{}) {}  // an empty object
    CInfoNode(const char* s) : m_value(std::string(s)) {}
    CInfoNode(std::string s) : m_value(std::move(s)) {}
    CInfoNode(bool b) : m_value(b) {}
    CInfoNode(int32_t n) : m_value(int64_t{n}) {}
    CInfoNode(uint32_t n) : m_value(int64_t{n}) {}
    CInfoNode(int64_t n) : m_value(n) {}
    CInfoNode(double d) : m_value(d) {}
    static CInfoNode Array() {
        CInfoNode node;
        node.m_value = Items{};
        return node;
    }

    // Object members keep the order they were added in.
    CInfoNode& Add(std::string key, CInfoNode value);
    // Array items.
    CInfoNode& Append(CInfoNode value);

    // Strings are UTF-8 already.
    std::string ToJson() const;
    std::string ToText() const;

private:
    void Json(std::string& out, int indent) const;
    void Text(std::string& out, int indent) const;
    bool IsScalar() const;
    std::string ScalarText() const;

    std::variant<Members, Items, std::string, bool, int64_t, double> m_value;
};

}  // namespace kino::cli
