// String methods, on string values and through String.
#include <algorithm>
#include <cmath>
#include <string>

#include "player/scriptbuiltins.h"
#include "player/scriptengine.h"
#include "player/scriptnumber.h"
#include "player/scriptobject.h"

namespace kino::player {

namespace {

using Args = std::span<const CScriptValue>;

// An index argument: its whole part, 0 for NaN; negative ones count from the end when
// fromEnd is set, then held within the string.
size_t Position(CScriptEngine& engine, const CScriptValue& value, size_t size, bool fromEnd) {
    // The value is cut toward zero: 2.9 gives 2 and -1.5 gives -1. With fromEnd on a 5-byte
    // string, -2 becomes 3, and -9 becomes -4, which is clamped to 0. A value of 99 is clamped to
    // 5, one past the last byte, which substr and find both accept.
    double n = std::trunc(engine.ToNumber(value));
    if (std::isnan(n)) n = 0;
    if (n < 0 && fromEnd) n += static_cast<double>(size);
    return static_cast<size_t>(std::clamp(n, 0.0, static_cast<double>(size)));
}

// Indexes bytes, not characters. The negated range test also catches NaN, so NaN or any index
// outside [0, size) gives the empty string.
CScriptValue CharAt(CScriptEngine& engine, const CScriptValue& self, Args args) {
    const CScriptString s = engine.ToString(self);
    const double n = std::trunc(engine.ToNumber(ArgAt(args, 0)));
    if (!(n >= 0 && n < static_cast<double>(s.Size()))) return engine.Str("");
    return engine.Str(s.View().substr(static_cast<size_t>(n), 1));
}

CScriptValue CharCodeAt(CScriptEngine& engine, const CScriptValue& self, Args args) {
    const CScriptString s = engine.ToString(self);
    const double n = std::trunc(engine.ToNumber(ArgAt(args, 0)));
    if (!(n >= 0 && n < static_cast<double>(s.Size()))) return CScriptValue::Number(std::nan(""));
    // The byte goes through unsigned char, so bytes above 127 come out as 128 to 255 and never as
    // negative numbers.
    return CScriptValue::Number(static_cast<unsigned char>(s.View()[static_cast<size_t>(n)]));
}

CScriptValue IndexOf(CScriptEngine& engine, const CScriptValue& self, Args args) {
    const CScriptString s = engine.ToString(self);
    const CScriptString part = engine.ToString(ArgAt(args, 0));
    // The start index never counts from the end, so a negative start searches from 0. A start past
    // the end is clamped to size.
    const size_t from = args.size() > 1 ? Position(engine, args[1], s.Size(), false) : 0;
    // The charge is for the whole string, however little of it find actually scans.
    engine.ChargeBytes(s.Size());
    const size_t found = s.View().find(part.View(), from);
    return CScriptValue::Number(found == std::string_view::npos ? -1.0
                                                                : static_cast<double>(found));
}

CScriptValue LastIndexOf(CScriptEngine& engine, const CScriptValue& self, Args args) {
    const CScriptString s = engine.ToString(self);
    const CScriptString part = engine.ToString(ArgAt(args, 0));
    // With no start given, a match may begin anywhere. rfind returns the last match that begins at
    // or before from.
    const size_t from = args.size() > 1 ? Position(engine, args[1], s.Size(), false) : s.Size();
    engine.ChargeBytes(s.Size());
    const size_t found = s.View().rfind(part.View(), from);
    return CScriptValue::Number(found == std::string_view::npos ? -1.0
                                                                : static_cast<double>(found));
}

CScriptValue Substr(CScriptEngine& engine, const CScriptValue& self, Args args) {
    const CScriptString s = engine.ToString(self);
    const size_t start = Position(engine, ArgAt(args, 0), s.Size(), true);
    // Position never returns more than size, so this subtraction cannot wrap.
    size_t length = s.Size() - start;
    // The second argument is a length, not an end, and a negative length clamps to 0. For example,
    // "hello".substr(-3, 2) gives start 2 and length min(3, 2) = 2, which is "ll".
    if (args.size() > 1 && !args[1].IsUndefined())
        length = std::min(length, Position(engine, args[1], s.Size(), false));
    return engine.Str(s.View().substr(start, length));
}

CScriptValue Substring(CScriptEngine& engine, const CScriptValue& self, Args args) {
    const CScriptString s = engine.ToString(self);
    size_t a = Position(engine, ArgAt(args, 0), s.Size(), false);
    size_t b = args.size() > 1 && !args[1].IsUndefined()
                   ? Position(engine, args[1], s.Size(), false)
                   : s.Size();
    // Bounds may come in either order: "hello".substring(4, 1) swaps them to 1..4 and gives "ell".
    // Negative bounds clamp to 0 and do not count from the end.
    if (a > b) std::swap(a, b);
    return engine.Str(s.View().substr(a, b - a));
}

CScriptValue Slice(CScriptEngine& engine, const CScriptValue& self, Args args) {
    const CScriptString s = engine.ToString(self);
    const size_t a = Position(engine, ArgAt(args, 0), s.Size(), true);
    const size_t b = args.size() > 1 && !args[1].IsUndefined()
                         ? Position(engine, args[1], s.Size(), true)
                         : s.Size();
    // Slice never swaps its bounds. For example, "hello".slice(-3, -1) gives a = 2 and b = 4,
    // which is "ll". A start at or past the end gives the empty string.
    return engine.Str(a < b ? s.View().substr(a, b - a) : std::string_view());
}

template <bool Upper>
CScriptValue ChangeCase(CScriptEngine& engine, const CScriptValue& self, Args) {
    // Only the ASCII letters A to Z and a to z change. Every other byte, including bytes above
    // 127, is copied unchanged.
    std::string s(engine.ToString(self).View());
    for (char& c : s) {
        if (Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!Upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return engine.Str(s);
}

CScriptValue Split(CScriptEngine& engine, const CScriptValue& self, Args args) {
    const CScriptString s = engine.ToString(self);
    CScriptObject* array = engine.NewArray();
    const CScriptValue result = CScriptValue::Object(array);
    // A missing, NaN or negative limit means the only cap is the object-member limit. A larger
    // limit is held to 65536, and a limit of 0 gives an empty array.
    double limit = args.size() > 1 ? std::trunc(engine.ToNumber(args[1])) : std::nan("");
    const size_t most = std::isnan(limit) || limit < 0
                            ? ScriptLimits::kObjectMembers
                            : static_cast<size_t>(std::min(limit, 65536.0));
    engine.ChargeBytes(s.Size());
    // With no separator, or an undefined one, the result is one element holding the whole string.
    if (args.empty() || args[0].IsUndefined()) {
        array->PushElement(CScriptValue::String(s));
        return result;
    }
    const CScriptString separator = engine.ToString(args[0]);
    const std::string_view text = s.View();
    // An empty separator splits the text into single bytes and stops once the limit is reached.
    if (separator.Empty()) {
        for (size_t i = 0; i < text.size() && array->Elements().size() < most; ++i) {
            engine.ChargeItems(1);
            array->PushElement(engine.Str(text.substr(i, 1)));
        }
        return result;
    }
    size_t at = 0;
    // Each pass pushes the text up to the next separator. When find fails, the rest of the text is
    // pushed as the last piece. For example, "a,,b" split on "," gives "a", "", "b", and "a,"
    // gives "a" and "".
    while (array->Elements().size() < most) {
        engine.ChargeItems(1);
        const size_t found = text.find(separator.View(), at);
        array->PushElement(engine.Str(text.substr(
            at, found == std::string_view::npos ? std::string_view::npos : found - at)));
        if (found == std::string_view::npos) break;
        // The scan moves past the whole separator, so matches never overlap.
        at = found + separator.Size();
    }
    return result;
}

CScriptValue Concat(CScriptEngine& engine, const CScriptValue& self, Args args) {
    std::string s(engine.ToString(self).View());
    engine.ChargeItems(args.size());
    for (const auto& arg : args) {
        // The length is checked before each append, so the last piece appended may carry the
        // result past the string cap. After that, the remaining arguments are left out.
        if (s.size() >= ScriptLimits::kStringBytes) break;
        s += engine.ToString(arg).View();
    }
    return engine.Str(s);
}

CScriptValue ToStringMethod(CScriptEngine& engine, const CScriptValue& self, Args) {
    // Serves as both toString and valueOf.
    return CScriptValue::String(engine.ToString(self));
}

CScriptValue FromCharCode(CScriptEngine& engine, const CScriptValue&, Args args) {
    std::string s;
    engine.ChargeItems(args.size());
    for (const auto& arg : args) {
        // Only the low byte of each code is kept, so 321 becomes 65, which is 'A'. Codes whose low
        // byte is 0 are dropped instead of adding a NUL.
        const auto byte = static_cast<char>(ToInt32(engine.ToNumber(arg)) & 0xFF);
        if (byte != 0) s += byte;
    }
    return engine.Str(s);
}

}  // namespace

void InstallStringMethods(CScriptEngine& engine, CScriptObject* proto, CScriptObject* constructor) {
    engine.DefineNative(proto, "charAt", CharAt);
    engine.DefineNative(proto, "charCodeAt", CharCodeAt);
    engine.DefineNative(proto, "indexOf", IndexOf);
    engine.DefineNative(proto, "lastIndexOf", LastIndexOf);
    engine.DefineNative(proto, "substr", Substr);
    engine.DefineNative(proto, "substring", Substring);
    engine.DefineNative(proto, "slice", Slice);
    engine.DefineNative(proto, "toUpperCase", ChangeCase<true>);
    engine.DefineNative(proto, "toLowerCase", ChangeCase<false>);
    engine.DefineNative(proto, "split", Split);
    engine.DefineNative(proto, "concat", Concat);
    engine.DefineNative(proto, "toString", ToStringMethod);
    engine.DefineNative(proto, "valueOf", ToStringMethod);
    engine.DefineNative(constructor, "fromCharCode", FromCharCode);
}

}  // namespace kino::player
