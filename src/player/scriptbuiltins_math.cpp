// The Math object.
#include <cmath>
#include <limits>
#include <numbers>

#include "player/scriptbuiltins.h"
#include "player/scriptengine.h"
#include "player/scriptobject.h"

namespace kino::player {

namespace {

using Args = std::span<const CScriptValue>;

// Reads argument i as a number. A missing argument gives NaN, so Math.sqrt() with no arguments
// returns NaN and nothing is read past the span.
double NumberAt(CScriptEngine& engine, Args args, size_t i) {
    return i < args.size() ? engine.ToNumber(args[i]) : std::numeric_limits<double>::quiet_NaN();
}

// Turns any double-to-double function into a native that uses only its first argument. Extra
// arguments and the receiver are ignored.
template <double (*F)(double)>
CScriptValue Unary(CScriptEngine& engine, const CScriptValue&, Args args) {
    return CScriptValue::Number(F(NumberAt(engine, args, 0)));
}

double Abs(double x) { return std::fabs(x); }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
double Round(double x) { return std::floor(x + 0.5); }
double Sqrt(double x) { return std::sqrt(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }
double Atan(double x) { return std::atan(x); }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }

// The first argument is y and the second is x, as std::atan2 expects. Either one missing gives
// NaN.
CScriptValue Atan2(CScriptEngine& engine, const CScriptValue&, Args args) {
    return CScriptValue::Number(std::atan2(NumberAt(engine, args, 0), NumberAt(engine, args, 1)));
}

// A missing exponent reads as NaN, so pow(2) goes through std::pow with NaN.
CScriptValue Pow(CScriptEngine& engine, const CScriptValue&, Args args) {
    return CScriptValue::Number(std::pow(NumberAt(engine, args, 0), NumberAt(engine, args, 1)));
}

// min and max of any number of arguments; NaN when one is not a number.
template <bool Max>
CScriptValue Extreme(CScriptEngine& engine, const CScriptValue&, Args args) {
    // The start value is the opposite infinity. A call with no arguments therefore returns
    // -Infinity for max and +Infinity for min, and the first argument always replaces the start
    // value.
    double result =
        Max ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // The whole list is charged before the loop. A NaN that ends the scan early still costs one
    // step for every argument.
    engine.ChargeItems(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const double n = engine.ToNumber(args[i]);
        // The first NaN is returned as is, and arguments after it are never converted.
        if (std::isnan(n)) return CScriptValue::Number(n);
        result = Max ? std::max(result, n) : std::min(result, n);
    }
    return CScriptValue::Number(result);
}

// The value comes from the engine's seeded generator. A movie gets the same sequence each time it
// starts, whatever the clock or the machine.
CScriptValue Random(CScriptEngine& engine, const CScriptValue&, Args) {
    return CScriptValue::Number(engine.NextRandom());
}

}  // namespace

// Installs the natives under the names scripts call them by, then the constants as plain members
// of the same object.
void InstallMath(CScriptEngine& engine, CScriptObject* math) {
    engine.DefineNative(math, "abs", Unary<Abs>);
    engine.DefineNative(math, "floor", Unary<Floor>);
    engine.DefineNative(math, "ceil", Unary<Ceil>);
    engine.DefineNative(math, "round", Unary<Round>);
    engine.DefineNative(math, "sqrt", Unary<Sqrt>);
    engine.DefineNative(math, "sin", Unary<Sin>);
    engine.DefineNative(math, "cos", Unary<Cos>);
    engine.DefineNative(math, "tan", Unary<Tan>);
    engine.DefineNative(math, "asin", Unary<Asin>);
    engine.DefineNative(math, "acos", Unary<Acos>);
    engine.DefineNative(math, "atan", Unary<Atan>);
    engine.DefineNative(math, "exp", Unary<Exp>);
    engine.DefineNative(math, "log", Unary<Log>);
    engine.DefineNative(math, "atan2", Atan2);
    engine.DefineNative(math, "pow", Pow);
    engine.DefineNative(math, "min", Extreme<false>);
    engine.DefineNative(math, "max", Extreme<true>);
    engine.DefineNative(math, "random", Random);
    math->Set("PI", CScriptValue::Number(std::numbers::pi));
    math->Set("E", CScriptValue::Number(std::numbers::e));
    math->Set("LN2", CScriptValue::Number(std::numbers::ln2));
    math->Set("LN10", CScriptValue::Number(std::numbers::ln10));
    math->Set("LOG2E", CScriptValue::Number(std::numbers::log2e));
    math->Set("LOG10E", CScriptValue::Number(std::numbers::log10e));
    math->Set("SQRT2", CScriptValue::Number(std::numbers::sqrt2));
    // SQRT1_2 is derived as sqrt(2)/2, about 0.7071, which equals 1/sqrt(2).
    math->Set("SQRT1_2", CScriptValue::Number(std::numbers::sqrt2 / 2));
}

}  // namespace kino::player
