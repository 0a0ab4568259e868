// Conversions and comparisons of values, as players of SWF 4 to 7 make them.
#include <cmath>
#include <limits>
#include <string>

#include "player/clip.h"
#include "player/scriptengine.h"
#include "player/scriptnumber.h"
#include "player/scriptobject.h"
#include "player/scriptpath.h"

namespace kino::player {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// Undefined and null give 0 before SWF 7 and NaN from 7 on. A string's bytes are charged before
// ParseNumber reads it with the movie's version. An array is read through its joined text, so an
// array holding only 5 reads as "5". Any other object, clips and functions included, gives NaN.
double CScriptEngine::ToNumber(const CScriptValue& value) {
    switch (value.GetType()) {
        case CScriptValue::Type::Undefined:
        case CScriptValue::Type::Null:
            return version_ >= 7 ? kNaN : 0.0;
        case CScriptValue::Type::Boolean:
            return value.AsBoolean() ? 1.0 : 0.0;
        case CScriptValue::Type::Number:
            return value.AsNumber();
        case CScriptValue::Type::String:
            ChargeBytes(value.AsString().Size());
            return ParseNumber(value.AsString().View(), version_);
        case CScriptValue::Type::Object:
            if (value.AsObject()->Kind() == ScriptObjectKind::Array) {
                const CScriptString text = ToString(value);
                return ParseNumber(text.View(), version_);
            }
            return kNaN;
    }
    return kNaN;
}

// Undefined gives the empty string before SWF 7 and "undefined" from 7 on. A clip object whose
// clip is gone gives the empty string; a live one gives its dot path.
CScriptString CScriptEngine::ToString(const CScriptValue& value) {
    switch (value.GetType()) {
        case CScriptValue::Type::Undefined:
            return version_ >= 7 ? Str("undefined").AsString() : CScriptString();
        case CScriptValue::Type::Null:
            return Str("null").AsString();
        case CScriptValue::Type::Boolean:
            return Str(value.AsBoolean() ? "true" : "false").AsString();
        case CScriptValue::Type::Number:
            return Str(FormatNumber(value.AsNumber())).AsString();
        case CScriptValue::Type::String:
            return value.AsString();
        case CScriptValue::Type::Object:
            break;
    }
    CScriptObject* object = value.AsObject();
    switch (object->Kind()) {
        case ScriptObjectKind::Clip: {
            const CClip* clip = ClipOf(value);
            return clip != nullptr ? Str(DotPath(*clip)).AsString() : CScriptString();
        }
        case ScriptObjectKind::Function:
            return Str("[type Function]").AsString();
        case ScriptObjectKind::Array: {
            // Arrays that hold themselves end somewhere.
            if (convertDepth_ >= ScriptLimits::kConvertDepth) return {};
            // convertDepth_ counts arrays being joined inside one another, so an array holding
            // itself stops at kConvertDepth levels with an empty part instead of recursing without
            // end. It drops again once this join is done.
            ++convertDepth_;
            std::string joined;
            const auto& elements = object->Elements();
            ChargeItems(elements.size());
            // No element is taken once the text is longer than kStringBytes, and each part is cut
            // so the text never passes kStringBytes + 1 bytes. With joined at kStringBytes - 2
            // bytes after its comma, the next part adds at most 3.
            for (size_t i = 0; i < elements.size() && joined.size() <= ScriptLimits::kStringBytes;
                 ++i) {
                if (i > 0) joined += ',';
                const CScriptValue& element = elements[i];
                // Undefined and null elements leave nothing between their commas, so 1, undefined
                // and 3 join as "1,,3".
                if (element.IsUndefined() || element.IsNull()) continue;
                const CScriptString part = ToString(element);
                joined.append(
                    part.View().substr(0, ScriptLimits::kStringBytes + 1 - joined.size()));
            }
            --convertDepth_;
            return Str(joined).AsString();
        }
        default:
            return Str("[object Object]").AsString();
    }
}

bool CScriptEngine::ToBoolean(const CScriptValue& value) {
    switch (value.GetType()) {
        case CScriptValue::Type::Undefined:
        case CScriptValue::Type::Null:
            return false;
        case CScriptValue::Type::Boolean:
            return value.AsBoolean();
        case CScriptValue::Type::Number:
            // Zero of either sign and NaN are false; every other number is true.
            return value.AsNumber() != 0 && !std::isnan(value.AsNumber());
        case CScriptValue::Type::String: {
            // From SWF 7 any string that is not empty is true, "0" included.
            if (version_ >= 7) return !value.AsString().Empty();
            // Before SWF 7 a string is true when it reads as a number other than 0.
            const double number = ToNumber(value);
            return number != 0 && !std::isnan(number);
        }
        case CScriptValue::Type::Object:
            return true;
    }
    return false;
}

// preferString is not used: every object, functions and clips included, becomes its ToString text,
// never a number.
CScriptValue CScriptEngine::ToPrimitive(const CScriptValue& value, bool /*preferString*/) {
    if (value.IsPrimitive()) return value;
    return CScriptValue::String(ToString(value));
}

// The names typeof gives. A clip object is "movieclip" even when its clip is gone, since only the
// object's kind is looked at.
std::string_view CScriptEngine::TypeName(const CScriptValue& value) const {
    switch (value.GetType()) {
        case CScriptValue::Type::Undefined:
            return "undefined";
        case CScriptValue::Type::Null:
            return "null";
        case CScriptValue::Type::Boolean:
            return "boolean";
        case CScriptValue::Type::Number:
            return "number";
        case CScriptValue::Type::String:
            return "string";
        case CScriptValue::Type::Object:
            break;
    }
    switch (value.AsObject()->Kind()) {
        case ScriptObjectKind::Clip:
            return "movieclip";
        case ScriptObjectKind::Function:
            return "function";
        default:
            return "object";
    }
}

// Different types are never equal, so 1 and "1" differ. Numbers compare as doubles, so NaN equals
// nothing, itself included, and 0 equals -0. Strings compare by bytes and objects by identity.
bool CScriptEngine::StrictEquals(const CScriptValue& a, const CScriptValue& b) const {
    if (a.GetType() != b.GetType()) return false;
    switch (a.GetType()) {
        case CScriptValue::Type::Undefined:
        case CScriptValue::Type::Null:
            return true;
        case CScriptValue::Type::Boolean:
            return a.AsBoolean() == b.AsBoolean();
        case CScriptValue::Type::Number:
            return a.AsNumber() == b.AsNumber();
        case CScriptValue::Type::String:
            return a.AsString().View() == b.AsString().View();
        case CScriptValue::Type::Object:
            return a.AsObject() == b.AsObject();
    }
    return false;
}

// Undefined and null equal each other and nothing else. A boolean becomes 1 or 0 and the test runs
// again, so true == "1" becomes 1 == "1", which compares 1 with the number the string parses to.
// An object against a primitive uses its ToString text.
bool CScriptEngine::LooseEquals(const CScriptValue& a, const CScriptValue& b) {
    using Type = CScriptValue::Type;
    if (a.GetType() == b.GetType()) return StrictEquals(a, b);
    const bool aEmpty = a.IsUndefined() || a.IsNull();
    const bool bEmpty = b.IsUndefined() || b.IsNull();
    if (aEmpty || bEmpty) return aEmpty && bEmpty;
    if (a.GetType() == Type::Boolean) return LooseEquals(CScriptValue::Number(ToNumber(a)), b);
    if (b.GetType() == Type::Boolean) return LooseEquals(a, CScriptValue::Number(ToNumber(b)));
    if (a.IsObject() != b.IsObject()) {
        // An object against a number or a string: the object's primitive form.
        return a.IsObject() ? LooseEquals(ToPrimitive(a, false), b)
                            : LooseEquals(a, ToPrimitive(b, false));
    }
    // A number and a string.
    return ToNumber(a) == ToNumber(b);
}

// Two strings compare in byte order, so "10" is below "9"; anything else compares as numbers, and
// a NaN on either side gives 2. For example, undefined against 1 gives -1 before SWF 7, as 0 < 1,
// and 2 from SWF 7, where undefined is NaN.
int CScriptEngine::Compare2(const CScriptValue& a, const CScriptValue& b) {
    const CScriptValue x = ToPrimitive(a, false);
    const CScriptValue y = ToPrimitive(b, false);
    if (x.IsString() && y.IsString()) {
        // Only the shorter length is charged, since the comparison ends there at the latest.
        ChargeBytes(std::min(x.AsString().Size(), y.AsString().Size()));
        const int order = x.AsString().View().compare(y.AsString().View());
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    const double m = ToNumber(x);
    const double n = ToNumber(y);
    if (std::isnan(m) || std::isnan(n)) return 2;
    return m < n ? -1 : m > n ? 1 : 0;
}

}  // namespace kino::player
