/*
 * Builds the script runtime's prototype objects and global functions, then fills them with native
 * functions. InstallBuiltins first creates every prototype on the engine's heap, each but the
 * object prototype made with the object prototype as its parent argument. It then attaches natives
 * to them, lets the other install functions add the array, clip, string and Math members, and
 * links each constructor to its prototype through Constructor. Every native shares one signature
 * (engine, receiver self, span of arguments) and reads arguments through ArgAt, so a missing
 * argument arrives as undefined. Several natives charge the engine through ChargeItems or
 * ChargeBytes for work that grows with their input.
 */
#include "player/scriptbuiltins.h"

#include <cmath>
#include <limits>
#include <string>

#include "player/scriptengine.h"
#include "player/scriptnumber.h"
#include "player/scriptobject.h"

namespace kino::player {

namespace {

using Args = std::span<const CScriptValue>;

// Shared by the Number constants and the global NaN and Infinity installed at the end of
// InstallBuiltins.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Shorthand for wrapping a double as a script number.
CScriptValue Number(double n) { return CScriptValue::Number(n); }

// Object.prototype ----------------------------------------------------------------------

CScriptValue ObjectToString(CScriptEngine& engine, const CScriptValue& self, Args) {
    // Any kind of value works here, because conversion goes through the engine's ToString and not
    // through the object.
    return CScriptValue::String(engine.ToString(self));
}

CScriptValue ObjectValueOf(CScriptEngine&, const CScriptValue& self, Args) { return self; }

CScriptValue HasOwnProperty(CScriptEngine& engine, const CScriptValue& self, Args args) {
    // Primitives own no properties, so they answer false instead of failing.
    if (!self.IsObject()) return CScriptValue::Boolean(false);
    // A missing name becomes undefined and is looked up by its string form.
    const CScriptString name = engine.ToString(ArgAt(args, 0));
    return CScriptValue::Boolean(self.AsObject()->Find(name.View()) != nullptr);
}

// Numbers and booleans ------------------------------------------------------------------

CScriptValue NumberToString(CScriptEngine& engine, const CScriptValue& self, Args args) {
    // Without an argument, or with undefined, the radix is 10.
    const double radix =
        args.empty() || ArgAt(args, 0).IsUndefined() ? 10 : engine.ToNumber(args[0]);
    // A radix outside 2..36 falls back to 10, and so does NaN, because both comparisons are then
    // false; a fraction is truncated, so 16.7 gives base 16.
    const int base = radix >= 2 && radix <= 36 ? static_cast<int>(radix) : 10;
    return engine.Str(FormatRadix(engine.ToNumber(self), base));
}

CScriptValue PrimitiveValueOf(CScriptEngine&, const CScriptValue& self, Args) { return self; }

CScriptValue BooleanToString(CScriptEngine& engine, const CScriptValue& self, Args) {
    // Any value is accepted and converted with the engine's ToBoolean.
    return engine.Str(engine.ToBoolean(self) ? "true" : "false");
}

// Global functions ----------------------------------------------------------------------

CScriptValue ObjectConstructor(CScriptEngine& engine, const CScriptValue&, Args args) {
    // Object(o) with an object returns that same object; no argument, or any primitive, gives a
    // fresh empty object.
    if (!args.empty() && args[0].IsObject()) return args[0];
    return CScriptValue::Object(engine.NewObject());
}

CScriptValue ArrayConstructor(CScriptEngine& engine, const CScriptValue&, Args args) {
    CScriptObject* array = engine.NewArray();
    // Only a single numeric argument is read as a length; Array("3") and Array(1, 2) store their
    // arguments as elements.
    if (args.size() == 1 && args[0].IsNumber()) {
        // new Array(n): n empty elements.
        const double length = std::trunc(args[0].AsNumber());
        // A zero, negative or NaN length, or one above kObjectMembers, leaves the array empty
        // instead of failing.
        if (length > 0 && length <= static_cast<double>(ScriptLimits::kObjectMembers)) {
            // The cost is charged before the elements are allocated.
            engine.ChargeItems(static_cast<size_t>(length));
            array->ResizeElements(static_cast<size_t>(length));
        }
    } else {
        engine.ChargeItems(args.size());
        for (const auto& arg : args) array->PushElement(arg);
    }
    return CScriptValue::Object(array);
}

CScriptValue StringFunction(CScriptEngine& engine, const CScriptValue&, Args args) {
    // String() with no argument gives the empty string.
    return CScriptValue::String(args.empty() ? engine.Str("").AsString()
                                             : engine.ToString(args[0]));
}

CScriptValue NumberFunction(CScriptEngine& engine, const CScriptValue&, Args args) {
    // Number() gives 0, while Number(undefined) still goes through ToNumber.
    return Number(args.empty() ? 0.0 : engine.ToNumber(args[0]));
}

CScriptValue BooleanFunction(CScriptEngine& engine, const CScriptValue&, Args args) {
    // Boolean() with no argument is false.
    return CScriptValue::Boolean(!args.empty() && engine.ToBoolean(args[0]));
}

CScriptValue ParseInt(CScriptEngine& engine, const CScriptValue&, Args args) {
    const CScriptString text = engine.ToString(ArgAt(args, 0));
    // The charge is the byte length of the converted text.
    engine.ChargeBytes(text.Size());
    // The radix is 0 when absent; a radix within 0..36 is truncated (10.5 becomes 10), and any
    // other value, NaN included, is passed on as -1.
    const double radix = args.size() > 1 ? engine.ToNumber(args[1]) : 0;
    return Number(ParseIntPrefix(text.View(), radix >= 0 && radix <= 36 ? static_cast<int>(radix) : -1));
}

CScriptValue ParseFloat(CScriptEngine& engine, const CScriptValue&, Args args) {
    const CScriptString text = engine.ToString(ArgAt(args, 0));
    engine.ChargeBytes(text.Size());
    return Number(ParseFloatPrefix(text.View()));
}

CScriptValue IsNaN(CScriptEngine& engine, const CScriptValue&, Args args) {
    // The argument is converted first, so strings are judged by their ToNumber value.
    return CScriptValue::Boolean(std::isnan(engine.ToNumber(ArgAt(args, 0))));
}

CScriptValue IsFinite(CScriptEngine& engine, const CScriptValue&, Args args) {
    return CScriptValue::Boolean(std::isfinite(engine.ToNumber(ArgAt(args, 0))));
}

CScriptValue GetTimer(CScriptEngine& engine, const CScriptValue&, Args) {
    // The host's milliseconds are floored to a whole number.
    return Number(std::floor(engine.Host().Milliseconds()));
}

CScriptValue Trace(CScriptEngine& engine, const CScriptValue&, Args args) {
    const CScriptValue value = ArgAt(args, 0);
    // Undefined is printed as the word "undefined" directly instead of going through ToString.
    engine.Host().Trace(value.IsUndefined() ? std::string("undefined")
                                            : std::string(engine.ToString(value).View()));
    return {};
}

// escape and unescape: every byte but letters and digits as %XX.
CScriptValue Escape(CScriptEngine& engine, const CScriptValue&, Args args) {
    const CScriptString text = engine.ToString(ArgAt(args, 0));
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text.View()) {
        // The cap is checked before each byte, and one byte can add up to three characters, so the
        // result can run up to two bytes past kStringBytes.
        if (out.size() >= ScriptLimits::kStringBytes) break;
        // Taken as unsigned so that bytes of 0x80 and above index the table with their high nibble
        // in 8..15; a space, for example, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
            (byte >= 'A' && byte <= 'Z')) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return engine.Str(out);
}

CScriptValue Unescape(CScriptEngine& engine, const CScriptValue&, Args args) {
    const CScriptString text = engine.ToString(ArgAt(args, 0));
    const std::string_view in = text.View();
    // Gives a hex digit's value, or -1 for any other character.
    const auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        // Only a % followed by two hex digits is decoded, so "a%41" yields "aA"; a lone %, a
        // trailing "%4" or "%zz" is copied as it stands.
        if (in[i] == '%' && i + 2 < in.size() && hex(in[i + 1]) >= 0 && hex(in[i + 2]) >= 0) {
            out += static_cast<char>(hex(in[i + 1]) * 16 + hex(in[i + 2]));
            // Skips the two digits just consumed.
            i += 2;
        } else {
            out += in[i];
        }
    }
    return engine.Str(out);
}

// Links a native constructor and its prototype in both directions, publishes the constructor under
// name on globals, and returns it so callers can add static members.
CScriptObject* Constructor(CScriptEngine& engine, CScriptObject* globals, std::string_view name,
                           NativeFunction native, CScriptObject* proto) {
    CScriptObject* constructor = engine.NewNative(native);
    constructor->Set("prototype", CScriptValue::Object(proto));
    proto->Set("constructor", CScriptValue::Object(constructor));
    globals->Set(name, CScriptValue::Object(constructor));
    return constructor;
}

}  // namespace

void InstallBuiltins(CScriptEngine& engine, ScriptPrototypes& protos) {
    CScriptHeap& heap = engine.Heap();
    // The object prototype is the only one made with a null parent argument.
    protos.object = heap.New(ScriptObjectKind::Object, nullptr);
    protos.function = heap.New(ScriptObjectKind::Object, protos.object);
    protos.array = heap.New(ScriptObjectKind::Object, protos.object);
    protos.clip = heap.New(ScriptObjectKind::Object, protos.object);
    protos.string = heap.New(ScriptObjectKind::Object, protos.object);
    protos.number = heap.New(ScriptObjectKind::Object, protos.object);
    protos.boolean = heap.New(ScriptObjectKind::Object, protos.object);
    protos.globals = heap.New(ScriptObjectKind::Object, protos.object);

    // All the prototypes already exist before the first DefineNative call.
    engine.DefineNative(protos.object, "toString", ObjectToString);
    engine.DefineNative(protos.object, "valueOf", ObjectValueOf);
    engine.DefineNative(protos.object, "hasOwnProperty", HasOwnProperty);
    engine.DefineNative(protos.number, "toString", NumberToString);
    // Numbers and booleans share PrimitiveValueOf, which returns the receiver as it is.
    engine.DefineNative(protos.number, "valueOf", PrimitiveValueOf);
    engine.DefineNative(protos.boolean, "toString", BooleanToString);
    engine.DefineNative(protos.boolean, "valueOf", PrimitiveValueOf);
    InstallArrayMethods(engine, protos.array);
    InstallClipMethods(engine, protos.clip);

    CScriptObject* globals = protos.globals;
    Constructor(engine, globals, "Object", ObjectConstructor, protos.object);
    Constructor(engine, globals, "Array", ArrayConstructor, protos.array);
    // The String constructor is created before the string methods are installed, so
    // InstallStringMethods receives it.
    InstallStringMethods(engine, protos.string,
                         Constructor(engine, globals, "String", StringFunction, protos.string));
    CScriptObject* number = Constructor(engine, globals, "Number", NumberFunction, protos.number);
    number->Set("MAX_VALUE", Number(std::numeric_limits<double>::max()));
    // MIN_VALUE is the smallest positive subnormal double, not the smallest normal one.
    number->Set("MIN_VALUE", Number(std::numeric_limits<double>::denorm_min()));
    number->Set("NaN", Number(kNaN));
    number->Set("POSITIVE_INFINITY", Number(kInfinity));
    number->Set("NEGATIVE_INFINITY", Number(-kInfinity));
    Constructor(engine, globals, "Boolean", BooleanFunction, protos.boolean);

    engine.DefineNative(globals, "parseInt", ParseInt);
    engine.DefineNative(globals, "parseFloat", ParseFloat);
    engine.DefineNative(globals, "isNaN", IsNaN);
    engine.DefineNative(globals, "isFinite", IsFinite);
    engine.DefineNative(globals, "getTimer", GetTimer);
    engine.DefineNative(globals, "trace", Trace);
    engine.DefineNative(globals, "escape", Escape);
    engine.DefineNative(globals, "unescape", Unescape);
    // NaN and Infinity are plain members of globals, set like any other property.
    globals->Set("NaN", Number(kNaN));
    globals->Set("Infinity", Number(kInfinity));
    // Math is a plain object, with no constructor or prototype link made for it.
    CScriptObject* math = engine.NewObject();
    InstallMath(engine, math);
    globals->Set("Math", CScriptValue::Object(math));
}

}  // namespace kino::player
