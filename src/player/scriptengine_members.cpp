// Members of values, objects and arrays, functions and calls.
#include <cmath>
#include <string>
#include <utility>

#include "player/clip.h"
#include "player/scriptengine.h"
#include "player/scriptobject.h"
#include "player/scriptpath.h"
#include "player/scriptproperties.h"
#include "swf/actiondefinefunction.h"

namespace kino::player {

namespace {

// An array index: digits without a leading zero, below the element limit.
bool ArrayIndex(std::string_view name, size_t& index) {
    // At most seven digits and no leading zero, so "0" and "42" are indexes while "042", "-1" and
    // "" stay ordinary names. The length cap also keeps value from overflowing in the loop below.
    if (name.empty() || name.size() > 7 || (name.size() > 1 && name.front() == '0')) return false;
    size_t value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<size_t>(c - '0');
    }
    // An index at or above kObjectMembers is not an index, so SetMember stores it as a named
    // member instead of growing the elements.
    if (value >= ScriptLimits::kObjectMembers) return false;
    index = value;
    return true;
}

}  // namespace

// Each new object inherits from the matching prototype in protos_. These dereference heap_, so
// they need a heap to exist.
CScriptObject* CScriptEngine::NewObject() {
    return heap_->New(ScriptObjectKind::Object, protos_.object);
}
CScriptObject* CScriptEngine::NewArray() {
    return heap_->New(ScriptObjectKind::Array, protos_.array);
}

// The body holds only the native pointer. Call runs such a function directly, without a frame and
// without the call depth check.
CScriptObject* CScriptEngine::NewNative(NativeFunction native) {
    CScriptObject* function = heap_->New(ScriptObjectKind::Function, protos_.function);
    auto body = std::make_unique<ScriptFunction>();
    body->native = native;
    function->SetFunction(std::move(body));
    return function;
}

// The native is stored as an ordinary member, so a script can overwrite it like any other.
void CScriptEngine::DefineNative(CScriptObject* object, std::string_view name,
                                 NativeFunction native) {
    object->Set(name, CScriptValue::Object(NewNative(native)));
}

// Walks the object and then its proto chain, at most kProtoDepth objects, so a chain a script made
// circular through __proto__ still ends. Nothing found gives undefined.
CScriptValue CScriptEngine::Inherited(CScriptObject* object, std::string_view name) {
    for (int depth = 0; object != nullptr && depth < ScriptLimits::kProtoDepth; ++depth) {
        if (const CScriptValue* found = object->Find(name)) return *found;
        object = object->proto;
    }
    return {};
}

// The name's bytes are charged first. Strings answer length themselves and take the rest from the
// string prototype. Numbers and booleans read only their prototypes, while undefined and null have
// no members.
CScriptValue CScriptEngine::GetMember(const CScriptValue& value, std::string_view name) {
    ChargeBytes(name.size());
    switch (value.GetType()) {
        case CScriptValue::Type::String:
            if (SameName(name, "length", version_))
                return CScriptValue::Number(static_cast<double>(value.AsString().Size()));
            return Inherited(protos_.string, name);
        case CScriptValue::Type::Number:
            return Inherited(protos_.number, name);
        case CScriptValue::Type::Boolean:
            return Inherited(protos_.boolean, name);
        case CScriptValue::Type::Object:
            break;
        default:
            return {};
    }
    CScriptObject* object = value.AsObject();
    // __proto__ is answered for every kind of object before anything that kind handles itself.
    if (SameName(name, "__proto__", version_)) return CScriptValue::Object(object->proto);
    switch (object->Kind()) {
        // A live clip answers in this order: a property by index, then _parent, _root and _level0,
        // its own members, and a named child. So a variable named _x never shadows the property,
        // while one named after a child hides that child. A clip that is gone falls through to the
        // object's own and inherited members.
        case ScriptObjectKind::Clip: {
            CClip* clip = ClipOf(value);
            if (clip == nullptr) break;
            const int property = PropertyIndex(name);
            if (property >= 0) return GetProperty(*clip, property);
            if (SameName(name, "_parent", version_))
                return clip->Parent() != nullptr ? ClipValue(*clip->Parent()) : CScriptValue();
            if (SameName(name, "_root", version_) || SameName(name, "_level0", version_))
                return ClipValue(host_->Root());
            if (const CScriptValue* own = object->Find(name)) return *own;
            // One item is charged per 64 children, so a clip with 200 children costs 3.
            ChargeItems(clip->Children().size() / 64);
            // With two children of the same name, the first one in the order of Children wins.
            for (const auto& [depth, child] : clip->Children())
                if (!child->name.empty() && SameName(child->name, name, version_))
                    return ClipValue(*child);
            break;
        }
        // Elements live apart from named members. length and index names read the element vector,
        // an index past the end gives undefined, and other names fall through to the members.
        case ScriptObjectKind::Array: {
            if (SameName(name, "length", version_))
                return CScriptValue::Number(static_cast<double>(object->Elements().size()));
            size_t index = 0;
            if (ArrayIndex(name, index))
                return index < object->Elements().size() ? object->Elements()[index]
                                                         : CScriptValue();
            break;
        }
        case ScriptObjectKind::Function:
            // The new prototype links back to this function through constructor. Once stored, it
            // is found as an own member on later reads, so it is made once per function. A
            // prototype a script set before the first read is kept.
            if (SameName(name, "prototype", version_) && object->Find(name) == nullptr) {
                // Made when first asked for: most functions are never constructors.
                CScriptObject* proto = NewObject();
                proto->Set("constructor", value);
                object->Set("prototype", CScriptValue::Object(proto));
            }
            break;
        default:
            break;
    }
    // Every kind ends here, so clips, arrays and functions also find their own and inherited
    // members.
    return Inherited(object, name);
}

// Setting a member on a primitive does nothing. __proto__ takes an object; anything else makes it
// null, which ends the chain Inherited walks.
void CScriptEngine::SetMember(const CScriptValue& value, std::string_view name,
                              const CScriptValue& member) {
    ChargeBytes(name.size());
    if (!value.IsObject()) return;
    CScriptObject* object = value.AsObject();
    if (SameName(name, "__proto__", version_)) {
        object->proto = member.IsObject() ? member.AsObject() : nullptr;
        return;
    }
    switch (object->Kind()) {
        // On a live clip only property names are handled apart. Any other name, _parent included,
        // becomes an ordinary member, though GetMember still answers _parent with the real parent
        // first.
        case ScriptObjectKind::Clip:
            if (CClip* clip = ClipOf(value)) {
                const int property = PropertyIndex(name);
                if (property >= 0) {
                    SetProperty(*clip, property, member);
                    return;
                }
            }
            break;
        case ScriptObjectKind::Array: {
            if (SameName(name, "length", version_)) {
                // length is truncated and the elements resized, charging the new length, so 3.9
                // gives 3 elements. A negative length, NaN or a length above kObjectMembers fails
                // the test and is ignored.
                const double length = std::trunc(ToNumber(member));
                if (length >= 0 && length <= static_cast<double>(ScriptLimits::kObjectMembers)) {
                    ChargeItems(static_cast<size_t>(length));
                    object->ResizeElements(static_cast<size_t>(length));
                }
                return;
            }
            size_t index = 0;
            // Writing past the end charges the gap it opens, so writing index 1000 of an empty
            // array costs 1000 items.
            if (ArrayIndex(name, index)) {
                if (index >= object->Elements().size())
                    ChargeItems(index - object->Elements().size());
                object->SetElement(index, member);
                return;
            }
            break;
        }
        default:
            break;
    }
    // Every other name, including an index too large for ArrayIndex, is stored as a named member.
    object->Set(name, member);
}

void CScriptEngine::Enumerate(const CScriptValue& value) {
    // The names come above an undefined that ends the loop over them.
    Push({});
    // A value with no object still leaves the undefined, so the loop ends at once. Named members
    // go first, then element indexes as "0", "1" and so on, then the names of a live clip's named
    // children. They pop in reverse of this order.
    CScriptObject* object = ObjectOf(value);
    if (object == nullptr) return;
    ChargeItems(object->AllMembers().size() + object->Elements().size());
    for (const auto& [name, member] : object->AllMembers()) Push(Str(name));
    for (size_t i = 0; i < object->Elements().size(); ++i) Push(Str(std::to_string(i)));
    if (CClip* clip = ClipOf(value)) {
        ChargeItems(clip->Children().size());
        for (const auto& [depth, child] : clip->Children())
            if (!child->name.empty()) Push(Str(child->name));
    }
}

// Only function frames have locals; any other frame gives undefined. The array is built once per
// call and kept as the local "arguments", so later reads get the same object. A local of that name
// the script set earlier is returned instead.
CScriptValue CScriptEngine::ArgumentsOf(ScriptFrame& frame) {
    if (frame.locals == nullptr) return {};
    if (const CScriptValue* made = frame.locals->Find("arguments")) return *made;
    CScriptObject* array = NewArray();
    for (const auto& arg : frame.args) array->PushElement(arg);
    array->Set("callee", CScriptValue::Object(frame.function));
    const CScriptValue arguments = CScriptValue::Object(array);
    frame.locals->Set("arguments", arguments);
    return arguments;
}

// Functions ----------------------------------------------------------------------------

void CScriptEngine::DefineFunction(ScriptFrame& frame, size_t index,
                                   const swf::CActionDefineFunction* plain,
                                   const swf::CActionDefineFunction2* withRegisters, uint32_t end,
                                   size_t& next) {
    // The body starts at the record after this action and spans its code size. For example, a
    // definition whose next record starts at byte 40, with a code size of 12, covers bytes 40 up
    // to 52.
    const std::vector<uint32_t>& offsets = *frame.offsets;
    const uint32_t bodyBegin = offsets[index + 1];
    const uint32_t bodyEnd =
        bodyBegin + (plain != nullptr ? plain->m_codeSize : withRegisters->m_codeSize);
    // The block goes on after the body; a body past the block's end ends it.
    next = IndexAt(frame, bodyEnd, offsets[index], end);
    // A body running past the block defines nothing. next is then the action count, which ends the
    // block.
    if (bodyEnd > end) return;

    // The function keeps the frame's actions, offsets and constant pool, so Execute can run its
    // body after this block is done.
    auto body = std::make_unique<ScriptFunction>();
    body->actions = frame.actions;
    body->offsets = frame.offsets;
    body->first = index + 1;
    body->end = bodyEnd;
    body->pool = frame.pool;
    // DefineFunction gives only names. DefineFunction2 also gives each parameter a register, where
    // 0 makes Call store that parameter as a local instead.
    if (plain != nullptr) {
        body->params = plain->m_params;
    } else {
        body->withRegisters = true;
        body->registerCount = withRegisters->m_registerCount;
        body->flags = withRegisters->m_flags;
        for (const auto& param : withRegisters->m_params) {
            body->params.push_back(param.name);
            body->paramRegisters.push_back(param.reg);
        }
    }
    // The scope it closes over: the With objects open here, then this frame's scope or,
    // in a frame script, its target.
    for (auto with = frame.withs.rbegin(); with != frame.withs.rend(); ++with)
        body->scope.push_back(with->object);
    CClip* timeline = VarTarget(frame);
    // An empty scope marks a frame script, where the chain gets the variable target clip's object.
    // A function defined inside another copies that frame's whole chain, its activation included,
    // so inner functions see outer locals.
    if (frame.scope.empty()) {
        if (timeline != nullptr) body->scope.push_back(heap_->ForClip(*timeline, protos_.clip));
    } else {
        body->scope.insert(body->scope.end(), frame.scope.begin(), frame.scope.end());
    }
    // base is the clip Call falls back to for timeline actions when the function is not called on
    // a clip.
    if (timeline != nullptr) body->base = timeline->weak_from_this();
    ChargeItems(body->scope.size() + body->params.size());

    CScriptObject* function = heap_->New(ScriptObjectKind::Function, protos_.function);
    function->SetFunction(std::move(body));
    const std::string& name = plain != nullptr ? plain->m_name : withRegisters->m_name;
    // An unnamed function stays on the stack as a value. A named one is defined with declare
    // false, so it replaces any value of that name.
    if (name.empty())
        Push(CScriptValue::Object(function));
    else
        DefineLocal(frame, name, CScriptValue::Object(function), false);
}

// A value that is not a function gives undefined and drops its arguments. Natives get self and
// args directly.
CScriptValue CScriptEngine::Call(ScriptFrame& caller, const CScriptValue& callee,
                                 const CScriptValue& self, std::vector<CScriptValue> args,
                                 bool construct) {
    CScriptObject* object = ObjectOf(callee);
    const ScriptFunction* body = object != nullptr ? object->Function() : nullptr;
    if (body == nullptr) return {};
    if (body->native != nullptr) return body->native(*this, self, args);
    // Once frames_ holds kCallDepth frames, a script function is refused with Stop(Abort::Limits)
    // and gives undefined.
    if (frames_.size() >= static_cast<size_t>(ScriptLimits::kCallDepth)) {
        Stop(Abort::Limits);
        return {};
    }
    auto frame = std::make_unique<ScriptFrame>();
    frame->actions = body->actions;
    frame->offsets = body->offsets;
    frame->pool = body->pool;
    // Four registers, unless DefineFunction2 sets the count.
    frame->registers.resize(body->withRegisters ? body->registerCount : 4);
    // The activation has no prototype and comes first in the scope, so parameters and locals
    // shadow the closure's scopes.
    frame->locals = heap_->New(ScriptObjectKind::Activation, nullptr);
    frame->scope.push_back(frame->locals);
    frame->scope.insert(frame->scope.end(), body->scope.begin(), body->scope.end());
    frame->self = self;
    frame->function = object;
    frame->args = std::move(args);
    // The stack height is kept so values the body leaves behind can be dropped after it ends.
    frame->stackBase = stack_.size();
    // Timeline actions go to the clip the function is called on, or the one it was
    // defined on, or the caller's.
    if (CClip* clip = ClipOf(self))
        frame->base = clip->weak_from_this();
    else if (!body->base.expired())
        frame->base = body->base;
    else
        frame->base = caller.base;
    frame->target = frame->base;
    ChargeItems(frame->scope.size() + frame->args.size());

    // The reference stays valid after the move into frames_, because the frame lives on the heap
    // behind its unique_ptr.
    ScriptFrame& callee_frame = *frame;
    frames_.push_back(std::move(frame));
    const auto argument = [&](size_t i) {
        return i < callee_frame.args.size() ? callee_frame.args[i] : CScriptValue();
    };
    if (body->withRegisters) {
        // Preloaded registers from 1 on, in this order.
        size_t reg = 1;
        // Each set flag takes the next register, even past the register count, where its value is
        // lost. With this, arguments and parent set, they go to 1, 2 and 3.
        const auto preload = [&](uint16_t flag, const CScriptValue& v) {
            if ((body->flags & flag) == 0) return;
            if (reg < callee_frame.registers.size()) callee_frame.registers[reg] = v;
            ++reg;
        };
        preload(swf::CActionDefineFunction2::kPreloadThis, self);
        // The arguments array is built only when its flag is set, since ArgumentsOf allocates an
        // object.
        if ((body->flags & swf::CActionDefineFunction2::kPreloadArguments) != 0)
            preload(swf::CActionDefineFunction2::kPreloadArguments, ArgumentsOf(callee_frame));
        // super takes a register but is left undefined.
        preload(swf::CActionDefineFunction2::kPreloadSuper, {});
        preload(swf::CActionDefineFunction2::kPreloadRoot, ClipValue(host_->Root()));
        CClip* base = Live(callee_frame.base);
        preload(swf::CActionDefineFunction2::kPreloadParent,
                base != nullptr && base->Parent() != nullptr ? ClipValue(*base->Parent())
                                                             : CScriptValue());
        preload(swf::CActionDefineFunction2::kPreloadGlobal, CScriptValue::Object(protos_.globals));
    }
    // Parameters are stored after the preloads, so one given a preloaded register overwrites it.
    // Missing arguments are undefined.
    for (size_t i = 0; i < body->params.size(); ++i) {
        const uint8_t reg = i < body->paramRegisters.size() ? body->paramRegisters[i] : 0;
        if (reg != 0) {
            if (reg < callee_frame.registers.size()) callee_frame.registers[reg] = argument(i);
        } else {
            callee_frame.locals->Set(body->params[i], argument(i));
        }
    }

    const Outcome outcome = Execute(callee_frame, body->first, body->end);
    // Only a Return gives a value; the end of the body or an abort gives undefined. For new, a
    // result that is not an object is replaced by the instance, so a constructor returning 5 still
    // gives the new object.
    CScriptValue result = outcome == Outcome::Returned ? callee_frame.result : CScriptValue();
    if (construct && !result.IsObject()) result = self;
    // Values left above stackBase are dropped, so the caller's stack is as it was before the call.
    if (stack_.size() > callee_frame.stackBase) stack_.resize(callee_frame.stackBase);
    frames_.pop_back();
    return result;
}

// Pops the name, then the count and arguments. With a path, the object the path names becomes
// this. A plain name is looked up through the scope chain, and this is the scope it was found in
// or, when none has it, the variable target clip.
void CScriptEngine::CallFunctionAction(ScriptFrame& frame) {
    const CScriptString name = ToString(Pop());
    std::vector<CScriptValue> args = PopArgs();
    const VariablePath split = SplitVariablePath(name.View());
    CScriptValue function;
    CScriptValue self;
    if (split.hasPath) {
        self = ResolvePathValue(frame, split.path);
        function = GetMember(self, split.name);
    } else {
        bool found = false;
        function = LookupName(frame, split.name, found, &self);
        if (self.IsUndefined())
            if (CClip* clip = VarTarget(frame)) self = ClipValue(*clip);
    }
    Push(Call(frame, function, self, std::move(args)));
}

// Pops the method name, the object, then the count and arguments. An undefined or empty name calls
// the object itself with undefined this; otherwise its member is called with the object as this.
void CScriptEngine::CallMethodAction(ScriptFrame& frame) {
    const CScriptValue name = Pop();
    const CScriptValue object = Pop();
    std::vector<CScriptValue> args = PopArgs();
    const CScriptString method = name.IsUndefined() ? CScriptString() : ToString(name);
    if (method.Empty()) {
        Push(Call(frame, object, {}, std::move(args)));
        return;
    }
    const CScriptValue function = GetMember(object, method.View());
    Push(Call(frame, function, object, std::move(args)));
}

// Natives are called with undefined this, and their result is used as it is. A script constructor
// gets a new object whose prototype is the constructor's prototype member, or the object prototype
// when that member is not an object. Call keeps that instance unless the body returns an object.
CScriptValue CScriptEngine::Construct(ScriptFrame& frame, const CScriptValue& constructor,
                                      std::string_view name, std::vector<CScriptValue> args) {
    CScriptObject* object = ObjectOf(constructor);
    const ScriptFunction* body = object != nullptr ? object->Function() : nullptr;
    if (body == nullptr) {
        // An unknown class still gives an object, as players do.
        (void)name;
        return CScriptValue::Object(NewObject());
    }
    if (body->native != nullptr) return body->native(*this, {}, args);
    CScriptObject* instance = NewObject();
    const CScriptValue proto = GetMember(constructor, "prototype");
    instance->proto = proto.IsObject() ? proto.AsObject() : protos_.object;
    return Call(frame, constructor, CScriptValue::Object(instance), std::move(args), true);
}

// NewObject finds the constructor by name through the scope chain; a name found nowhere gives
// undefined, so Construct returns a plain object. NewMethod pops the name, the object and the
// arguments, and an empty or undefined name uses the object itself.
void CScriptEngine::NewAction(ScriptFrame& frame, bool method) {
    if (!method) {
        const CScriptString name = ToString(Pop());
        std::vector<CScriptValue> args = PopArgs();
        bool found = false;
        const CScriptValue constructor = LookupName(frame, name.View(), found);
        Push(Construct(frame, constructor, name.View(), std::move(args)));
        return;
    }
    const CScriptValue name = Pop();
    const CScriptValue object = Pop();
    std::vector<CScriptValue> args = PopArgs();
    const CScriptString method_name = name.IsUndefined() ? CScriptString() : ToString(name);
    const CScriptValue constructor =
        method_name.Empty() ? object : GetMember(object, method_name.View());
    Push(Construct(frame, constructor, method_name.View(), std::move(args)));
}

}  // namespace kino::player
