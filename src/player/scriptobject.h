#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/scriptfunction.h"
#include "player/scriptmemory.h"
#include "player/scriptvalue.h"

namespace kino::player {

class CClip;

enum class ScriptObjectKind {
    Object,      // made by scripts: literals, new Object, constructors
    Array,       // elements by index, besides its named members
    Function,    // a native or a script function
    Clip,        // the variables of a sprite clip or of the movie
    Activation,  // the local variables of one function call
};

// Member names: from SWF 7 on case-sensitive, before it compared without regard to the
// case of ASCII letters, as players of that age do.
class MemberNameLess {
public:
    using is_transparent = void;
    explicit MemberNameLess(bool caseSensitive = false) : caseSensitive_(caseSensitive) {}
    bool operator()(std::string_view a, std::string_view b) const;

private:
    bool caseSensitive_;
};

// An object of the script heap: named members, array elements, a prototype to inherit
// from, and what makes it a function or a clip. Members and elements count in the heap's
// memory; an object takes at most ScriptLimits::kObjectMembers of each.
class CScriptObject {
public:
    using Members = std::map<std::string, CScriptValue, MemberNameLess>;

    CScriptObject(ScriptObjectKind kind, std::shared_ptr<ScriptMemory> memory, bool caseSensitive);
    ~CScriptObject();
    CScriptObject(const CScriptObject&) = delete;
    CScriptObject& operator=(const CScriptObject&) = delete;

    ScriptObjectKind Kind() const { return kind_; }
    CScriptObject* proto = nullptr;

    // Own members only.
    const CScriptValue* Find(std::string_view name) const;
    // False (and nothing set) when a new member would go past the limit.
    bool Set(std::string_view name, const CScriptValue& value);
    bool Erase(std::string_view name);
    const Members& AllMembers() const { return members_; }

    // Arrays.
    const std::vector<CScriptValue>& Elements() const { return elements_; }
    // False past the limit; growing fills with undefined.
    bool SetElement(size_t index, const CScriptValue& value);
    bool ResizeElements(size_t size);
    bool PushElement(const CScriptValue& value);
    // All elements at once; false (and nothing changed) past the limit.
    bool ReplaceElements(std::vector<CScriptValue> elements);

    // Functions.
    ScriptFunction* Function() const { return function_.get(); }
    void SetFunction(std::unique_ptr<ScriptFunction> function) { function_ = std::move(function); }

    // Clips: the clip whose variables these are; the heap that made the object.
    std::weak_ptr<CClip> clip;
    const void* heap = nullptr;

    // Drops every member, element and function: what the object refers to goes.
    void Clear();

    bool marked = false;  // collection

private:
    ScriptObjectKind kind_;
    std::shared_ptr<ScriptMemory> memory_;
    Members members_;
    std::vector<CScriptValue> elements_;
    std::unique_ptr<ScriptFunction> function_;
};

}  // namespace kino::player
