/*
 * Turns the movie model's actions into SWF action writers and copies them. Each action class makes
 * one CSwfAction for its record in CreateWriter. The writer chosen depends on the payload: none, a
 * byte, a 16-bit word, strings, or raw bytes. Clone copies the action itself. CreateAction maps an
 * action code to a default-constructed action of the matching class. The list helpers clone whole
 * lists or turn them into writers, and both accept null entries.
 */
#include "swf/action.h"

#include "swf/swfactionwriters.h"
#include "swf/swfstream.h"

namespace kino::swf {

// Null entries are kept as null, so the copy has the same length and each action stays at its
// index.
ActionList CloneActions(const ActionList& actions) {
    ActionList copy;
    copy.reserve(actions.size());
    for (const auto& action : actions) copy.push_back(action ? action->Clone() : nullptr);
    return copy;
}

// Null entries are skipped, so the writer list can be shorter than the action list and its indexes
// need not line up with it.
std::vector<std::unique_ptr<CSwfAction>> CreateActionWriters(const ActionList& actions) {
    std::vector<std::unique_ptr<CSwfAction>> writers;
    writers.reserve(actions.size());
    for (const auto& action : actions)
        if (action) writers.push_back(action->CreateWriter());
    return writers;
}

// A CSwfActionCode made from nothing but the code, for callers that need a writer carrying only an
// action code.
std::unique_ptr<CSwfAction> CreateCodeOnlyWriter(uint8_t code) {
    return std::make_unique<CSwfActionCode>(code);
}

// The frame is an int32 in the model; the record has room for its low 16 bits.
std::unique_ptr<CSwfAction> CActionGoToFrame::CreateWriter() const {
    // The cast keeps the value modulo 65536: frame 70000 is written as 4464, and frame -1 as
    // 65535.
    return std::make_unique<CSwfActionWord>(m_code, static_cast<uint16_t>(m_frame));
}
std::unique_ptr<CAction> CActionGoToFrame::Clone() const {
    // Clone uses the copy constructor, so each member of the action is copied as it stands. The
    // other Clone methods below work the same way.
    return std::make_unique<CActionGoToFrame>(*this);
}

std::unique_ptr<CSwfAction> CActionGetUrl::CreateWriter() const {
    // The URL and target strings go to a writer made for this action.
    return std::make_unique<CSwfActionGetUrl>(m_url, m_target);
}
std::unique_ptr<CAction> CActionGetUrl::Clone() const {
    return std::make_unique<CActionGetUrl>(*this);
}

std::unique_ptr<CSwfAction> CActionWaitForFrame::CreateWriter() const {
    // The frame wraps to 16 bits as in CActionGoToFrame. The skip count is passed on unchanged.
    return std::make_unique<CSwfActionWaitForFrame>(static_cast<uint16_t>(m_frame), m_skipCount);
}
std::unique_ptr<CAction> CActionWaitForFrame::Clone() const {
    return std::make_unique<CActionWaitForFrame>(*this);
}

std::unique_ptr<CSwfAction> CActionSetTarget::CreateWriter() const {
    // A single string payload follows the code.
    return std::make_unique<CSwfActionString>(m_code, m_target);
}
std::unique_ptr<CAction> CActionSetTarget::Clone() const {
    return std::make_unique<CActionSetTarget>(*this);
}

std::unique_ptr<CSwfAction> CActionGoToLabel::CreateWriter() const {
    // Same string writer as CActionSetTarget, carrying the label instead.
    return std::make_unique<CSwfActionString>(m_code, m_label);
}
std::unique_ptr<CAction> CActionGoToLabel::Clone() const {
    return std::make_unique<CActionGoToLabel>(*this);
}

std::unique_ptr<CSwfAction> CActionWaitForFrame2::CreateWriter() const {
    // Only the skip count is written; this form carries no frame number.
    return std::make_unique<CSwfActionByte>(m_code, m_skipCount);
}
std::unique_ptr<CAction> CActionWaitForFrame2::Clone() const {
    return std::make_unique<CActionWaitForFrame2>(*this);
}

std::unique_ptr<CSwfAction> CActionPush::CreateWriter() const {
    // A non-empty value list takes precedence. Each value is encoded in order into one stream and
    // sent as raw bytes, and m_integer and m_string are ignored.
    if (!m_values.empty()) {
        CSwfStream payload;
        for (const SwfPushValue& value : m_values) WritePushValue(payload, value);
        return std::make_unique<CSwfActionBytes>(m_code, payload.ToBytes());
    }
    // With no values, the action writes one integer when m_isInteger is non-zero, otherwise one
    // string, which may be empty.
    if (m_isInteger != 0) return CSwfActionPush::Integer(m_integer);
    return CSwfActionPush::String(m_string);
}
std::unique_ptr<CAction> CActionPush::Clone() const { return std::make_unique<CActionPush>(*this); }

std::unique_ptr<CSwfAction> CActionJump::CreateWriter() const {
    // A negative offset is stored as its 16-bit two's complement: -10 is written as 65526.
    return std::make_unique<CSwfActionWord>(m_code, static_cast<uint16_t>(m_offset));
}
std::unique_ptr<CAction> CActionJump::Clone() const { return std::make_unique<CActionJump>(*this); }

std::unique_ptr<CSwfAction> CActionGetUrl2::CreateWriter() const {
    // The payload is the single byte holding the method.
    return std::make_unique<CSwfActionByte>(m_code, m_method);
}
std::unique_ptr<CAction> CActionGetUrl2::Clone() const {
    return std::make_unique<CActionGetUrl2>(*this);
}

std::unique_ptr<CSwfAction> CActionIf::CreateWriter() const {
    // Uses the same 16-bit cast as CActionJump: an offset of -10 becomes 65526.
    return std::make_unique<CSwfActionWord>(m_code, static_cast<uint16_t>(m_offset));
}
std::unique_ptr<CAction> CActionIf::Clone() const { return std::make_unique<CActionIf>(*this); }

std::unique_ptr<CSwfAction> CActionCall::CreateWriter() const {
    // The writer is built without using any field of the action.
    return std::make_unique<CSwfActionCall>();
}
std::unique_ptr<CAction> CActionCall::Clone() const { return std::make_unique<CActionCall>(*this); }

std::unique_ptr<CSwfAction> CActionGoToFrame2::CreateWriter() const {
    // With a scene bias, the payload is the play byte followed by the bias, low byte first. For
    // example, bias 258 gives play, 2, 1. Only the bias's low 16 bits are written.
    if (m_hasSceneBias != 0) {
        const std::vector<uint8_t> payload = {m_play, static_cast<uint8_t>(m_sceneBias),
                                              static_cast<uint8_t>(m_sceneBias >> 8)};
        return std::make_unique<CSwfActionBytes>(m_code, payload);
    }
    // Without a scene bias, the payload is just the play byte.
    return std::make_unique<CSwfActionByte>(m_code, m_play);
}
std::unique_ptr<CAction> CActionGoToFrame2::Clone() const {
    return std::make_unique<CActionGoToFrame2>(*this);
}

// Each known code gets a fresh action with its fields at their defaults. The list helpers above
// accept the null returned for any other code.
std::unique_ptr<CAction> CreateAction(int code) {
    // clang-format off
    switch (code) {
        case kActionNextFrame: return std::make_unique<CActionNextFrame>();
        case kActionPrevFrame: return std::make_unique<CActionPrevFrame>();
        case kActionPlay: return std::make_unique<CActionPlay>();
        case kActionStop: return std::make_unique<CActionStop>();
        case kActionToggleQuality: return std::make_unique<CActionToggleQuality>();
        case kActionStopSounds: return std::make_unique<CActionStopSounds>();
        case kActionAdd: return std::make_unique<CActionAdd>();
        case kActionSubtract: return std::make_unique<CActionSubtract>();
        case kActionMultiply: return std::make_unique<CActionMultiply>();
        case kActionDivide: return std::make_unique<CActionDivide>();
        case kActionEquals: return std::make_unique<CActionEquals>();
        case kActionLess: return std::make_unique<CActionLess>();
        case kActionAnd: return std::make_unique<CActionAnd>();
        case kActionOr: return std::make_unique<CActionOr>();
        case kActionNot: return std::make_unique<CActionNot>();
        case kActionStringEquals: return std::make_unique<CActionStringEquals>();
        case kActionStringLength: return std::make_unique<CActionStringLength>();
        case kActionStringExtract: return std::make_unique<CActionStringExtract>();
        case kActionPop: return std::make_unique<CActionPop>();
        case kActionToInteger: return std::make_unique<CActionToInteger>();
        case kActionGetVariable: return std::make_unique<CActionGetVariable>();
        case kActionSetVariable: return std::make_unique<CActionSetVariable>();
        case kActionSetTarget2: return std::make_unique<CActionSetTarget2>();
        case kActionStringAdd: return std::make_unique<CActionStringAdd>();
        case kActionGetProperty: return std::make_unique<CActionGetProperty>();
        case kActionSetProperty: return std::make_unique<CActionSetProperty>();
        case kActionCloneSprite: return std::make_unique<CActionCloneSprite>();
        case kActionRemoveSprite: return std::make_unique<CActionRemoveSprite>();
        case kActionTrace: return std::make_unique<CActionTrace>();
        case kActionStartDrag: return std::make_unique<CActionStartDrag>();
        case kActionEndDrag: return std::make_unique<CActionEndDrag>();
        case kActionStringLess: return std::make_unique<CActionStringLess>();
        case kActionRandomNumber: return std::make_unique<CActionRandomNumber>();
        case kActionMBStringLength: return std::make_unique<CActionMBStringLength>();
        case kActionCharToAscii: return std::make_unique<CActionCharToAscii>();
        case kActionAsciiToChar: return std::make_unique<CActionAsciiToChar>();
        case kActionGetTime: return std::make_unique<CActionGetTime>();
        case kActionMBStringExtract: return std::make_unique<CActionMBStringExtract>();
        case kActionMBCharToAscii: return std::make_unique<CActionMBCharToAscii>();
        case kActionMBAsciiToChar: return std::make_unique<CActionMBAsciiToChar>();
        case kActionGoToFrame: return std::make_unique<CActionGoToFrame>();
        case kActionGetUrl: return std::make_unique<CActionGetUrl>();
        case kActionWaitForFrame: return std::make_unique<CActionWaitForFrame>();
        case kActionSetTarget: return std::make_unique<CActionSetTarget>();
        case kActionGoToLabel: return std::make_unique<CActionGoToLabel>();
        case kActionWaitForFrame2: return std::make_unique<CActionWaitForFrame2>();
        case kActionPush: return std::make_unique<CActionPush>();
        case kActionJump: return std::make_unique<CActionJump>();
        case kActionGetUrl2: return std::make_unique<CActionGetUrl2>();
        case kActionIf: return std::make_unique<CActionIf>();
        case kActionCall: return std::make_unique<CActionCall>();
        case kActionGoToFrame2: return std::make_unique<CActionGoToFrame2>();
        // An unknown code gives no action, so callers must check for nullptr before using the
        // result.
        default: return nullptr;
    }
    // clang-format on
}

}  // namespace kino::swf
