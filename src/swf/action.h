#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "swf/pushvalue.h"
#include "swf/swfcodes.h"
#include "swf/swftag.h"

namespace kino::swf {

// One action of a frame or button script (SWF 4 action set). Each concrete class
// stands for one action code and makes the writer of its record.
class CAction {
public:
    virtual ~CAction() = default;

    virtual std::unique_ptr<CSwfAction> CreateWriter() const = 0;
    // Deep copy of the same class.
    virtual std::unique_ptr<CAction> Clone() const = 0;

    uint8_t m_code = 0;

protected:
    explicit CAction(uint8_t code) : m_code(code) {}
    CAction(const CAction&) = default;
    CAction& operator=(const CAction&) = default;
};

using ActionList = std::vector<std::unique_ptr<CAction>>;

// Deep copy of an action list (empty slots stay empty).
ActionList CloneActions(const ActionList& actions);
// One record writer per action, in order; empty slots are skipped.
std::vector<std::unique_ptr<CSwfAction>> CreateActionWriters(const ActionList& actions);

// True for the codes below 0x80 that have a class: their record is the code byte alone.
constexpr bool IsCodeOnlyAction(int code) {
    return (code >= kActionNextFrame && code <= kActionStringExtract) || code == kActionPop ||
           code == kActionToInteger || code == kActionGetVariable || code == kActionSetVariable ||
           (code >= kActionSetTarget2 && code <= kActionStringLess) ||
           (code >= kActionRandomNumber && code <= kActionMBAsciiToChar);
}

// True for the codes below 0x80 of the SWF 5 to 7 action sets (objects, functions,
// typed comparisons, bit operations, exceptions): classes of their own, which only a
// file read for playing holds. CreateAction makes none of them.
constexpr bool IsLaterCodeOnlyAction(int code) {
    return (code >= kActionThrow && code <= kActionImplementsOp) ||
           (code >= kActionDelete && code <= kActionEnumerate2) ||
           (code >= kActionBitAnd && code <= kActionExtends);
}

// The writer shared by every action without payload.
std::unique_ptr<CSwfAction> CreateCodeOnlyWriter(uint8_t code);

// An action without fields; each code is its own class.
template <uint8_t Code>
class CSimpleAction final : public CAction {
    static_assert(IsCodeOnlyAction(Code) || IsLaterCodeOnlyAction(Code),
                  "not an action without payload");

public:
    CSimpleAction() : CAction(Code) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override {
        return CreateCodeOnlyWriter(m_code);
    }
    std::unique_ptr<CAction> Clone() const override {
        return std::make_unique<CSimpleAction>(*this);
    }
};

using CActionNextFrame = CSimpleAction<kActionNextFrame>;
using CActionPrevFrame = CSimpleAction<kActionPrevFrame>;
using CActionPlay = CSimpleAction<kActionPlay>;
using CActionStop = CSimpleAction<kActionStop>;
using CActionToggleQuality = CSimpleAction<kActionToggleQuality>;
using CActionStopSounds = CSimpleAction<kActionStopSounds>;
using CActionAdd = CSimpleAction<kActionAdd>;
using CActionSubtract = CSimpleAction<kActionSubtract>;
using CActionMultiply = CSimpleAction<kActionMultiply>;
using CActionDivide = CSimpleAction<kActionDivide>;
using CActionEquals = CSimpleAction<kActionEquals>;
using CActionLess = CSimpleAction<kActionLess>;
using CActionAnd = CSimpleAction<kActionAnd>;
using CActionOr = CSimpleAction<kActionOr>;
using CActionNot = CSimpleAction<kActionNot>;
using CActionStringEquals = CSimpleAction<kActionStringEquals>;
using CActionStringLength = CSimpleAction<kActionStringLength>;
using CActionStringExtract = CSimpleAction<kActionStringExtract>;
using CActionPop = CSimpleAction<kActionPop>;
using CActionToInteger = CSimpleAction<kActionToInteger>;
using CActionGetVariable = CSimpleAction<kActionGetVariable>;
using CActionSetVariable = CSimpleAction<kActionSetVariable>;
using CActionSetTarget2 = CSimpleAction<kActionSetTarget2>;
using CActionStringAdd = CSimpleAction<kActionStringAdd>;
using CActionGetProperty = CSimpleAction<kActionGetProperty>;
using CActionSetProperty = CSimpleAction<kActionSetProperty>;
using CActionCloneSprite = CSimpleAction<kActionCloneSprite>;
using CActionRemoveSprite = CSimpleAction<kActionRemoveSprite>;
using CActionTrace = CSimpleAction<kActionTrace>;
using CActionStartDrag = CSimpleAction<kActionStartDrag>;
using CActionEndDrag = CSimpleAction<kActionEndDrag>;
using CActionStringLess = CSimpleAction<kActionStringLess>;
using CActionRandomNumber = CSimpleAction<kActionRandomNumber>;
using CActionMBStringLength = CSimpleAction<kActionMBStringLength>;
using CActionCharToAscii = CSimpleAction<kActionCharToAscii>;
using CActionAsciiToChar = CSimpleAction<kActionAsciiToChar>;
using CActionGetTime = CSimpleAction<kActionGetTime>;
using CActionMBStringExtract = CSimpleAction<kActionMBStringExtract>;
using CActionMBCharToAscii = CSimpleAction<kActionMBCharToAscii>;
using CActionMBAsciiToChar = CSimpleAction<kActionMBAsciiToChar>;

// GotoFrame: jump to a frame of the current timeline (the record keeps 16 bits).
class CActionGoToFrame final : public CAction {
public:
    explicit CActionGoToFrame(int32_t frame = 0) : CAction(kActionGoToFrame), m_frame(frame) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    int32_t m_frame;
};

// GetURL: open a URL in a browser window, or load a movie into a level or target.
class CActionGetUrl final : public CAction {
public:
    CActionGetUrl() : CAction(kActionGetUrl) {}
    CActionGetUrl(std::string url, std::string target)
        : CAction(kActionGetUrl), m_url(std::move(url)), m_target(std::move(target)) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    std::string m_url;
    std::string m_target;
};

// WaitForFrame: skip the next actions while the frame is not loaded yet.
class CActionWaitForFrame final : public CAction {
public:
    explicit CActionWaitForFrame(int16_t frame = 0, uint8_t skipCount = 0)
        : CAction(kActionWaitForFrame), m_frame(frame), m_skipCount(skipCount) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    int16_t m_frame;
    uint8_t m_skipCount;
};

// SetTarget: direct the following actions to a named sprite ("" for the main timeline).
class CActionSetTarget final : public CAction {
public:
    CActionSetTarget() : CAction(kActionSetTarget) {}
    explicit CActionSetTarget(std::string target)
        : CAction(kActionSetTarget), m_target(std::move(target)) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    std::string m_target;
};

// GoToLabel: jump to the frame carrying a FrameLabel.
class CActionGoToLabel final : public CAction {
public:
    CActionGoToLabel() : CAction(kActionGoToLabel) {}
    explicit CActionGoToLabel(std::string label)
        : CAction(kActionGoToLabel), m_label(std::move(label)) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    std::string m_label;
};

// WaitForFrame2: as WaitForFrame, the frame taken from the stack.
class CActionWaitForFrame2 final : public CAction {
public:
    explicit CActionWaitForFrame2(uint8_t skipCount = 0)
        : CAction(kActionWaitForFrame2), m_skipCount(skipCount) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    uint8_t m_skipCount;
};

// Push: one string or one integer onto the stack. A file read for playing also keeps
// every value of the record in m_values, as the file holds them; the record is then
// written from those, and the first three fields keep the form the import gives the
// first value.
class CActionPush final : public CAction {
public:
    CActionPush() : CAction(kActionPush) {}
    explicit CActionPush(std::string value) : CAction(kActionPush), m_string(std::move(value)) {}
    explicit CActionPush(int32_t value) : CAction(kActionPush), m_isInteger(1), m_integer(value) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    uint8_t m_isInteger = 0;  // 0: m_string is pushed; otherwise m_integer
    std::string m_string;
    int32_t m_integer = 0;
    std::vector<SwfPushValue> m_values;  // empty unless read for playing
};

// Jump: branch by a signed byte offset counted from the end of this record.
class CActionJump final : public CAction {
public:
    explicit CActionJump(int16_t offset = 0) : CAction(kActionJump), m_offset(offset) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    int16_t m_offset;
};

// GetURL2: URL and target taken from the stack; m_method 0 none, 1 GET, 2 POST.
class CActionGetUrl2 final : public CAction {
public:
    explicit CActionGetUrl2(uint8_t method = 0) : CAction(kActionGetUrl2), m_method(method) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    uint8_t m_method;
};

// If: branch by a signed offset when the popped value is true.
class CActionIf final : public CAction {
public:
    explicit CActionIf(int16_t offset = 0) : CAction(kActionIf), m_offset(offset) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    int16_t m_offset;
};

// Call: run the actions of the frame named on the stack. No fields, but its code is in
// the long range, so the record carries a length word of 0.
class CActionCall final : public CAction {
public:
    CActionCall() : CAction(kActionCall) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;
};

// GotoFrame2: jump to the frame on the stack; m_play nonzero starts playing there.
// m_play is the record's whole flags byte: bit 0x01 plays, bit 0x02 announces a scene
// bias, a number of frames added to the frame. A file read for playing keeps the bias
// (m_hasSceneBias), and only then is it written.
class CActionGoToFrame2 final : public CAction {
public:
    explicit CActionGoToFrame2(uint8_t play = 0) : CAction(kActionGoToFrame2), m_play(play) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    uint8_t m_play;
    uint8_t m_hasSceneBias = 0;
    uint16_t m_sceneBias = 0;
};

// A fresh action of the class for this code, fields empty; nullptr for codes without a
// class (later action sets), whose actions are dropped when a list is copied.
std::unique_ptr<CAction> CreateAction(int code);

}  // namespace kino::swf
