/*
 * Keeps the named members and array elements of one script object, and keeps the shared
 * ScriptMemory tally in step with them. The constructor counts the object and the destructor runs
 * Clear before uncounting it. Set and Erase change the member count and add or remove the name's
 * bytes. The element operations change the member count by the difference in size. Names are
 * ordered by MemberNameLess, so with case-insensitive names "Foo" and "foo" are one member.
 */
#include "player/scriptobject.h"

#include <algorithm>
#include <utility>

#include "player/scriptlimits.h"

namespace kino::player {

namespace {

// Only ASCII A–Z are lowered; every other byte, including those above 127, is returned unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// A strict weak order over names, with the transparent comparator letting string_view lookups skip
// building a std::string. Case-insensitive example: "ABC" against "abd" compares 'c' with 'd' and
// returns true, while "Ab" and "ab" are neither less than the other, so the map holds them as one
// key.
bool MemberNameLess::operator()(std::string_view a, std::string_view b) const {
    if (caseSensitive_) return a < b;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // The unsigned cast makes bytes of 0x80 and above sort after ASCII whether or not char is
        // signed.
        const auto x = static_cast<unsigned char>(Lower(a[i]));
        const auto y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y) return x < y;
    }
    // When one name is a prefix of the other, the shorter sorts first: "ab" < "abc".
    return a.size() < b.size();
}

CScriptObject::CScriptObject(ScriptObjectKind kind, std::shared_ptr<ScriptMemory> memory,
                             bool caseSensitive)
    : kind_(kind), memory_(std::move(memory)), members_(MemberNameLess(caseSensitive)) {
    // memory must not be null, since it is dereferenced here and in every counting step.
    ++memory_->objects;
}

CScriptObject::~CScriptObject() {
    // Clearing first gives back the counts of members and elements before the object itself is
    // uncounted.
    Clear();
    --memory_->objects;
}

void CScriptObject::Clear() {
    // Only member names are charged to stringBytes; elements count as members but add no name
    // bytes.
    for (const auto& [name, value] : members_)
        memory_->stringBytes -= static_cast<int64_t>(name.size());
    // The members tally covers named members and elements together, so both sizes are removed.
    memory_->members -= static_cast<int64_t>(members_.size() + elements_.size());
    members_.clear();
    elements_.clear();
    function_.reset();
    // clip, heap and marked are left as they are.
    proto = nullptr;
}

const CScriptValue* CScriptObject::Find(std::string_view name) const {
    const auto found = members_.find(name);
    return found != members_.end() ? &found->second : nullptr;
}

bool CScriptObject::Set(std::string_view name, const CScriptValue& value) {
    const auto found = members_.find(name);
    if (found != members_.end()) {
        // Replacing a value keeps the stored key spelling and changes no count, so it succeeds
        // even at the limit.
        found->second = value;
        return true;
    }
    // The limit applies only to names not yet present.
    if (members_.size() >= ScriptLimits::kObjectMembers) return false;
    members_.emplace(std::string(name), value);
    ++memory_->members;
    memory_->stringBytes += static_cast<int64_t>(name.size());
    return true;
}

bool CScriptObject::Erase(std::string_view name) {
    const auto found = members_.find(name);
    if (found == members_.end()) return false;
    memory_->stringBytes -= static_cast<int64_t>(found->first.size());
    --memory_->members;
    members_.erase(found);
    return true;
}

bool CScriptObject::ResizeElements(size_t size) {
    if (size > ScriptLimits::kObjectMembers) return false;
    // Shrinking gives a negative difference and so lowers the tally.
    memory_->members += static_cast<int64_t>(size) - static_cast<int64_t>(elements_.size());
    elements_.resize(size);
    return true;
}

bool CScriptObject::SetElement(size_t index, const CScriptValue& value) {
    if (index >= ScriptLimits::kObjectMembers) return false;
    // Growing goes to index + 1. Example: SetElement(5, v) on an empty array makes 6 elements,
    // five of them default (undefined), and adds 6 to members. Because index < kObjectMembers was
    // checked first, the resize cannot fail here.
    if (index >= elements_.size() && !ResizeElements(index + 1)) return false;
    elements_[index] = value;
    return true;
}

bool CScriptObject::ReplaceElements(std::vector<CScriptValue> elements) {
    if (elements.size() > ScriptLimits::kObjectMembers) return false;
    memory_->members +=
        static_cast<int64_t>(elements.size()) - static_cast<int64_t>(elements_.size());
    elements_ = std::move(elements);
    return true;
}

bool CScriptObject::PushElement(const CScriptValue& value) {
    // Appends at the current size, under the same limit as SetElement.
    return SetElement(elements_.size(), value);
}

}  // namespace kino::player
