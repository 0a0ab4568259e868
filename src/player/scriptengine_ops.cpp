// Arithmetic, comparisons, logic, string and bit actions.
#include <algorithm>
#include <cmath>
#include <string>

#include "player/scriptengine.h"
#include "player/scriptnumber.h"
#include "swf/swfcodes.h"

namespace kino::player {

namespace {

// a then b, cut at the longest string a script may hold.
std::string Joined(std::string_view a, std::string_view b) {
    // Room is measured once as the capped total; a is cut to it first and b gets only what is
    // left. Example: with a limit of 10, an 8-byte a and a 5-byte b, size is 10, so all of a is
    // kept and then 2 bytes of b.
    std::string joined;
    const size_t size = std::min(a.size() + b.size(), ScriptLimits::kStringBytes);
    joined.reserve(size);
    joined.append(a.substr(0, size));
    joined.append(b.substr(0, size - joined.size()));
    return joined;
}

}  // namespace

// The value on top of the stack is popped first and is the right operand (a); the one under it is
// the left (b). So for 7 and 2 pushed in that order, Subtract gives 7 - 2.
void CScriptEngine::Arithmetic(uint8_t code) {
    switch (code) {
        case swf::kActionIncrement:
        case swf::kActionDecrement:
        case swf::kActionToNumber:
        case swf::kActionToInteger: {
            const double n = ToNumber(Pop());
            if (code == swf::kActionIncrement) Push(CScriptValue::Number(n + 1));
            if (code == swf::kActionDecrement) Push(CScriptValue::Number(n - 1));
            if (code == swf::kActionToNumber) Push(CScriptValue::Number(n));
            // NaN becomes 0, and other values are cut toward zero: -2.7 gives -2. Infinities pass
            // through trunc unchanged.
            if (code == swf::kActionToInteger)
                Push(CScriptValue::Number(std::isnan(n) ? 0.0 : std::trunc(n)));
            return;
        }
        case swf::kActionAdd2: {
            // Both operands become primitives before the string test. If either one is a string,
            // both are joined as text in stack order: "1" then 2 gives "12". Otherwise they are
            // added as numbers.
            const CScriptValue a = ToPrimitive(Pop(), false);
            const CScriptValue b = ToPrimitive(Pop(), false);
            if (a.IsString() || b.IsString()) {
                const CScriptString left = ToString(b);
                const CScriptString right = ToString(a);
                Push(Str(Joined(left.View(), right.View())));
            } else {
                Push(CScriptValue::Number(ToNumber(b) + ToNumber(a)));
            }
            return;
        }
        default:
            break;
    }
    // Every remaining code pops two values and converts both to numbers. A code not matched below
    // pops them and pushes nothing.
    const double a = ToNumber(Pop());
    const double b = ToNumber(Pop());
    switch (code) {
        case swf::kActionAdd:
            Push(CScriptValue::Number(b + a));
            break;
        case swf::kActionSubtract:
            Push(CScriptValue::Number(b - a));
            break;
        case swf::kActionMultiply:
            Push(CScriptValue::Number(b * a));
            break;
        case swf::kActionDivide:
            // SWF 4 players had no infinities to give.
            if (a == 0 && version_ < 5)
                Push(Str("#ERROR#"));
            else
                Push(CScriptValue::Number(b / a));
            break;
        case swf::kActionModulo:
            // fmod keeps the sign of the left operand: -7 modulo 3 gives -1, and modulo 0 gives
            // NaN.
            Push(CScriptValue::Number(std::fmod(b, a)));
            break;
        default:
            break;
    }
}

// Equals and Less convert both sides to numbers whatever their types. Equals2, StrictEquals and
// the Compare2 codes use the engine's typed rules instead.
void CScriptEngine::Compare(uint8_t code) {
    const CScriptValue a = Pop();
    const CScriptValue b = Pop();
    switch (code) {
        case swf::kActionEquals:
            Push(Truth(ToNumber(b) == ToNumber(a)));
            break;
        case swf::kActionLess:
            Push(Truth(ToNumber(b) < ToNumber(a)));
            break;
        case swf::kActionEquals2:
            Push(Truth(LooseEquals(b, a)));
            break;
        case swf::kActionStrictEquals:
            Push(Truth(StrictEquals(b, a)));
            break;
        case swf::kActionLess2:
        case swf::kActionGreater: {
            const int order = Compare2(b, a);
            // A result of 2 means the pair has no order, and undefined is pushed instead of a
            // boolean. Greater reuses the same (b, a) call and just tests order > 0.
            if (order == 2)
                Push({});
            else
                Push(Truth(code == swf::kActionLess2 ? order < 0 : order > 0));
            break;
        }
        default:
            break;
    }
}

// Not pops one value. And and Or pop and convert both values before combining them, so neither
// short-circuits. Any code other than Not and And is treated as Or.
void CScriptEngine::Logic(uint8_t code) {
    if (code == swf::kActionNot) {
        Push(Truth(!ToBoolean(Pop())));
        return;
    }
    const bool a = ToBoolean(Pop());
    const bool b = ToBoolean(Pop());
    Push(Truth(code == swf::kActionAnd ? (b && a) : (b || a)));
}

void CScriptEngine::StringAction(uint8_t code) {
    switch (code) {
        case swf::kActionStringLength:
        case swf::kActionMBStringLength: {
            const CScriptString s = ToString(Pop());
            Push(CScriptValue::Number(static_cast<double>(s.Size())));
            return;
        }
        case swf::kActionStringExtract:
        case swf::kActionMBStringExtract: {
            // Pops run count, then index, then string. Example: "hello" with index 2 and count 3
            // gives start 1 and length min(3, 4) = 3, so "ell". An index below 1 or NaN starts at
            // 0, and a negative count takes the rest.
            const double count = std::trunc(ToNumber(Pop()));
            const double index = std::trunc(ToNumber(Pop()));
            const CScriptString s = ToString(Pop());
            const auto size = static_cast<double>(s.Size());
            // The index counts from 1; a negative count takes the rest.
            const double start = std::isnan(index) || index < 1 ? 0.0 : std::min(index - 1, size);
            double length = std::isnan(count) ? 0.0
                            : count < 0       ? size - start
                                              : std::min(count, size - start);
            // The length is clamped to zero so it is never negative before the size_t cast.
            length = std::max(length, 0.0);
            Push(Str(s.View().substr(static_cast<size_t>(start), static_cast<size_t>(length))));
            return;
        }
        case swf::kActionCharToAscii:
        case swf::kActionMBCharToAscii: {
            const CScriptString s = ToString(Pop());
            // An empty string gives 0. Otherwise the first byte is read as unsigned, from 0 to
            // 255.
            Push(CScriptValue::Number(s.Empty() ? 0.0
                                                : static_cast<unsigned char>(s.View().front())));
            return;
        }
        case swf::kActionAsciiToChar:
        case swf::kActionMBAsciiToChar: {
            // Only the low 8 bits of the int32 are kept: 321 gives 65. A zero byte gives an empty
            // string rather than one NUL character.
            const auto byte = static_cast<char>(ToInt32(ToNumber(Pop())) & 0xFF);
            Push(byte == 0 ? Str("") : Str(std::string_view(&byte, 1)));
            return;
        }
        default:
            break;
    }
    // a is the top of the stack, so text is joined and compared as b then a. Each comparison
    // charges the shorter string's size against the budget before comparing byte by byte.
    const CScriptString a = ToString(Pop());
    const CScriptString b = ToString(Pop());
    switch (code) {
        case swf::kActionStringAdd:
            Push(Str(Joined(b.View(), a.View())));
            break;
        case swf::kActionStringEquals:
            ChargeBytes(std::min(a.Size(), b.Size()));
            Push(Truth(b.View() == a.View()));
            break;
        case swf::kActionStringLess:
            ChargeBytes(std::min(a.Size(), b.Size()));
            Push(Truth(b.View() < a.View()));
            break;
        case swf::kActionStringGreater:
            ChargeBytes(std::min(a.Size(), b.Size()));
            Push(Truth(b.View() > a.View()));
            break;
        default:
            break;
    }
}

// The shift count is the low 5 bits of a, so a shift by 33 acts as a shift by 1.
void CScriptEngine::BitAction(uint8_t code) {
    const int32_t a = ToInt32(ToNumber(Pop()));
    const int32_t b = ToInt32(ToNumber(Pop()));
    const auto ua = static_cast<uint32_t>(a);
    const auto ub = static_cast<uint32_t>(b);
    const uint32_t shift = ua & 31u;
    double result = 0;
    switch (code) {
        case swf::kActionBitAnd:
            // Results are reread as signed 32-bit: 0xFFFFFFFF gives -1.
            result = static_cast<int32_t>(ub & ua);
            break;
        case swf::kActionBitOr:
            result = static_cast<int32_t>(ub | ua);
            break;
        case swf::kActionBitXor:
            result = static_cast<int32_t>(ub ^ ua);
            break;
        case swf::kActionBitLShift:
            // The shift is done on the unsigned value so no signed overflow occurs, then it wraps
            // into int32: 1 << 31 gives -2147483648.
            result = static_cast<int32_t>(ub << shift);
            break;
        case swf::kActionBitRShift:
            // Arithmetic shift: the sign fills in from the left.
            result =
                b < 0 ? -static_cast<double>((~ub >> shift)) - 1 : static_cast<double>(ub >> shift);
            break;
        case swf::kActionBitURShift:
            // The result stays unsigned and can pass the int32 range: -1 >>> 0 gives 4294967295.
            result = static_cast<double>(ub >> shift);
            break;
        default:
            break;
    }
    Push(CScriptValue::Number(result));
}

}  // namespace kino::player
