/*
 * Runs SWF action blocks against a movie's clips. Run builds a frame, Execute walks the block's
 * records by their byte offsets, and Step dispatches each record on its action code, working on
 * one shared value stack. The heap, the prototypes and the random state belong to one movie, and
 * StartMovie rebuilds them whenever the host's root clip changes. Records and bulky operations
 * charge a per-block and a per-turn budget through ChargeItems and ChargeBytes. When a budget runs
 * out or a record cannot be run, Stop records the reason, and the loops check it and unwind.
 */
#include "player/scriptengine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "player/clip.h"
#include "player/scriptbuiltins.h"
#include "swf/actionconstantpool.h"
#include "swf/actiondefinefunction.h"
#include "swf/actionstoreregister.h"
#include "swf/actionwith.h"
#include "swf/swfstream.h"

namespace kino::player {

namespace {

// Property numbers GetProperty and SetProperty may name (beyond the last known one,
// nothing).
constexpr double kPropertyNumbers = 64;
// Registers of a frame script and of a DefineFunction call.
constexpr size_t kRegisters = 4;
// The generator's state when a movie starts: any odd constant would do.
constexpr uint64_t kRandomSeed = 0x9E3779B97F4A7C15ull;

// The timeline a block runs on: a button's scripts act on the timeline holding it.
CClip& TimelineOf(CClip& clip) {
    // Walks up the parent chain to the nearest timeline. If no clip on the chain is a timeline,
    // the clip itself is used.
    for (CClip* at = &clip; at != nullptr; at = at->Parent())
        if (at->IsTimeline()) return *at;
    return clip;
}

}  // namespace

CScriptEngine::CScriptEngine() = default;

// Clears frames and the stack before releasing the heap, the same order StartMovie uses when it
// discards a movie.
CScriptEngine::~CScriptEngine() {
    frames_.clear();
    stack_.clear();
    heap_.reset();
}

void CScriptEngine::StartMovie(IScriptHost& host) {
    CClip& root = host.Root();
    const auto known = root_.lock();
    // The same root is still alive and a heap exists, so state carries over between blocks.
    // Locking the weak pointer means a destroyed root never matches a new root built at the same
    // address.
    if (known && known.get() == &root && heap_) return;
    // A new movie: what the scripts of the last one made goes.
    frames_.clear();
    stack_.clear();
    heap_.reset();
    root_ = root.weak_from_this();
    version_ = host.SwfVersion();
    heap_ = std::make_unique<CScriptHeap>(version_ >= 7);
    // The prototype set is emptied before InstallBuiltins fills it, so nothing from the previous
    // movie survives.
    protos_ = {};
    InstallBuiltins(*this, protos_);
    // Resetting the seed makes Math.random and RandomNumber repeat the same sequence each time a
    // movie starts.
    random_ = kRandomSeed;
    quality_ = 2;
    focusRect_ = 1;
    soundBufTime_ = 5;
}

// Returns the byte offset of each record plus one entry for the end, so there are actions.size() +
// 1 entries and back() is the block's length. Stored offsets are used only when their count
// matches. Otherwise each record is written to a scratch stream to measure it. For example,
// records of 3, 5 and 1 bytes give {0, 3, 8, 9}.
std::shared_ptr<const std::vector<uint32_t>> CScriptEngine::OffsetsOf(
    const ActionBlock& block) const {
    const swf::ActionList& actions = *block.actions;
    if (block.offsets != nullptr && block.offsets->size() == actions.size() + 1)
        return {std::shared_ptr<const void>(), block.offsets};  // the movie keeps them
    // A block made in memory or read for import: its records are where the writer
    // puts them, which is also where the import set its branches to land.
    auto offsets = std::make_shared<std::vector<uint32_t>>();
    offsets->reserve(actions.size() + 1);
    uint32_t at = 0;
    for (const auto& action : actions) {
        offsets->push_back(at);
        // A null record takes no bytes, so it shares its offset with the record after it.
        if (!action) continue;
        swf::CSwfStream out;
        action->CreateWriter()->Write(out);
        at += static_cast<uint32_t>(out.TotalSize());
    }
    offsets->push_back(at);
    return offsets;
}

void CScriptEngine::Run(IScriptHost& host, CClip& clip, const ActionBlock& block) {
    host_ = &host;
    StartMovie(host);
    if (block.actions == nullptr || block.actions->empty()) return;
    // Once the turn's budget is spent, later blocks in the same turn do not start, and each one is
    // counted in cut_.
    if (turnSteps_ <= 0) {
        ++cut_;
        return;
    }
    // A button's script acts on the timeline that holds it, so both base and target start there.
    CClip& timeline = TimelineOf(clip);
    auto frame = std::make_unique<ScriptFrame>();
    frame->actions = block.actions;
    frame->offsets = OffsetsOf(block);
    // Each frame has four registers. StoreRegister ignores a register number past these, and Push
    // reads such a number as undefined.
    frame->registers.resize(kRegisters);
    frame->base = timeline.weak_from_this();
    frame->target = frame->base;
    ScriptFrame& top = *frame;
    frames_.push_back(std::move(frame));
    // Each block gets a fresh block budget, but turnSteps_ keeps counting down across every block
    // in the turn.
    steps_ = ScriptLimits::kBlockSteps;
    abort_ = Abort::None;

    // Runs from the first record up to the block's end offset, which is back() of the offsets.
    Execute(top, 0, top.offsets->back());

    if (abort_ == Abort::Unknown) ++endedByUnknown_;
    if (abort_ == Abort::Limits) ++cut_;
    abort_ = Abort::None;
    // Frames and the stack are emptied even after an abort, so no values from a cut block reach
    // the next one.
    frames_.clear();
    stack_.clear();
    // Collects after the block only when the heap reports it is over its limit.
    if (heap_->OverLimit()) Collect();
}

std::optional<std::string> CScriptEngine::VariableText(IScriptHost& host, CClip& clip,
                                                       std::string_view path) {
    // Before the first script, no variable has a value.
    if (!heap_ || frames_.size() > 0 || path.empty()) return std::nullopt;
    const auto known = root_.lock();
    // Answers only for the movie the engine was started on. Any other root gives no text.
    if (!known || known.get() != &host.Root()) return std::nullopt;
    host_ = &host;
    ScriptFrame frame;
    frame.base = TimelineOf(clip).weak_from_this();
    frame.target = frame.base;
    // A read costs a few steps; it must not run out of the budget of the next turn.
    const int64_t steps = steps_, turn = turnSteps_;
    steps_ = turnSteps_ = ScriptLimits::kBlockSteps;
    const CScriptValue value = GetVariable(frame, path);
    std::optional<std::string> text;
    // An undefined value or a read that aborted gives no text. abort_ is then cleared so the next
    // block starts clean.
    if (!value.IsUndefined() && abort_ == Abort::None) {
        const CScriptString string = ToString(value);
        text = std::string(string.View());
    }
    abort_ = Abort::None;
    steps_ = steps;
    turnSteps_ = turn;
    return text;
}

void CScriptEngine::Stop(Abort reason) {
    // Only the first reason is kept. Later calls during the same unwind do not overwrite it.
    if (abort_ == Abort::None) abort_ = reason;
}

void CScriptEngine::ChargeItems(size_t items) {
    // Each charge is capped at one more than the block budget. That is enough to exhaust any
    // budget, and it keeps a huge count from overflowing the cast to int64_t.
    const auto units = static_cast<int64_t>(std::min<size_t>(items, ScriptLimits::kBlockSteps + 1));
    steps_ -= units;
    turnSteps_ -= units;
    // Running out of either budget stops the block with Limits. Execute checks abort_ after each
    // record and returns.
    if (steps_ < 0 || turnSteps_ < 0) Stop(Abort::Limits);
}

void CScriptEngine::ChargeBytes(size_t bytes) {
    // Small strings ride on their action; the remainder carries over.
    chargedBytes_ += static_cast<int64_t>(std::min<size_t>(bytes, ScriptLimits::kStringBytes * 4));
    if (chargedBytes_ < ScriptLimits::kBytesPerStep) return;
    const int64_t units = chargedBytes_ / ScriptLimits::kBytesPerStep;
    chargedBytes_ %= ScriptLimits::kBytesPerStep;
    ChargeItems(static_cast<size_t>(units));
}

// Every prototype, the value stack and the registers, scopes, locals, With objects, receiver,
// function, arguments and result of each active frame are marked as roots. What the heap does with
// unmarked objects is decided in CScriptHeap.
void CScriptEngine::Collect() {
    heap_->Collect([this](CScriptHeap::CMarker& marker) {
        for (CScriptObject* proto :
             {protos_.object, protos_.function, protos_.array, protos_.clip, protos_.string,
              protos_.number, protos_.boolean, protos_.globals})
            marker.Mark(proto);
        for (const auto& value : stack_) marker.Mark(value);
        for (const auto& frame : frames_) {
            for (const auto& value : frame->registers) marker.Mark(value);
            for (CScriptObject* scope : frame->scope) marker.Mark(scope);
            marker.Mark(frame->locals);
            for (const auto& with : frame->withs) marker.Mark(with.object);
            marker.Mark(frame->self);
            marker.Mark(frame->function);
            for (const auto& value : frame->args) marker.Mark(value);
            marker.Mark(frame->result);
        }
    });
}

// Maps a byte offset to a record index. The offset must lie within [begin, end] and land exactly
// on a record start. Otherwise the result is actions.size(), which ends Execute's loop. With
// offsets {0, 3, 8, 9}, 8 gives index 2, and 5 gives actions.size().
size_t CScriptEngine::IndexAt(const ScriptFrame& frame, int64_t target, uint32_t begin,
                              uint32_t end) const {
    const std::vector<uint32_t>& offsets = *frame.offsets;
    const size_t none = frame.actions->size();
    // The target is int64_t, so a backward jump that lands below 0 is compared as negative and
    // rejected instead of wrapping.
    if (target < begin || target > end) return none;
    const auto found =
        std::lower_bound(offsets.begin(), offsets.end(), static_cast<uint32_t>(target));
    if (found == offsets.end() || *found != target) return none;
    return static_cast<size_t>(found - offsets.begin());
}

CScriptEngine::Outcome CScriptEngine::Execute(ScriptFrame& frame, size_t first, uint32_t end) {
    const swf::ActionList& actions = *frame.actions;
    const std::vector<uint32_t>& offsets = *frame.offsets;
    // begin is the offset of the first record. Together with end, it bounds every branch taken in
    // this call, so a jump cannot leave the range being run, such as a function body.
    if (first >= actions.size()) return Outcome::Done;
    const uint32_t begin = offsets[first];
    size_t index = first;
    while (index < actions.size() && offsets[index] < end) {
        ChargeItems(1);
        // Collection happens only between records. If the heap is still over its limit afterward,
        // the block stops with Limits.
        if (heap_->WantsCollection()) {
            Collect();
            if (heap_->OverLimit()) Stop(Abort::Limits);
        }
        if (abort_ != Abort::None) return Outcome::Abort;
        // Leaving a With's records, by its end or by a branch, leaves its scope.
        const uint32_t at = offsets[index];
        // The innermost With is popped whenever the current offset is outside its range, whether
        // the offset was reached by falling through or by a branch.
        while (!frame.withs.empty() &&
               (at < frame.withs.back().begin || at >= frame.withs.back().end))
            frame.withs.pop_back();
        size_t next = index + 1;
        // Step may move next for a branch, a skip or a function definition. Any outcome other than
        // Done, such as Returned or Abort, ends this Execute.
        const Outcome outcome = Step(frame, index, begin, end, next);
        if (outcome != Outcome::Done) return outcome;
        if (abort_ != Abort::None) return Outcome::Abort;
        index = next;
    }
    return Outcome::Done;
}

// Stack ----------------------------------------------------------------------------------

void CScriptEngine::Push(CScriptValue value) {
    // A full stack stops the block with Limits, and the value is dropped.
    if (stack_.size() >= ScriptLimits::kStackSize) {
        Stop(Abort::Limits);
        return;
    }
    stack_.push_back(std::move(value));
}

CScriptValue CScriptEngine::Pop() {
    // Pops never reach below the current frame's stackBase. An underflow yields undefined instead
    // of taking values that belong to a caller.
    const size_t base = frames_.empty() ? 0 : frames_.back()->stackBase;
    if (stack_.size() <= base) return {};
    CScriptValue value = std::move(stack_.back());
    stack_.pop_back();
    return value;
}

// Pops a count, then that many values, with the first one popped first in the vector. The count is
// clamped to what lies above the frame's base. A count of 0, a negative count or NaN (which fails
// wanted > 0) gives none. For example, a count of 5 with 2 values available gives 2.
std::vector<CScriptValue> CScriptEngine::PopArgs() {
    const double wanted = ToNumber(Pop());
    const size_t base = frames_.empty() ? 0 : frames_.back()->stackBase;
    const size_t available = stack_.size() - std::min(stack_.size(), base);
    size_t count = 0;
    if (wanted > 0)
        count = wanted >= static_cast<double>(available) ? available : static_cast<size_t>(wanted);
    ChargeItems(count);
    std::vector<CScriptValue> args;
    args.reserve(count);
    for (size_t i = 0; i < count; ++i) args.push_back(Pop());
    return args;
}

void CScriptEngine::PushAction(ScriptFrame& frame, const swf::CActionPush& push) {
    // A record without a value list carries a single value, either an integer or a string.
    if (push.m_values.empty()) {
        // Read for import or made in memory: one string or one integer.
        if (push.m_isInteger != 0)
            Push(CScriptValue::Number(push.m_integer));
        else
            Push(Str(push.m_string));
        return;
    }
    for (const swf::SwfPushValue& value : push.m_values) {
        switch (value.type) {
            case swf::kPushString:
                Push(Str(value.string));
                break;
            case swf::kPushFloat:
            case swf::kPushDouble:
                Push(CScriptValue::Number(value.number));
                break;
            case swf::kPushNull:
                Push(CScriptValue::Null());
                break;
            case swf::kPushUndefined:
                Push({});
                break;
            case swf::kPushRegister: {
                // A register number past the frame's registers pushes undefined.
                const auto reg = static_cast<size_t>(value.integer);
                Push(reg < frame.registers.size() ? frame.registers[reg] : CScriptValue());
                break;
            }
            case swf::kPushBoolean:
                Push(CScriptValue::Boolean(value.integer != 0));
                break;
            case swf::kPushInteger:
                Push(CScriptValue::Number(value.integer));
                break;
            case swf::kPushConstant8:
            case swf::kPushConstant16: {
                const auto entry = static_cast<size_t>(value.integer);
                // A constant index outside the pool, or no ConstantPool seen yet in this frame,
                // pushes undefined.
                if (frame.pool != nullptr && entry < frame.pool->size())
                    Push(Str((*frame.pool)[entry]));
                else
                    Push({});
                break;
            }
            // An unknown value type still pushes one undefined, so the number of values pushed
            // matches the list.
            default:
                Push({});
                break;
        }
    }
}

CScriptValue CScriptEngine::Str(std::string_view bytes) {
    // Every string made here is charged for its bytes through the carry-over byte counter.
    ChargeBytes(bytes.size());
    return CScriptValue::String(CScriptString(bytes, heap_->Memory()));
}

CScriptValue CScriptEngine::Truth(bool value) const {
    // Before SWF 5, true and false are the numbers 1 and 0.
    return version_ < 5 ? CScriptValue::Number(value ? 1 : 0) : CScriptValue::Boolean(value);
}

double CScriptEngine::NextRandom() {
    // xorshift64*: cheap, and the same sequence on every machine.
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    const uint64_t bits = random_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits divided by 2^53 give a double in [0, 1), and every such value is exactly
    // representable.
    return static_cast<double>(bits >> 11) / 9007199254740992.0;
}

// One action ---------------------------------------------------------------------------

CScriptEngine::Outcome CScriptEngine::Step(ScriptFrame& frame, size_t index, uint32_t begin,
                                           uint32_t end, size_t& next) {
    const swf::CAction* action = (*frame.actions)[index].get();
    // A null record is a no-op.
    if (action == nullptr) return Outcome::Done;
    const std::vector<uint32_t>& offsets = *frame.offsets;
    IScriptHost& host = *host_;
    // The target is resolved once, before the action runs, so a SetTarget takes effect from the
    // next record.
    CClip* target = Target(frame);
    switch (action->m_code) {
        // Timeline.
        case swf::kActionNextFrame:
            if (target != nullptr) GotoFrame(*target, target->currentFrame + 1, false);
            break;
        case swf::kActionPrevFrame:
            // Going back from frame 0 stays at frame 0.
            if (target != nullptr) GotoFrame(*target, std::max(target->currentFrame - 1, 0), false);
            break;
        case swf::kActionPlay:
            if (target != nullptr) host.SetPlaying(*target, true);
            break;
        case swf::kActionStop:
            if (target != nullptr) host.SetPlaying(*target, false);
            break;
        case swf::kActionToggleQuality:
            // Quality flips between 0 and 1. From the start value of 2, the first toggle gives 0.
            quality_ = quality_ >= 1 ? 0 : 1;
            host.ToggleQuality();
            break;
        case swf::kActionStopSounds:
            host.StopSounds();
            break;
        case swf::kActionGoToFrame:
            if (const auto* go = dynamic_cast<const swf::CActionGoToFrame*>(action)) {
                if (target != nullptr) GotoFrame(*target, go->m_frame, false);
                break;
            }
            // The code says GoToFrame but the record is not of that class, so it is treated as an
            // unknown action.
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionGoToLabel:
            if (const auto* go = dynamic_cast<const swf::CActionGoToLabel*>(action)) {
                if (target == nullptr) break;
                const int found = host.FindLabel(*target, go->m_label);
                if (found >= 0) GotoFrame(*target, found, false);
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionGoToFrame2:
            if (const auto* go = dynamic_cast<const swf::CActionGoToFrame2*>(action)) {
                GotoFrame2(frame, *go);
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionWaitForFrame:
        case swf::kActionWaitForFrame2: {
            int skip = 0;
            bool loaded = true;
            if (const auto* wait = dynamic_cast<const swf::CActionWaitForFrame*>(action)) {
                skip = wait->m_skipCount;
                // The stored frame number is passed to FrameLoaded plus one.
                loaded = FrameLoaded(frame, CScriptValue::Number(wait->m_frame + 1.0));
            } else if (const auto* wait2 = dynamic_cast<const swf::CActionWaitForFrame2*>(action)) {
                skip = wait2->m_skipCount;
                loaded = FrameLoaded(frame, Pop());
            } else {
                return Stop(Abort::Unknown), Outcome::Abort;
            }
            if (!loaded)
                next = std::min(index + 1 + static_cast<size_t>(skip), frame.actions->size());
            break;
        }
        case swf::kActionSetTarget:
            if (const auto* set = dynamic_cast<const swf::CActionSetTarget*>(action)) {
                SetTarget(frame, Str(set->m_target));
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionSetTarget2:
            SetTarget(frame, Pop());
            break;
        case swf::kActionCall:
            CallFrame(frame);
            break;
        case swf::kActionGetUrl:
            if (const auto* get = dynamic_cast<const swf::CActionGetUrl*>(action)) {
                host.GetUrl(get->m_url, get->m_target, 0);
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionGetUrl2:
            if (const auto* get = dynamic_cast<const swf::CActionGetUrl2*>(action)) {
                GetUrl2(frame, get->m_method);
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionGetProperty: {
            const CScriptValue property = Pop();
            // Operands pop in reverse of push order: the property first, then the target path.
            CClip* clip = PathTarget(frame, Pop());
            const double number = ToNumber(property);
            // The number is truncated. Values outside [0, 64), and NaN, become -1, which is passed
            // on to GetProperty.
            const int which = number >= 0 && number < kPropertyNumbers ? static_cast<int>(number) : -1;
            Push(clip != nullptr ? GetProperty(*clip, which) : CScriptValue());
            break;
        }
        case swf::kActionSetProperty: {
            const CScriptValue value = Pop();
            const CScriptValue property = Pop();
            CClip* clip = PathTarget(frame, Pop());
            const double number = ToNumber(property);
            // SetProperty with an out-of-range property number, or with a path that names no clip,
            // does nothing. Its three operands are still consumed.
            if (clip != nullptr && number >= 0 && number < kPropertyNumbers)
                SetProperty(*clip, static_cast<int>(number), value);
            break;
        }
        case swf::kActionCloneSprite: {
            const double depth = ToNumber(Pop());
            const CScriptString name = ToString(Pop());
            CClip* clip = PathTarget(frame, Pop());
            if (clip != nullptr) Duplicate(*clip, name.View(), depth);
            break;
        }
        case swf::kActionRemoveSprite: {
            CClip* clip = PathTarget(frame, Pop());
            if (clip != nullptr) Remove(*clip);
            break;
        }
        case swf::kActionStartDrag:
            StartDrag(frame);
            break;
        case swf::kActionEndDrag:
            host.StopDrag();
            break;
        case swf::kActionTrace: {
            const CScriptValue value = Pop();
            // An undefined value is traced as the literal text "undefined" instead of going
            // through ToString.
            host.Trace(value.IsUndefined() ? std::string("undefined")
                                           : std::string(ToString(value).View()));
            break;
        }
        case swf::kActionGetTime:
            Push(CScriptValue::Number(std::floor(host.Milliseconds())));
            break;
        case swf::kActionRandomNumber: {
            const double limit = std::floor(ToNumber(Pop()));
            Push(CScriptValue::Number(
                limit >= 1 && limit < 4294967296.0 ? std::floor(NextRandom() * limit) : 0));
            break;
        }

        // Values.
        case swf::kActionPush:
            if (const auto* push = dynamic_cast<const swf::CActionPush*>(action)) {
                PushAction(frame, *push);
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionPop:
            Pop();
            break;
        case swf::kActionPushDuplicate: {
            // On an empty frame stack, Pop yields undefined, which is then pushed twice.
            CScriptValue top = Pop();
            Push(top);
            Push(std::move(top));
            break;
        }
        case swf::kActionStackSwap: {
            CScriptValue a = Pop();
            CScriptValue b = Pop();
            Push(std::move(a));
            Push(std::move(b));
            break;
        }
        case swf::kActionStoreRegister:
            if (const auto* store = dynamic_cast<const swf::CActionStoreRegister*>(action)) {
                CScriptValue top = Pop();
                // With an out-of-range register number, the value stays on the stack but is not
                // stored.
                if (store->m_register < frame.registers.size())
                    frame.registers[store->m_register] = top;
                Push(std::move(top));
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionConstantPool:
            if (const auto* pool = dynamic_cast<const swf::CActionConstantPool*>(action)) {
                // The pool pointer refers into the action record and is valid as long as
                // frame.actions keeps the list alive. A later ConstantPool replaces it.
                frame.pool = &pool->m_constants;
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionAdd:
        case swf::kActionSubtract:
        case swf::kActionMultiply:
        case swf::kActionDivide:
        case swf::kActionModulo:
        case swf::kActionAdd2:
        case swf::kActionIncrement:
        case swf::kActionDecrement:
        case swf::kActionToInteger:
        case swf::kActionToNumber:
            Arithmetic(action->m_code);
            break;
        case swf::kActionToString: {
            const CScriptValue value = Pop();
            Push(CScriptValue::String(ToString(value)));
            break;
        }
        case swf::kActionEquals:
        case swf::kActionLess:
        case swf::kActionEquals2:
        case swf::kActionLess2:
        case swf::kActionGreater:
        case swf::kActionStrictEquals:
            Compare(action->m_code);
            break;
        case swf::kActionAnd:
        case swf::kActionOr:
        case swf::kActionNot:
            Logic(action->m_code);
            break;
        case swf::kActionStringEquals:
        case swf::kActionStringLess:
        case swf::kActionStringGreater:
        case swf::kActionStringLength:
        case swf::kActionMBStringLength:
        case swf::kActionStringExtract:
        case swf::kActionMBStringExtract:
        case swf::kActionStringAdd:
        case swf::kActionCharToAscii:
        case swf::kActionMBCharToAscii:
        case swf::kActionAsciiToChar:
        case swf::kActionMBAsciiToChar:
            StringAction(action->m_code);
            break;
        case swf::kActionBitAnd:
        case swf::kActionBitOr:
        case swf::kActionBitXor:
        case swf::kActionBitLShift:
        case swf::kActionBitRShift:
        case swf::kActionBitURShift:
            BitAction(action->m_code);
            break;

        // Variables.
        case swf::kActionGetVariable: {
            const CScriptString name = ToString(Pop());
            Push(GetVariable(frame, name.View()));
            break;
        }
        case swf::kActionSetVariable: {
            const CScriptValue value = Pop();
            const CScriptString name = ToString(Pop());
            SetVariable(frame, name.View(), value);
            break;
        }
        case swf::kActionDefineLocal: {
            const CScriptValue value = Pop();
            const CScriptString name = ToString(Pop());
            DefineLocal(frame, name.View(), value, false);
            break;
        }
        case swf::kActionDefineLocal2: {
            const CScriptString name = ToString(Pop());
            DefineLocal(frame, name.View(), {}, true);
            break;
        }
        case swf::kActionDelete: {
            const CScriptString name = ToString(Pop());
            const CScriptValue object = Pop();
            CScriptObject* owner = ObjectOf(object);
            // Deleting a member of a value that is not an object pushes false.
            Push(Truth(owner != nullptr && owner->Erase(name.View())));
            break;
        }
        case swf::kActionDelete2: {
            const CScriptString name = ToString(Pop());
            Push(Truth(DeleteVariable(frame, name.View())));
            break;
        }
        case swf::kActionTargetPath: {
            const CScriptValue value = Pop();
            CClip* clip = ClipOf(value);
            // Pushes the value's string form only when it names a clip. Any other value gives
            // undefined.
            Push(clip != nullptr ? CScriptValue::String(ToString(value)) : CScriptValue());
            break;
        }

        // Objects and functions.
        case swf::kActionInitArray: {
            // Elements come in pop order, so the value that was on top becomes element 0.
            std::vector<CScriptValue> values = PopArgs();
            CScriptObject* array = NewArray();
            for (auto& value : values) array->PushElement(value);
            Push(CScriptValue::Object(array));
            break;
        }
        case swf::kActionInitObject: {
            const double wanted = ToNumber(Pop());
            CScriptObject* object = NewObject();
            const size_t base = frames_.back()->stackBase;
            // Each property takes two stack slots, its value above its name. The count is clamped
            // to the whole pairs above the frame's base, as PopArgs does for single values.
            const size_t pairs = (stack_.size() - std::min(stack_.size(), base)) / 2;
            const size_t count =
                wanted > 0
                    ? (wanted >= static_cast<double>(pairs) ? pairs : static_cast<size_t>(wanted))
                    : 0;
            ChargeItems(count);
            for (size_t i = 0; i < count; ++i) {
                const CScriptValue value = Pop();
                const CScriptString name = ToString(Pop());
                object->Set(name.View(), value);
            }
            Push(CScriptValue::Object(object));
            break;
        }
        case swf::kActionGetMember: {
            const CScriptString name = ToString(Pop());
            const CScriptValue object = Pop();
            Push(GetMember(object, name.View()));
            break;
        }
        case swf::kActionSetMember: {
            const CScriptValue value = Pop();
            const CScriptString name = ToString(Pop());
            const CScriptValue object = Pop();
            SetMember(object, name.View(), value);
            break;
        }
        case swf::kActionEnumerate: {
            const CScriptString name = ToString(Pop());
            Enumerate(GetVariable(frame, name.View()));
            break;
        }
        case swf::kActionEnumerate2:
            Enumerate(Pop());
            break;
        case swf::kActionTypeOf: {
            const CScriptValue value = Pop();
            Push(Str(TypeName(value)));
            break;
        }
        case swf::kActionInstanceOf: {
            const CScriptValue constructor = Pop();
            const CScriptValue object = Pop();
            bool is = false;
            CScriptObject* instance = ObjectOf(object);
            const CScriptValue proto = GetMember(constructor, "prototype");
            if (instance != nullptr && proto.IsObject()) {
                CScriptObject* at = instance->proto;
                // The walk starts at the instance's prototype, not the instance itself, and stops
                // after kProtoDepth links, so a cyclic chain cannot loop forever.
                for (int depth = 0; at != nullptr && depth < ScriptLimits::kProtoDepth && !is;
                     ++depth) {
                    is = at == proto.AsObject();
                    at = at->proto;
                }
            }
            Push(Truth(is));
            break;
        }
        case swf::kActionNewObject:
            NewAction(frame, false);
            break;
        case swf::kActionNewMethod:
            NewAction(frame, true);
            break;
        case swf::kActionCallFunction:
            CallFunctionAction(frame);
            break;
        case swf::kActionCallMethod:
            CallMethodAction(frame);
            break;
        case swf::kActionDefineFunction:
        case swf::kActionDefineFunction2: {
            const auto* plain = dynamic_cast<const swf::CActionDefineFunction*>(action);
            const auto* withRegisters = dynamic_cast<const swf::CActionDefineFunction2*>(action);
            if (plain == nullptr && withRegisters == nullptr)
                return Stop(Abort::Unknown), Outcome::Abort;
            // The function body lies inside the current records, so DefineFunction may move next
            // past it.
            DefineFunction(frame, index, plain, withRegisters, end, next);
            break;
        }
        case swf::kActionReturn:
            // The result is kept in the frame, and Returned ends this Execute at once.
            frame.result = Pop();
            return Outcome::Returned;
        case swf::kActionWith:
            if (const auto* with = dynamic_cast<const swf::CActionWith*>(action)) {
                const CScriptValue value = Pop();
                CScriptObject* object = ObjectOf(value);
                // The With body starts right after the With record and spans m_size bytes.
                const uint32_t from = offsets[index + 1];
                const uint32_t to = from + with->m_size;
                // If the value is not an object, or the body would run past end, the body still
                // runs, just without the added scope.
                if (object == nullptr || to > end) {
                    // Nothing to look in: the records run without it.
                    break;
                }
                // Nesting deeper than kWithDepth stops the whole block with Limits.
                if (frame.withs.size() >= ScriptLimits::kWithDepth)
                    return Stop(Abort::Limits), Outcome::Abort;
                frame.withs.push_back({object, from, to});
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;

        // Branches.
        case swf::kActionJump:
            if (const auto* jump = dynamic_cast<const swf::CActionJump*>(action)) {
                // Branch offsets count from the byte after the branch record. A Jump at offset 10
                // that is 5 bytes long, with offset -15, lands at 0. A target that is not a record
                // start or is outside [begin, end] gives actions.size() and ends the run.
                next = IndexAt(frame, int64_t{offsets[index + 1]} + jump->m_offset, begin, end);
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;
        case swf::kActionIf:
            if (const auto* branch = dynamic_cast<const swf::CActionIf*>(action)) {
                // The condition is always popped. The branch is taken only when it converts to
                // true, and otherwise the next record runs.
                if (ToBoolean(Pop()))
                    next =
                        IndexAt(frame, int64_t{offsets[index + 1]} + branch->m_offset, begin, end);
                break;
            }
            return Stop(Abort::Unknown), Outcome::Abort;

        default:
            // Try, Throw, Extends, ImplementsOp, CastOp and codes no action set has.
            Stop(Abort::Unknown);
            return Outcome::Abort;
    }
    return Outcome::Done;
}

}  // namespace kino::player
