#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/scriptvalue.h"
#include "swf/action.h"

namespace kino::player {

class CClip;
class CScriptObject;

// One running block or function call: the records it runs, its registers and scope,
// and the clip its timeline actions go to.
struct ScriptFrame {
    const swf::ActionList* actions = nullptr;
    std::shared_ptr<const std::vector<uint32_t>> offsets;  // one per action, then the end
    const std::vector<std::string>* pool = nullptr;        // the constant pool in force
    std::vector<CScriptValue> registers;

    // A function's scope, innermost first: its locals, then the scope it was defined
    // in. Empty for a frame or button script, whose scope is its target clip.
    std::vector<CScriptObject*> scope;
    CScriptObject* locals = nullptr;
    // With blocks open, innermost last: the object and the bytes it covers.
    struct With {
        CScriptObject* object;
        uint32_t begin;
        uint32_t end;
    };
    std::vector<With> withs;

    CScriptValue self;  // this; undefined in a frame script, whose this is its target
    CScriptObject* function = nullptr;
    std::vector<CScriptValue> args;
    CScriptValue result;

    // The block's own clip (SetTarget "" goes back to it) and the current target. A
    // target that named nothing leaves targetLost set: timeline actions do nothing.
    std::weak_ptr<CClip> base;
    std::weak_ptr<CClip> target;
    bool targetLost = false;

    size_t stackBase = 0;  // the stack below this belongs to the caller
};

}  // namespace kino::player
