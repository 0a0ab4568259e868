// Variables: names through the scope chain, paths to clips and objects, locals.
#include <string>

#include "player/clip.h"
#include "player/scriptengine.h"
#include "player/scriptobject.h"
#include "player/scriptpath.h"
#include "player/scriptproperties.h"

namespace kino::player {

// Null both when the clip no longer exists and when it still exists but is no longer attached.
CClip* CScriptEngine::Live(const std::weak_ptr<CClip>& weak) {
    const auto clip = weak.lock();
    return clip && clip->IsAttached() ? clip.get() : nullptr;
}

// targetLost gives null even when the clip behind the weak pointer is still alive.
CClip* CScriptEngine::Target(ScriptFrame& frame) const {
    return frame.targetLost ? nullptr : Live(frame.target);
}

// Falls back to the frame's base clip when the target is lost or gone.
CClip* CScriptEngine::VarTarget(ScriptFrame& frame) const {
    if (CClip* target = Target(frame)) return target;
    return Live(frame.base);
}

// A clip value is used directly. An empty string means the current target, which can be null. Any
// other text is resolved from VarTarget.
CClip* CScriptEngine::PathTarget(ScriptFrame& frame, const CScriptValue& path) {
    if (CClip* clip = ClipOf(path)) return clip;
    const CScriptString text = ToString(path);
    if (text.Empty()) return Target(frame);
    CClip* from = VarTarget(frame);
    return from != nullptr ? ResolveTarget(text.View(), from) : nullptr;
}

CScriptValue CScriptEngine::ClipValue(CClip& clip) {
    return CScriptValue::Object(heap_->ForClip(clip, protos_.clip));
}

// Null for a value that is not an object, an object that is not a clip, or a clip that is no
// longer live.
CClip* CScriptEngine::ClipOf(const CScriptValue& value) const {
    if (!value.IsObject() || value.AsObject()->Kind() != ScriptObjectKind::Clip) return nullptr;
    return Live(value.AsObject()->clip);
}

CScriptObject* CScriptEngine::ObjectOf(const CScriptValue& value) const {
    return value.IsObject() ? value.AsObject() : nullptr;
}

// Paths --------------------------------------------------------------------------------

CScriptValue CScriptEngine::Segment(ScriptFrame* frame, const CScriptValue& from,
                                    std::string_view name, bool first) {
    CClip* clip = ClipOf(from);
    if (name == "..") {
        return clip != nullptr && clip->Parent() != nullptr ? ClipValue(*clip->Parent())
                                                            : CScriptValue();
    }
    if (name.empty() || name == ".") return from;
    // "_level" followed by more letters, such as "_level1", gives undefined. "_level0" was matched
    // just above, and a bare "_level" falls through to the member lookup.
    if (SameName(name, "_root", version_) || SameName(name, "_level0", version_))
        return ClipValue(host_->Root());
    if (name.size() > 6 && SameName(name.substr(0, 6), "_level", version_)) return {};
    if (SameName(name, "_global", version_)) return CScriptValue::Object(protos_.globals);
    if (SameName(name, "_parent", version_))
        return clip != nullptr && clip->Parent() != nullptr ? ClipValue(*clip->Parent())
                                                            : CScriptValue();
    // In first place, with the frame's self set, this names self; elsewhere it leaves the current
    // value as it is.
    if (SameName(name, "this", version_)) {
        if (first && frame != nullptr && !frame->self.IsUndefined()) return frame->self;
        return from;
    }
    if (first && frame != nullptr) {
        // The first name of a relative path is a variable of the scope: a local, a
        // variable holding a clip, a child of the target.
        bool found = false;
        // Whether the name was found is dropped; an undefined result makes the path walk stop.
        return LookupName(*frame, name, found);
    }
    return GetMember(from, name);
}

namespace {

// The next name of a slash or dot path from pos: ".." or the letters up to the next "/"
// or "."; pos moves past it and past the separator after it.
std::string_view NextPathName(std::string_view path, size_t& pos) {
    // Example: "a/b.c" from 0 gives "a" with pos at 2, and "../x" gives ".." with pos at 3. Only
    // one separator is skipped, so "a//b" yields an empty name next, which Segment treats as the
    // current value.
    std::string_view name;
    if (path.substr(pos, 2) == "..") {
        name = "..";
        pos += 2;
    } else {
        const size_t stop = path.find_first_of("/.", pos);
        name = path.substr(pos, stop == std::string_view::npos ? std::string_view::npos : stop - pos);
        pos += name.size();
    }
    if (pos < path.size() && (path[pos] == '/' || path[pos] == '.')) ++pos;
    return name;
}

}  // namespace

// The walk starts from VarTarget. A leading slash starts at the root instead and also marks the
// first name as a member rather than a scope lookup.
CScriptValue CScriptEngine::ResolvePathValue(ScriptFrame& frame, std::string_view path) {
    CClip* start = VarTarget(frame);
    CScriptValue at = start != nullptr ? ClipValue(*start) : CScriptValue();
    size_t pos = 0;
    bool first = true;
    if (!path.empty() && path.front() == '/') {
        at = ClipValue(host_->Root());
        pos = 1;
        first = false;
    }
    // The whole path length is charged once, before the walk.
    ChargeBytes(path.size());
    while (pos < path.size()) {
        const std::string_view name = NextPathName(path, pos);
        at = Segment(&frame, at, name, first);
        first = false;
        // A string or a number still has members (its length, its methods).
        if (at.IsUndefined() || at.IsNull()) return {};
    }
    return at;
}

// No frame is passed, so no name goes through scope lookup. Every step must give an object, and
// the end must be a live clip, or the result is null.
CClip* CScriptEngine::ResolveTarget(std::string_view path, CClip* from) {
    if (from == nullptr) return nullptr;
    CScriptValue at = ClipValue(*from);
    size_t pos = 0;
    if (!path.empty() && path.front() == '/') {
        at = ClipValue(host_->Root());
        pos = 1;
    }
    ChargeBytes(path.size());
    while (pos < path.size()) {
        const std::string_view name = NextPathName(path, pos);
        at = Segment(nullptr, at, name, false);
        if (!at.IsObject()) return nullptr;
    }
    return ClipOf(at);
}

// Scope --------------------------------------------------------------------------------

bool CScriptEngine::HasOwn(const CScriptValue& scope, std::string_view name) {
    CScriptObject* object = ObjectOf(scope);
    if (object == nullptr) return false;
    // A live clip treats its numbered property names as its own even when its table lacks them.
    if (object->Kind() == ScriptObjectKind::Clip && ClipOf(scope) != nullptr &&
        PropertyIndex(name) >= 0)
        return true;
    return object->Find(name) != nullptr;
}

// Search order: this, _root or _level0, _global, arguments, the with objects from innermost out,
// the target clip only when the scope chain is empty, the scope chain, then globals. owner is
// filled only on a with match.
CScriptValue CScriptEngine::LookupName(ScriptFrame& frame, std::string_view name, bool& found,
                                       CScriptValue* owner) {
    found = true;
    ChargeBytes(name.size());
    if (SameName(name, "this", version_)) {
        if (!frame.self.IsUndefined()) return frame.self;
        CClip* clip = VarTarget(frame);
        return clip != nullptr ? ClipValue(*clip) : CScriptValue();
    }
    if (SameName(name, "_root", version_) || SameName(name, "_level0", version_))
        return ClipValue(host_->Root());
    if (SameName(name, "_global", version_)) return CScriptValue::Object(protos_.globals);
    // arguments is supplied only inside a function, and a local named arguments takes its place.
    if (frame.function != nullptr && SameName(name, "arguments", version_) &&
        (frame.locals == nullptr || frame.locals->Find(name) == nullptr))
        return ArgumentsOf(frame);

    const auto lookIn = [&](const CScriptValue& scope) {
        CScriptObject* object = ObjectOf(scope);
        if (object == nullptr) return false;
        if (object->Kind() == ScriptObjectKind::Activation) return object->Find(name) != nullptr;
        // An activation object matches only by its own table. Other objects match when the member
        // is not undefined, or when HasOwn finds it, so a member set to undefined still counts.
        return !GetMember(scope, name).IsUndefined() || HasOwn(scope, name);
    };
    for (auto with = frame.withs.rbegin(); with != frame.withs.rend(); ++with) {
        const CScriptValue scope = CScriptValue::Object(with->object);
        if (lookIn(scope)) {
            if (owner != nullptr) *owner = scope;
            return GetMember(scope, name);
        }
    }
    if (frame.scope.empty()) {
        if (CClip* clip = VarTarget(frame)) {
            const CScriptValue scope = ClipValue(*clip);
            if (lookIn(scope)) return GetMember(scope, name);
        }
    }
    for (CScriptObject* object : frame.scope) {
        const CScriptValue scope = CScriptValue::Object(object);
        if (lookIn(scope)) return GetMember(scope, name);
    }
    if (const CScriptValue* global = protos_.globals->Find(name)) return *global;
    found = false;
    return {};
}

// Without a path this is a plain scope lookup. A path whose holder is undefined gives undefined,
// and an empty name gives the holder itself.
CScriptValue CScriptEngine::GetVariable(ScriptFrame& frame, std::string_view reference) {
    const VariablePath split = SplitVariablePath(reference);
    if (!split.hasPath) {
        bool found = false;
        return LookupName(frame, split.name, found);
    }
    const CScriptValue holder = ResolvePathValue(frame, split.path);
    if (holder.IsUndefined()) return {};
    // "/a/" and "/" name the clip itself.
    if (split.name.empty()) return holder;
    return GetMember(holder, split.name);
}

void CScriptEngine::SetVariable(ScriptFrame& frame, std::string_view reference,
                                const CScriptValue& value) {
    const VariablePath split = SplitVariablePath(reference);
    if (split.hasPath) {
        const CScriptValue holder = ResolvePathValue(frame, split.path);
        // The value is dropped when the holder is not an object or the name is empty.
        if (holder.IsObject() && !split.name.empty()) SetMember(holder, split.name, value);
        return;
    }
    const std::string_view name = split.name;
    ChargeBytes(name.size());
    // A with object takes the value only if it already owns the name; otherwise the search goes
    // on.
    for (auto with = frame.withs.rbegin(); with != frame.withs.rend(); ++with) {
        const CScriptValue scope = CScriptValue::Object(with->object);
        if (HasOwn(scope, name)) {
            SetMember(scope, name, value);
            return;
        }
    }
    // A function sets a variable where the scope has one, or else on the timeline it
    // was defined on; a frame script on its target.
    CScriptObject* timeline = nullptr;
    for (CScriptObject* object : frame.scope) {
        const CScriptValue scope = CScriptValue::Object(object);
        if (HasOwn(scope, name)) {
            SetMember(scope, name, value);
            return;
        }
        // The first live clip in the scope chain is kept as the fallback timeline.
        if (timeline == nullptr && object->Kind() == ScriptObjectKind::Clip &&
            ClipOf(scope) != nullptr)
            timeline = object;
    }
    if (timeline != nullptr) {
        SetMember(CScriptValue::Object(timeline), name, value);
        return;
    }
    // With no scope match and no clip in the scope, the value is set on the target clip, or
    // dropped if there is none.
    if (CClip* clip = VarTarget(frame)) SetMember(ClipValue(*clip), name, value);
}

void CScriptEngine::DefineLocal(ScriptFrame& frame, std::string_view name,
                                const CScriptValue& value, bool declare) {
    CScriptObject* holder = frame.locals;
    // Without locals, as in a frame script, the variable goes on the target clip's object, or
    // nowhere if there is no clip.
    if (holder == nullptr) {
        CClip* clip = VarTarget(frame);
        if (clip == nullptr) return;
        holder = heap_->ForClip(*clip, protos_.clip);
    }
    // With declare set, an existing value is kept: a second "var x" does not reset x.
    if (declare && holder->Find(name) != nullptr) return;
    holder->Set(name, value);
}

// The first erase that succeeds ends the search, trying with objects from innermost out, then the
// scope chain, then the target clip. It returns false if nothing was erased.
bool CScriptEngine::DeleteVariable(ScriptFrame& frame, std::string_view name) {
    for (auto with = frame.withs.rbegin(); with != frame.withs.rend(); ++with)
        if (with->object->Erase(name)) return true;
    for (CScriptObject* object : frame.scope)
        if (object->Erase(name)) return true;
    if (CClip* clip = VarTarget(frame)) return heap_->ForClip(*clip, protos_.clip)->Erase(name);
    return false;
}

}  // namespace kino::player
