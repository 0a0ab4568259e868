#include "swfimport/actionreader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <memory>

#include "swf/swfcodes.h"

namespace kino::swfimport {

namespace {

// Value types of a Push record beyond those the model writes.
constexpr uint8_t kPushFloat = 1;
constexpr uint8_t kPushBoolean = 5;
constexpr uint8_t kPushDouble = 6;

constexpr uint8_t kFirstLongAction = 0x80;

// A Push keeps its first value only. The model pushes a string or an integer: a float
// or double that is a whole 32-bit number becomes that integer (a record of the same
// size), any other number its text, which SWF 4 actions treat alike; a boolean becomes
// 0 or 1. Types the model cannot hold (null, undefined, registers, constants) push the
// empty string, the value SWF 4 gives them.
std::unique_ptr<swf::CActionPush> ReadPush(CSwfInput& in) {
    const uint8_t type = in.ReadU8();
    double number = 0;
    bool single = false;
    switch (type) {
        case swf::kPushString:
            return std::make_unique<swf::CActionPush>(in.ReadString());
        case swf::kPushInteger:
            return std::make_unique<swf::CActionPush>(static_cast<int32_t>(in.ReadU32()));
        case kPushBoolean:
            return std::make_unique<swf::CActionPush>(int32_t{in.ReadU8() != 0 ? 1 : 0});
        case kPushFloat:
            number = std::bit_cast<float>(in.ReadU32());
            single = true;
            break;
        case kPushDouble: {
            // The high 32 bits come first, each half little-endian.
            const uint64_t high = in.ReadU32();
            number = std::bit_cast<double>(high << 32 | in.ReadU32());
            break;
        }
        default:
            return std::make_unique<swf::CActionPush>(std::string());
    }
    if (std::trunc(number) == number && number >= INT32_MIN && number <= INT32_MAX)
        return std::make_unique<swf::CActionPush>(static_cast<int32_t>(number));
    return std::make_unique<swf::CActionPush>(NumberText(number, single));
}

// The action of a record with a payload, read within the record; null for codes
// without a class.
std::unique_ptr<swf::CAction> ReadLongAction(CSwfInput& in, uint8_t code) {
    switch (code) {
        case swf::kActionGoToFrame:
            return std::make_unique<swf::CActionGoToFrame>(in.ReadU16());
        case swf::kActionGetUrl: {
            std::string url = in.ReadString();
            return std::make_unique<swf::CActionGetUrl>(std::move(url), in.ReadString());
        }
        case swf::kActionWaitForFrame: {
            const auto frame = static_cast<int16_t>(in.ReadU16());
            return std::make_unique<swf::CActionWaitForFrame>(frame, in.ReadU8());
        }
        case swf::kActionSetTarget:
            return std::make_unique<swf::CActionSetTarget>(in.ReadString());
        case swf::kActionGoToLabel:
            return std::make_unique<swf::CActionGoToLabel>(in.ReadString());
        case swf::kActionWaitForFrame2:
            return std::make_unique<swf::CActionWaitForFrame2>(in.ReadU8());
        case swf::kActionPush:
            return ReadPush(in);
        case swf::kActionJump:
            return std::make_unique<swf::CActionJump>(in.ReadS16());
        case swf::kActionGetUrl2:
            return std::make_unique<swf::CActionGetUrl2>(in.ReadU8());
        case swf::kActionIf:
            return std::make_unique<swf::CActionIf>(in.ReadS16());
        case swf::kActionCall:
            return std::make_unique<swf::CActionCall>();
        case swf::kActionGoToFrame2:
            return std::make_unique<swf::CActionGoToFrame2>(in.ReadU8());
        default:
            return nullptr;
    }
}

}  // namespace

std::string NumberText(double value, bool singlePrecision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char text[64];
    const std::to_chars_result r =
        singlePrecision ? std::to_chars(text, text + sizeof text, static_cast<float>(value))
                        : std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

swf::ActionList ReadActions(CSwfInput& in) {
    swf::ActionList actions;
    for (;;) {
        const uint8_t code = in.ReadU8();
        if (code == swf::kActionEnd) return actions;
        if (code < kFirstLongAction) {
            if (swf::IsCodeOnlyAction(code)) actions.push_back(swf::CreateAction(code));
            continue;
        }
        const uint16_t length = in.ReadU16();
        const size_t end = in.Position() + length;
        std::unique_ptr<swf::CAction> action;
        {
            const CLimitScope record(in, end);
            action = ReadLongAction(in, code);
        }
        in.Seek(end);
        if (action) actions.push_back(std::move(action));
    }
}

}  // namespace kino::swfimport
