#include "swfimport/actionreader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "swf/swfactionwriters.h"
#include "swf/swfcodes.h"
#include "swf/swfstream.h"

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
    BlockLayout layout;
    for (;;) {
        layout.starts.push_back(in.Position());
        layout.keptBefore.push_back(actions.size());
        const uint8_t code = in.ReadU8();
        if (code == swf::kActionEnd) break;
        std::unique_ptr<swf::CAction> action;
        if (code < kFirstLongAction) {
            if (swf::IsCodeOnlyAction(code)) action = swf::CreateAction(code);
        } else {
            const uint16_t length = in.ReadU16();
            const size_t end = in.Position() + length;
            {
                const CLimitScope record(in, end);
                action = ReadLongAction(in, code);
            }
            in.Seek(end);
        }
        if (action) {
            layout.recordOf.push_back(layout.starts.size() - 1);
            actions.push_back(std::move(action));
        }
    }
    MendBranches(actions, layout);
    return actions;
}

}  // namespace kino::swfimport
