// Array methods.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "player/scriptbuiltins.h"
#include "player/scriptengine.h"
#include "player/scriptobject.h"

namespace kino::player {

namespace {

using Args = std::span<const CScriptValue>;

// Gives nullptr for non-array values and for objects of other kinds, so each method below does
// nothing on them: most return undefined, join returns "" and sort returns self.
CScriptObject* ArrayOf(const CScriptValue& self) {
    return self.IsObject() && self.AsObject()->Kind() == ScriptObjectKind::Array ? self.AsObject()
                                                                                 : nullptr;
}

CScriptValue Length(const CScriptObject* array) {
    return CScriptValue::Number(static_cast<double>(array->Elements().size()));
}

// An index argument: negative ones count from the end; held within 0..size.
size_t Position(CScriptEngine& engine, const CScriptValue& value, size_t size) {
    // The value is truncated first; NaN counts as 0 and a negative index is added to size. With
    // size 5, -1 becomes 4, -9 is clamped to 0, 7 is clamped to 5 and 2.7 becomes 2.
    double n = std::trunc(engine.ToNumber(value));
    if (std::isnan(n)) n = 0;
    if (n < 0) n += static_cast<double>(size);
    // Clamping happens while the value is still a double, so the cast never sees a negative or
    // oversized value.
    return static_cast<size_t>(std::clamp(n, 0.0, static_cast<double>(size)));
}

CScriptValue Push(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CScriptObject* array = ArrayOf(self);
    if (array == nullptr) return {};
    // Each pushed argument is charged.
    engine.ChargeItems(args.size());
    for (const auto& arg : args) array->PushElement(arg);
    return Length(array);
}

CScriptValue Pop(CScriptEngine&, const CScriptValue& self, Args) {
    CScriptObject* array = ArrayOf(self);
    if (array == nullptr || array->Elements().empty()) return {};
    // The last element is copied before the resize destroys it.
    CScriptValue last = array->Elements().back();
    array->ResizeElements(array->Elements().size() - 1);
    return last;
}

CScriptValue Shift(CScriptEngine& engine, const CScriptValue& self, Args) {
    CScriptObject* array = ArrayOf(self);
    if (array == nullptr || array->Elements().empty()) return {};
    // The whole length is charged, because every remaining element is copied.
    engine.ChargeItems(array->Elements().size());
    std::vector<CScriptValue> rest(array->Elements().begin() + 1, array->Elements().end());
    // The first element is copied before ReplaceElements discards the old storage.
    CScriptValue first = array->Elements().front();
    array->ReplaceElements(std::move(rest));
    return first;
}

CScriptValue Unshift(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CScriptObject* array = ArrayOf(self);
    if (array == nullptr) return {};
    engine.ChargeItems(array->Elements().size() + args.size());
    // Arguments come first, then the old elements: [3].unshift(1, 2) gives [1, 2, 3] and returns
    // 3.
    std::vector<CScriptValue> elements(args.begin(), args.end());
    elements.insert(elements.end(), array->Elements().begin(), array->Elements().end());
    array->ReplaceElements(std::move(elements));
    return Length(array);
}

CScriptValue Join(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CScriptObject* array = ArrayOf(self);
    if (array == nullptr) return engine.Str("");
    // A missing or undefined separator means ",".
    const CScriptString separator = args.empty() || args[0].IsUndefined()
                                        ? engine.Str(",").AsString()
                                        : engine.ToString(args[0]);
    std::string joined;
    const auto& elements = array->Elements();
    engine.ChargeItems(elements.size());
    // The cap is tested before each element, so the result can pass kStringBytes by one element
    // and its separator.
    for (size_t i = 0; i < elements.size() && joined.size() < ScriptLimits::kStringBytes; ++i) {
        if (i > 0) joined += separator.View();
        // Undefined and null elements add no text, so [1, null, 2] joins to "1,,2".
        if (!elements[i].IsUndefined() && !elements[i].IsNull())
            joined += engine.ToString(elements[i]).View();
    }
    return engine.Str(joined);
}

CScriptValue Reverse(CScriptEngine& engine, const CScriptValue& self, Args) {
    CScriptObject* array = ArrayOf(self);
    if (array == nullptr) return {};
    engine.ChargeItems(array->Elements().size());
    // Builds a reversed copy and returns self, so calls can be chained.
    std::vector<CScriptValue> elements(array->Elements().rbegin(), array->Elements().rend());
    array->ReplaceElements(std::move(elements));
    return self;
}

CScriptValue Slice(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CScriptObject* array = ArrayOf(self);
    if (array == nullptr) return {};
    const size_t size = array->Elements().size();
    const size_t from = Position(engine, ArgAt(args, 0), size);
    // A missing or undefined end means size; slice(-2) on 5 elements copies indices 3 and 4.
    const size_t to =
        args.size() > 1 && !args[1].IsUndefined() ? Position(engine, args[1], size) : size;
    CScriptObject* result = engine.NewArray();
    // When from is not below to, as in slice(3, 1), the result is an empty array.
    if (from < to) {
        engine.ChargeItems(to - from);
        result->ReplaceElements({array->Elements().begin() + static_cast<ptrdiff_t>(from),
                                 array->Elements().begin() + static_cast<ptrdiff_t>(to)});
    }
    return CScriptValue::Object(result);
}

CScriptValue Concat(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CScriptObject* array = ArrayOf(self);
    if (array == nullptr) return {};
    // Works on a copy, so self is unchanged.
    std::vector<CScriptValue> elements = array->Elements();
    for (const auto& arg : args) {
        // Array arguments are spread one level and anything else is appended whole: [1].concat([2,
        // 3], 4) gives [1, 2, 3, 4].
        if (const CScriptObject* other = ArrayOf(arg))
            elements.insert(elements.end(), other->Elements().begin(), other->Elements().end());
        else
            elements.push_back(arg);
        // The running total is charged after each argument.
        engine.ChargeItems(elements.size());
        if (elements.size() > ScriptLimits::kObjectMembers) break;
    }
    CScriptObject* result = engine.NewArray();
    // Once past kObjectMembers the result is truncated to exactly that many elements.
    elements.resize(std::min(elements.size(), ScriptLimits::kObjectMembers));
    result->ReplaceElements(std::move(elements));
    return CScriptValue::Object(result);
}

CScriptValue Splice(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CScriptObject* array = ArrayOf(self);
    // Called with no arguments, splice changes nothing and returns undefined.
    if (array == nullptr || args.empty()) return {};
    std::vector<CScriptValue> elements = array->Elements();
    const size_t start = Position(engine, args[0], elements.size());
    size_t count = elements.size() - start;
    if (args.size() > 1) {
        const double wanted = std::trunc(engine.ToNumber(args[1]));
        // A NaN or negative count removes nothing; other counts are capped at 1e9 before the cast
        // and then at the elements left. For [a, b, c, d].splice(1, 2, x) the result is [b, c] and
        // the array becomes [a, x, d].
        count = std::isnan(wanted) || wanted < 0
                    ? 0
                    : std::min(count, static_cast<size_t>(std::min(wanted, 1e9)));
    }
    engine.ChargeItems(elements.size() + args.size());
    CScriptObject* removed = engine.NewArray();
    removed->ReplaceElements({elements.begin() + static_cast<ptrdiff_t>(start),
                              elements.begin() + static_cast<ptrdiff_t>(start + count)});
    elements.erase(elements.begin() + static_cast<ptrdiff_t>(start),
                   elements.begin() + static_cast<ptrdiff_t>(start + count));
    // Arguments after the count are inserted at start, after the removal.
    if (args.size() > 2)
        elements.insert(elements.begin() + static_cast<ptrdiff_t>(start), args.begin() + 2,
                        args.end());
    array->ReplaceElements(std::move(elements));
    return CScriptValue::Object(removed);
}

// sort(): in the order of the elements as strings. A compare function is not called:
// the array is left as it is.
CScriptValue Sort(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CScriptObject* array = ArrayOf(self);
    if (array == nullptr || (!args.empty() && args[0].IsObject())) return self;
    const size_t size = array->Elements().size();
    // Each element is charged 16 items.
    engine.ChargeItems(size * 16);
    std::vector<std::pair<CScriptString, CScriptValue>> keyed;
    keyed.reserve(size);
    for (const auto& element : array->Elements())
        keyed.emplace_back(engine.ToString(element), element);
    // Byte order, stable for equal keys: [10, 9, 1] sorts to [1, 10, 9], and uppercase letters
    // come before lowercase.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.View() < b.first.View(); });
    std::vector<CScriptValue> sorted;
    sorted.reserve(size);
    for (auto& [key, value] : keyed) sorted.push_back(std::move(value));
    array->ReplaceElements(std::move(sorted));
    return self;
}

}  // namespace

void InstallArrayMethods(CScriptEngine& engine, CScriptObject* proto) {
    engine.DefineNative(proto, "push", Push);
    engine.DefineNative(proto, "pop", Pop);
    engine.DefineNative(proto, "shift", Shift);
    engine.DefineNative(proto, "unshift", Unshift);
    engine.DefineNative(proto, "join", Join);
    // On arrays, toString is join with its default comma.
    engine.DefineNative(proto, "toString", Join);
    engine.DefineNative(proto, "reverse", Reverse);
    engine.DefineNative(proto, "slice", Slice);
    engine.DefineNative(proto, "concat", Concat);
    engine.DefineNative(proto, "splice", Splice);
    engine.DefineNative(proto, "sort", Sort);
}

}  // namespace kino::player
