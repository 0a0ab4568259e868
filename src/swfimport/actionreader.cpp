#include "swfimport/actionreader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/actionconstantpool.h"
#include "swf/actiondefinefunction.h"
#include "swf/actionstoreregister.h"
#include "swf/actiontry.h"
#include "swf/actionunknown.h"
#include "swf/actionwith.h"
#include "swf/objectactions.h"
#include "swf/swfactionwriters.h"
#include "swf/swfcodes.h"
#include "swf/swfstream.h"

namespace kino::swfimport {

namespace {

constexpr uint8_t kFirstLongAction = 0x80;
// GotoFrame2: a scene bias word follows the flags byte.
constexpr uint8_t kSceneBiasFlag = 0x02;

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
        case swf::kPushBoolean:
            return std::make_unique<swf::CActionPush>(int32_t{in.ReadU8() != 0 ? 1 : 0});
        case swf::kPushFloat:
            number = std::bit_cast<float>(in.ReadU32());
            single = true;
            break;
        case swf::kPushDouble: {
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

// Where the records of an action block lay in the file, and which of them became actions.
struct BlockLayout {
    std::vector<size_t> starts;      // each record's first byte, the End action's last
    std::vector<size_t> keptBefore;  // for each record, the actions kept before it
    std::vector<size_t> recordOf;    // for each action kept, its record
};

bool IsBranch(uint8_t code) { return code == swf::kActionJump || code == swf::kActionIf; }
bool IsWait(uint8_t code) {
    return code == swf::kActionWaitForFrame || code == swf::kActionWaitForFrame2;
}

size_t WrittenSize(const swf::CAction& action) {
    swf::CSwfStream out;
    action.CreateWriter()->Write(out);
    return static_cast<size_t>(out.TotalSize());
}

int16_t& BranchOffset(swf::CAction& action) {
    if (action.m_code == swf::kActionJump) return static_cast<swf::CActionJump&>(action).m_offset;
    return static_cast<swf::CActionIf&>(action).m_offset;
}

uint8_t& SkipCount(swf::CAction& action) {
    if (action.m_code == swf::kActionWaitForFrame)
        return static_cast<swf::CActionWaitForFrame&>(action).m_skipCount;
    return static_cast<swf::CActionWaitForFrame2&>(action).m_skipCount;
}

// Records the model leaves out and records written back at another size (a Push cut to
// its first value, a number pushed as text, bytes after a record's fields) move what
// follows them. Branches count bytes and waits count actions, so both are set again to
// reach the action they reached in the file. A branch that lands inside a record or
// outside the block, or whose new offset does not fit, keeps its offset.
void MendBranches(swf::ActionList& actions, const BlockLayout& layout) {
    if (std::none_of(actions.begin(), actions.end(),
                     [](const auto& a) { return IsBranch(a->m_code) || IsWait(a->m_code); }))
        return;
    // Where each action and the End action begin once written.
    std::vector<int64_t> newStart(actions.size() + 1, 0);
    for (size_t k = 0; k < actions.size(); ++k)
        newStart[k + 1] = newStart[k] + static_cast<int64_t>(WrittenSize(*actions[k]));
    const size_t endRecord = layout.starts.size() - 1;
    for (size_t k = 0; k < actions.size(); ++k) {
        swf::CAction& action = *actions[k];
        const size_t record = layout.recordOf[k];
        if (IsWait(action.m_code)) {
            // Only the left-out records come off: a count past the End action stays past it.
            uint8_t& skip = SkipCount(action);
            const size_t last = std::min(record + 1 + skip, endRecord);
            const size_t kept = layout.keptBefore[last] - layout.keptBefore[record + 1];
            skip = static_cast<uint8_t>(skip - (last - (record + 1) - kept));
            continue;
        }
        if (!IsBranch(action.m_code)) continue;
        int16_t& offset = BranchOffset(action);
        const int64_t target = static_cast<int64_t>(layout.starts[record + 1]) + offset;
        const auto found = std::lower_bound(
            layout.starts.begin(), layout.starts.end(), target,
            [](size_t start, int64_t t) { return static_cast<int64_t>(start) < t; });
        if (found == layout.starts.end() || static_cast<int64_t>(*found) != target) continue;
        const size_t targetAction =
            layout.keptBefore[static_cast<size_t>(found - layout.starts.begin())];
        const int64_t moved = newStart[targetAction] - newStart[k + 1];
        if (moved >= INT16_MIN && moved <= INT16_MAX) offset = static_cast<int16_t>(moved);
    }
}

// Play: a code below 0x80 the import has no class for.
std::unique_ptr<swf::CAction> PlayCodeOnlyAction(uint8_t code) {
    if (auto action = swf::CreateLaterCodeOnlyAction(code)) return action;
    return std::make_unique<swf::CActionUnknown>(code, std::vector<uint8_t>{});
}

// One Push value as the file holds it; a type without a known form is an inconsistency.
swf::SwfPushValue ReadPushValue(CSwfInput& in) {
    swf::SwfPushValue value;
    value.type = in.ReadU8();
    switch (value.type) {
        case swf::kPushString:
            value.string = in.ReadString();
            break;
        case swf::kPushFloat:
            value.number = std::bit_cast<float>(in.ReadU32());
            break;
        case swf::kPushNull:
        case swf::kPushUndefined:
            break;
        case swf::kPushRegister:
        case swf::kPushBoolean:
        case swf::kPushConstant8:
            value.integer = in.ReadU8();
            break;
        case swf::kPushDouble: {
            const uint64_t high = in.ReadU32();
            value.number = std::bit_cast<double>(high << 32 | in.ReadU32());
            break;
        }
        case swf::kPushInteger:
            value.integer = static_cast<int32_t>(in.ReadU32());
            break;
        case swf::kPushConstant16:
            value.integer = in.ReadU16();
            break;
        default:
            throw CSwfReadError("unknown push value type");
    }
    return value;
}

std::vector<std::string> ReadStrings(CSwfInput& in, size_t count) {
    std::vector<std::string> strings;
    // Each string takes at least its terminator, so the record bounds the count read.
    for (size_t i = 0; i < count; ++i) strings.push_back(in.ReadString());
    return strings;
}

std::unique_ptr<swf::CAction> ReadDefineFunction(CSwfInput& in) {
    auto function = std::make_unique<swf::CActionDefineFunction>();
    function->m_name = in.ReadString();
    function->m_params = ReadStrings(in, in.ReadU16());
    function->m_codeSize = in.ReadU16();
    return function;
}

std::unique_ptr<swf::CAction> ReadDefineFunction2(CSwfInput& in) {
    auto function = std::make_unique<swf::CActionDefineFunction2>();
    function->m_name = in.ReadString();
    const uint16_t params = in.ReadU16();
    function->m_registerCount = in.ReadU8();
    function->m_flags = in.ReadU16();
    for (uint16_t i = 0; i < params; ++i) {
        swf::SwfRegisterParam param;
        param.reg = in.ReadU8();
        param.name = in.ReadString();
        function->m_params.push_back(std::move(param));
    }
    function->m_codeSize = in.ReadU16();
    return function;
}

std::unique_ptr<swf::CAction> ReadTry(CSwfInput& in) {
    auto block = std::make_unique<swf::CActionTry>();
    block->m_flags = in.ReadU8();
    block->m_trySize = in.ReadU16();
    block->m_catchSize = in.ReadU16();
    block->m_finallySize = in.ReadU16();
    if ((block->m_flags & swf::CActionTry::kCatchInRegister) != 0) {
        block->m_catchRegister = in.ReadU8();
    } else {
        block->m_catchName = in.ReadString();
    }
    return block;
}

// Play: what the import made of a record (imported, null for none) completed or
// replaced from the record's payload, which starts at payload and ends at the limit.
// Nothing here can fail the read: a payload that does not make sense leaves the
// import's action, or the record as an unknown action.
std::unique_ptr<swf::CAction> PlayLongAction(CSwfInput& in, uint8_t code, size_t payload,
                                             std::unique_ptr<swf::CAction> imported) {
    in.Seek(payload);
    try {
        switch (code) {
            case swf::kActionPush: {
                auto& push = static_cast<swf::CActionPush&>(*imported);
                std::vector<swf::SwfPushValue> values;
                while (in.Remaining() > 0) values.push_back(ReadPushValue(in));
                push.m_values = std::move(values);
                return imported;
            }
            case swf::kActionGoToFrame2: {
                auto& go = static_cast<swf::CActionGoToFrame2&>(*imported);
                if ((in.ReadU8() & kSceneBiasFlag) != 0 && in.Remaining() >= 2) {
                    go.m_sceneBias = in.ReadU16();
                    go.m_hasSceneBias = 1;
                }
                return imported;
            }
            case swf::kActionConstantPool:
                return std::make_unique<swf::CActionConstantPool>(ReadStrings(in, in.ReadU16()));
            case swf::kActionStoreRegister:
                return std::make_unique<swf::CActionStoreRegister>(in.ReadU8());
            case swf::kActionDefineFunction:
                return ReadDefineFunction(in);
            case swf::kActionDefineFunction2:
                return ReadDefineFunction2(in);
            case swf::kActionWith:
                return std::make_unique<swf::CActionWith>(in.ReadU16());
            case swf::kActionTry:
                return ReadTry(in);
            default:
                break;
        }
    } catch (const CSwfReadError&) {
        in.Seek(payload);
    }
    if (imported) return imported;
    in.Seek(payload);
    const std::span<const uint8_t> bytes = in.ReadRest();
    return std::make_unique<swf::CActionUnknown>(code,
                                                 std::vector<uint8_t>(bytes.begin(), bytes.end()));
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

ActionBlock ReadActionBlock(CSwfInput& in, ReadPurpose purpose) {
    const bool play = purpose == ReadPurpose::Play;
    const size_t blockStart = in.Position();
    ActionBlock block;
    swf::ActionList& actions = block.actions;
    BlockLayout layout;
    for (;;) {
        layout.starts.push_back(in.Position());
        layout.keptBefore.push_back(actions.size());
        // A block may end with its container instead of an End action.
        if (in.Remaining() == 0) break;
        const uint8_t code = in.ReadU8();
        if (code == swf::kActionEnd) break;
        std::unique_ptr<swf::CAction> action;
        if (code < kFirstLongAction) {
            if (swf::IsCodeOnlyAction(code)) action = swf::CreateAction(code);
            if (play && !action) action = PlayCodeOnlyAction(code);
        } else {
            const uint16_t length = in.ReadU16();
            const size_t end = in.Position() + length;
            {
                const CLimitScope record(in, end);
                const size_t payload = in.Position();
                action = ReadLongAction(in, code);
                if (play) action = PlayLongAction(in, code, payload, std::move(action));
            }
            in.Seek(end);
        }
        if (action) {
            layout.recordOf.push_back(layout.starts.size() - 1);
            actions.push_back(std::move(action));
        }
    }
    if (!play) {
        MendBranches(actions, layout);
        return block;
    }
    // Every record is an action, so the starts are the layout as it is.
    block.offsets.reserve(layout.starts.size());
    for (const size_t start : layout.starts)
        block.offsets.push_back(static_cast<uint32_t>(start - blockStart));
    return block;
}

swf::ActionList ReadActions(CSwfInput& in) {
    return ReadActionBlock(in, ReadPurpose::Import).actions;
}

}  // namespace kino::swfimport
