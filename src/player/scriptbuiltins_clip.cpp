// Methods of clips: their timeline, copies, addresses and dragging.
#include <QRectF>
#include <cmath>
#include <string>

#include "player/clip.h"
#include "player/scriptbuiltins.h"
#include "player/scriptengine.h"
#include "player/scriptobject.h"
#include "player/scriptpath.h"

namespace kino::player {

namespace {

using Args = std::span<const CScriptValue>;

// Play chooses gotoAndPlay or gotoAndStop. FrameOf resolves the argument to a timeline and a frame
// index, and that timeline may differ from this clip; if it fails, nothing happens.
template <bool Play>
CScriptValue GotoAnd(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CClip* clip = engine.ClipOf(self);
    if (clip == nullptr || args.empty()) return {};
    CClip* timeline = nullptr;
    int index = 0;
    if (engine.FrameOf(args[0], *clip, timeline, index)) engine.GotoFrame(*timeline, index, Play);
    return {};
}

template <bool Play>
CScriptValue SetPlaying(CScriptEngine& engine, const CScriptValue& self, Args) {
    if (CClip* clip = engine.ClipOf(self)) engine.Host().SetPlaying(*clip, Play);
    return {};
}

// Step is +1 or -1. The target is held at 0 or above, so prevFrame on frame 0 goes to frame 0, and
// either way the clip ends up stopped.
template <int Step>
CScriptValue StepFrame(CScriptEngine& engine, const CScriptValue& self, Args) {
    if (CClip* clip = engine.ClipOf(self))
        engine.GotoFrame(*clip, std::max(clip->currentFrame + Step, 0), false);
    return {};
}

// Serves both getBytesLoaded and getBytesTotal.
CScriptValue BytesOf(CScriptEngine& engine, const CScriptValue& self, Args) {
    if (engine.ClipOf(self) == nullptr) return {};
    // Everything has arrived: loaded and total are the same.
    return CScriptValue::Number(static_cast<double>(engine.Host().MovieBytes()));
}

CScriptValue Duplicate(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CClip* clip = engine.ClipOf(self);
    if (clip == nullptr || args.size() < 2) return {};
    const CScriptString name = engine.ToString(args[0]);
    // Depths of scripts count from the first depth that timelines leave alone.
    engine.Duplicate(*clip, name.View(),
                     std::trunc(engine.ToNumber(args[1])) + CClip::kFirstScriptDepth);
    return {};
}

CScriptValue RemoveClip(CScriptEngine& engine, const CScriptValue& self, Args) {
    if (CClip* clip = engine.ClipOf(self)) engine.Remove(*clip);
    return {};
}

CScriptValue GetUrl(CScriptEngine& engine, const CScriptValue& self, Args args) {
    if (engine.ClipOf(self) == nullptr || args.empty()) return {};
    const CScriptString url = engine.ToString(args[0]);
    // A missing target or method is undefined, then converted to a string.
    const CScriptString target = engine.ToString(ArgAt(args, 1));
    const CScriptString method = engine.ToString(ArgAt(args, 2));
    // GET is sent to the host as 1, POST as 2, and anything else, absent included, as 0.
    const int code = SameName(method.View(), "GET", 0)    ? 1
                     : SameName(method.View(), "POST", 0) ? 2
                                                          : 0;
    engine.Host().GetUrl(std::string(url.View()), std::string(target.View()), code);
    return {};
}

CScriptValue StartDrag(CScriptEngine& engine, const CScriptValue& self, Args args) {
    CClip* clip = engine.ClipOf(self);
    if (clip == nullptr) return {};
    const bool lockCenter = engine.ToBoolean(ArgAt(args, 0));
    // A constraint rectangle is used only when all four bounds follow lockCenter.
    if (args.size() >= 5) {
        const QRectF area(QPointF(engine.ToNumber(args[1]), engine.ToNumber(args[2])),
                          QPointF(engine.ToNumber(args[3]), engine.ToNumber(args[4])));
        // Normalizing accepts swapped corners: bounds (100, 0, 0, 50) constrain x to 0..100 and y
        // to 0..50.
        const QRectF normalized = area.normalized();
        engine.Host().StartDrag(*clip, lockCenter, &normalized);
    } else {
        engine.Host().StartDrag(*clip, lockCenter, nullptr);
    }
    return {};
}

CScriptValue StopDrag(CScriptEngine& engine, const CScriptValue&, Args) {
    // The receiver is not checked, so this works whatever self is.
    engine.Host().StopDrag();
    return {};
}

CScriptValue GetDepth(CScriptEngine& engine, const CScriptValue& self, Args) {
    const CClip* clip = engine.ClipOf(self);
    if (clip == nullptr) return {};
    // Undoes the offset added in Duplicate, so a copy made at depth 3 reports 3.
    return CScriptValue::Number(clip->depth - CClip::kFirstScriptDepth);
}

}  // namespace

void InstallClipMethods(CScriptEngine& engine, CScriptObject* proto) {
    engine.DefineNative(proto, "gotoAndPlay", GotoAnd<true>);
    engine.DefineNative(proto, "gotoAndStop", GotoAnd<false>);
    engine.DefineNative(proto, "play", SetPlaying<true>);
    engine.DefineNative(proto, "stop", SetPlaying<false>);
    engine.DefineNative(proto, "nextFrame", StepFrame<1>);
    engine.DefineNative(proto, "prevFrame", StepFrame<-1>);
    engine.DefineNative(proto, "getBytesLoaded", BytesOf);
    engine.DefineNative(proto, "getBytesTotal", BytesOf);
    engine.DefineNative(proto, "duplicateMovieClip", Duplicate);
    engine.DefineNative(proto, "removeMovieClip", RemoveClip);
    engine.DefineNative(proto, "getURL", GetUrl);
    engine.DefineNative(proto, "startDrag", StartDrag);
    engine.DefineNative(proto, "stopDrag", StopDrag);
    engine.DefineNative(proto, "getDepth", GetDepth);
}

}  // namespace kino::player
