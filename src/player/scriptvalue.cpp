/*
 * Each factory builds a value with its type tag and sets only the matching field; the other fields
 * keep their defaults.
 */
#include "player/scriptvalue.h"

#include <utility>

namespace kino::player {

CScriptValue CScriptValue::Boolean(bool value) {
    CScriptValue v(Type::Boolean);
    v.boolean_ = value;
    return v;
}

CScriptValue CScriptValue::Number(double value) {
    CScriptValue v(Type::Number);
    v.number_ = value;
    return v;
}

CScriptValue CScriptValue::String(CScriptString value) {
    CScriptValue v(Type::String);
    v.string_ = std::move(value);
    return v;
}

CScriptValue CScriptValue::Object(CScriptObject* object) {
    // A null pointer becomes a Null value, so an Object-typed value always holds a non-null
    // pointer.
    if (object == nullptr) return Null();
    CScriptValue v(Type::Object);
    v.object_ = object;
    return v;
}

}  // namespace kino::player
