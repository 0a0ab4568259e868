#pragma once

#include <cstddef>
#include <span>

#include "player/scriptvalue.h"

namespace kino::player {

class CScriptEngine;
class CScriptObject;
struct ScriptPrototypes;

// The functions and objects scripts of SWF 5 find without defining them: the prototypes
// of objects, functions, arrays, strings, numbers, booleans and clips, and the globals
// (getTimer, trace, String, Number, parseInt, parseFloat, isNaN, Math, Object, Array...).
// Fills protos in order, so that natives made later find the function prototype.
void InstallBuiltins(CScriptEngine& engine, ScriptPrototypes& protos);

// The methods of each prototype, in files of their own.
void InstallStringMethods(CScriptEngine& engine, CScriptObject* proto, CScriptObject* constructor);
void InstallArrayMethods(CScriptEngine& engine, CScriptObject* proto);
void InstallClipMethods(CScriptEngine& engine, CScriptObject* proto);
void InstallMath(CScriptEngine& engine, CScriptObject* math);

// The argument at i, undefined past the end.
inline CScriptValue ArgAt(std::span<const CScriptValue> args, size_t i) {
    return i < args.size() ? args[i] : CScriptValue();
}

}  // namespace kino::player
