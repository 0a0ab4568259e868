// Timeline actions: targets, jumps, frame scripts called by name, clips made and
// removed by scripts, dragging and addresses.
#include <QRectF>
#include <cmath>
#include <string>

#include "player/clip.h"
#include "player/scriptengine.h"
#include "player/scriptnumber.h"
#include "swf/ctdoaction.h"
#include "swf/frame.h"
#include "swf/swfcodes.h"

namespace kino::player {

namespace {

// Depths a script may give a clip it makes, from the first script depth on.
constexpr double kMaxScriptDepth = CClip::kFirstScriptDepth + 1048576.0;
// What building a clip's display list costs against the budget: duplicates made in a
// loop are few per frame.
constexpr size_t kDuplicateSteps = 100;

}  // namespace

void CScriptEngine::GotoFrame(CClip& clip, int index, bool play) {
    if (!clip.IsTimeline()) return;
    host_->GotoFrame(clip, index, play);
}

bool CScriptEngine::FrameOf(const CScriptValue& frame, CClip& from, CClip*& clip, int& index) {
    clip = &from;
    double number = 0;
    if (frame.IsString()) {
        std::string_view text = frame.AsString().View();
        const size_t colon = text.rfind(':');
        if (colon != std::string_view::npos) {
            clip = ResolveTarget(text.substr(0, colon), &from);
            if (clip == nullptr) return false;
            text = text.substr(colon + 1);
        }
        number = ParseNumber(text, 5);
        if (std::isnan(number)) {
            index = host_->FindLabel(*clip, std::string(text));
            return index >= 0;
        }
    } else {
        number = ToNumber(frame);
        if (std::isnan(number)) return false;
    }
    // Frames count from 1 here.
    const double at = std::trunc(number) - 1;
    index = at < 0 ? 0 : at > 65535 ? 65535 : static_cast<int>(at);
    return true;
}

void CScriptEngine::SetTarget(ScriptFrame& frame, const CScriptValue& target) {
    CClip* clip = ClipOf(target);
    if (clip == nullptr) {
        const CScriptString path = ToString(target);
        if (path.Empty()) {
            frame.target = frame.base;
            frame.targetLost = false;
            return;
        }
        // Paths start from the block's own clip.
        clip = ResolveTarget(path.View(), Live(frame.base));
    }
    frame.targetLost = clip == nullptr;
    if (clip != nullptr) frame.target = clip->weak_from_this();
}

void CScriptEngine::GotoFrame2(ScriptFrame& frame, const swf::CActionGoToFrame2& action) {
    const CScriptValue value = Pop();
    CClip* target = Target(frame);
    if (target == nullptr) return;
    CClip* clip = nullptr;
    int index = 0;
    if (!FrameOf(value, *target, clip, index)) return;
    // The scene bias moves numbered frames only.
    if ((action.m_play & 0x02) != 0 && !value.IsString()) index += action.m_sceneBias;
    GotoFrame(*clip, index, (action.m_play & 0x01) != 0);
}

bool CScriptEngine::FrameLoaded(ScriptFrame& frame, const CScriptValue& frame1) {
    CClip* target = Target(frame);
    if (target == nullptr) return true;
    CClip* clip = nullptr;
    int index = 0;
    if (!FrameOf(frame1, *target, clip, index)) return true;
    // Everything has arrived; a frame past the last never will.
    return index < host_->FramesLoaded(*clip) && index < clip->TotalFrames();
}

void CScriptEngine::CallFrame(ScriptFrame& frame) {
    const CScriptValue value = Pop();
    CClip* from = VarTarget(frame);
    CClip* clip = nullptr;
    int index = 0;
    if (from == nullptr || !FrameOf(value, *from, clip, index)) return;
    const auto* frames = clip->Frames();
    if (frames == nullptr || static_cast<size_t>(index) >= frames->size()) return;
    const swf::CFrame* tags = (*frames)[static_cast<size_t>(index)].get();
    if (tags == nullptr) return;
    const std::weak_ptr<CClip> called_clip = clip->weak_from_this();
    for (const auto& tag : tags->m_controlTags) {
        if (!tag || tag->m_code != swf::kTagDoAction) continue;
        if (frames_.size() >= static_cast<size_t>(ScriptLimits::kCallDepth)) {
            Stop(Abort::Limits);
            return;
        }
        const auto& script = static_cast<const swf::CCTDoAction&>(*tag);
        if (script.m_actions.empty()) continue;
        auto called = std::make_unique<ScriptFrame>();
        called->actions = &script.m_actions;
        called->offsets = OffsetsOf({&script.m_actions, nullptr});
        called->registers.resize(4);
        called->base = called_clip;
        called->target = called->base;
        called->stackBase = stack_.size();
        ScriptFrame& running = *called;
        frames_.push_back(std::move(called));
        Execute(running, 0, running.offsets->back());
        if (stack_.size() > running.stackBase) stack_.resize(running.stackBase);
        frames_.pop_back();
        if (abort_ != Abort::None) return;
        // The called script may have taken the clip away.
        if (Live(called_clip) == nullptr) return;
    }
}

void CScriptEngine::GetUrl2(ScriptFrame& /*frame*/, uint8_t flags) {
    const CScriptString target = ToString(Pop());
    const CScriptString url = ToString(Pop());
    // Bits 0-1: the method; 0x40 loads into a clip, 0x80 loads variables. All of them
    // go to the host, which sees the target.
    host_->GetUrl(std::string(url.View()), std::string(target.View()), flags & 0x03);
}

void CScriptEngine::StartDrag(ScriptFrame& frame) {
    CClip* clip = PathTarget(frame, Pop());
    const bool lockCenter = ToBoolean(Pop());
    const bool constrained = ToBoolean(Pop());
    QRectF area;
    if (constrained) {
        const double y2 = ToNumber(Pop());
        const double x2 = ToNumber(Pop());
        const double y1 = ToNumber(Pop());
        const double x1 = ToNumber(Pop());
        area = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    }
    if (clip != nullptr) host_->StartDrag(*clip, lockCenter, constrained ? &area : nullptr);
}

void CScriptEngine::Duplicate(CClip& original, std::string_view name, double depth) {
    ChargeItems(kDuplicateSteps);
    if (!std::isfinite(depth) || depth < 0 || depth > kMaxScriptDepth) return;
    if (abort_ != Abort::None) return;
    host_->DuplicateClip(original, std::string(name), static_cast<int>(depth));
}

void CScriptEngine::Remove(CClip& clip) { host_->RemoveClip(clip); }

}  // namespace kino::player
