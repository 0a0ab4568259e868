#pragma once

#include "player/scriptstring.h"

namespace kino::player {

class CScriptObject;

// One value of a script: undefined, null, a boolean, a number, a string or an object
// (plain objects, arrays, functions and clips). Objects belong to the script heap, which
// keeps them while anything it can reach refers to them; a value only points at one.
class CScriptValue {
public:
    enum class Type { Undefined, Null, Boolean, Number, String, Object };

    CScriptValue() = default;
    static CScriptValue Null() { return CScriptValue(Type::Null); }
    static CScriptValue Boolean(bool value);
    static CScriptValue Number(double value);
    static CScriptValue String(CScriptString value);
    static CScriptValue Object(CScriptObject* object);

    Type GetType() const { return type_; }
    bool IsUndefined() const { return type_ == Type::Undefined; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsNumber() const { return type_ == Type::Number; }
    bool IsString() const { return type_ == Type::String; }
    bool IsObject() const { return type_ == Type::Object; }
    bool IsPrimitive() const { return type_ != Type::Object; }

    // Meaningful for their own type only.
    bool AsBoolean() const { return boolean_; }
    double AsNumber() const { return number_; }
    const CScriptString& AsString() const { return string_; }
    CScriptObject* AsObject() const { return object_; }

private:
    explicit CScriptValue(Type type) : type_(type) {}

    Type type_ = Type::Undefined;
    bool boolean_ = false;
    double number_ = 0;
    CScriptString string_;
    CScriptObject* object_ = nullptr;
};

}  // namespace kino::player
