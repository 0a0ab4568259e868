#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "player/scriptvalue.h"
#include "swf/action.h"

namespace kino::player {

class CClip;
class CScriptEngine;

// A function built into the player: what it is called on and its arguments, and what it
// gives back. It runs no script of its own.
using NativeFunction = CScriptValue (*)(CScriptEngine& engine, const CScriptValue& self,
                                        std::span<const CScriptValue> args);

// What a function object calls: a native function, or a script body, the records that
// follow its DefineFunction in the block that defined it.
struct ScriptFunction {
    NativeFunction native = nullptr;

    // The block holding the body and where its records lie in it.
    const swf::ActionList* actions = nullptr;
    std::shared_ptr<const std::vector<uint32_t>> offsets;
    size_t first = 0;  // index of the body's first action
    uint32_t end = 0;  // byte offset where the body ends
    // Parameters; DefineFunction2 may put a parameter into a register (0: none).
    std::vector<std::string> params;
    std::vector<uint8_t> paramRegisters;
    bool withRegisters = false;  // DefineFunction2: registers and preloads of its own
    uint8_t registerCount = 0;
    uint16_t flags = 0;
    // The scope the function was defined in, innermost first; its constant pool; the
    // timeline it was defined on.
    std::vector<CScriptObject*> scope;
    const std::vector<std::string>* pool = nullptr;
    std::weak_ptr<CClip> base;
};

}  // namespace kino::player
