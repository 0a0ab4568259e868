/*
 * Lets tests write action lists compactly and run them through a real CActionInterpreter against
 * CFakeHost, an IScriptHost with a display list of its own. The value helpers build Push values,
 * Script chains records into an ActionList, and CFakeHost::Run hands that list and the clip to run
 * on to the interpreter after StartTurn. The host owns every timeline's frames and every script it
 * has run, answers the interpreter from public fields tests set, and records traces, jumps, URLs,
 * drags and counts for tests to check. Script::Take moves the records out, so a Script runs once.
 */
#pragma once

// Scripts for the interpreter's tests: action lists written compactly, and a host with
// a display list of its own that records what scripts ask of the player.

#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/clip.h"
#include "player/interpreter.h"
#include "player/scripthost.h"
#include "player/timeline.h"
#include "swf/action.h"
#include "swf/actionconstantpool.h"
#include "swf/actiondefinefunction.h"
#include "swf/actionstoreregister.h"
#include "swf/actionwith.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/frame.h"
#include "swf/objectactions.h"
#include "swf/swfstream.h"

namespace kino::player::test {

// Values of a Push record.
inline swf::SwfPushValue Str(std::string s) {
    swf::SwfPushValue v;
    v.type = swf::kPushString;
    v.string = std::move(s);
    return v;
}
inline swf::SwfPushValue Num(double n) {
    swf::SwfPushValue v;
    v.type = swf::kPushDouble;
    v.number = n;
    return v;
}
inline swf::SwfPushValue Int(int32_t n) {
    swf::SwfPushValue v;
    v.type = swf::kPushInteger;
    v.integer = n;
    return v;
}
inline swf::SwfPushValue Bool(bool b) {
    swf::SwfPushValue v;
    v.type = swf::kPushBoolean;
    // Booleans share the integer field, as 1 or 0.
    v.integer = b ? 1 : 0;
    return v;
}
inline swf::SwfPushValue Null() {
    swf::SwfPushValue v;
    v.type = swf::kPushNull;
    return v;
}
inline swf::SwfPushValue Undef() {
    swf::SwfPushValue v;
    v.type = swf::kPushUndefined;
    return v;
}
inline swf::SwfPushValue Reg(int32_t r) {
    swf::SwfPushValue v;
    v.type = swf::kPushRegister;
    v.integer = r;
    return v;
}
inline swf::SwfPushValue Const(int32_t i) {
    swf::SwfPushValue v;
    // Indexes below 256 use the one-byte constant form, so Const(255) is kPushConstant8 and
    // Const(256) is kPushConstant16.
    v.type = i < 256 ? swf::kPushConstant8 : swf::kPushConstant16;
    v.integer = i;
    return v;
}

// An action list built a record at a time.
class Script {
public:
    Script() = default;
    Script(Script&&) = default;
    Script& operator=(Script&&) = default;

    Script& Push(std::vector<swf::SwfPushValue> values) {
        auto push = std::make_unique<swf::CActionPush>();
        push->m_values = std::move(values);
        return Add(std::move(push));
    }
    // An action without payload, of any action set.
    Script& Op(uint8_t code) {
        auto action = swf::CreateAction(code);
        // Codes the first factory does not know are tried with the later one; a code neither knows
        // fails the test but only leaves that record out, so the script still builds.
        if (!action) action = swf::CreateLaterCodeOnlyAction(code);
        EXPECT_NE(action, nullptr) << "code " << int(code);
        return action ? Add(std::move(action)) : *this;
    }
    Script& Add(std::unique_ptr<swf::CAction> action) {
        list_.push_back(std::move(action));
        return *this;
    }
    // GetVariable and SetVariable of a name (a path).
    Script& Get(std::string name) {
        return Push({Str(std::move(name))}).Op(swf::kActionGetVariable);
    }
    Script& Set(std::string name, std::vector<swf::SwfPushValue> value) {
        // The name is pushed first so it lies under the value when SetVariable pops them.
        return Push({Str(std::move(name))}).Push(std::move(value)).Op(swf::kActionSetVariable);
    }
    // The arguments of a call as the callee pops them: the last first, then the count.
    Script& Args(std::vector<swf::SwfPushValue> args) {
        // For args {a, b, c} this pushes c, b, a, 3: the count is on top and a is popped right
        // after it.
        std::reverse(args.begin(), args.end());
        args.push_back(Int(static_cast<int32_t>(args.size())));
        return Push(std::move(args));
    }
    // name(args) through CallFunction.
    Script& Call(std::string name, std::vector<swf::SwfPushValue> args = {}) {
        return Args(std::move(args)).Push({Str(std::move(name))}).Op(swf::kActionCallFunction);
    }
    // Pushes a value and traces it.
    Script& Trace(std::vector<swf::SwfPushValue> values) {
        return Push(std::move(values)).Op(swf::kActionTrace);
    }
    Script& Append(Script other) {
        for (auto& action : other.list_) list_.push_back(std::move(action));
        return *this;
    }
    // Bytes the records take when written.
    int16_t Bytes() const {
        swf::CSwfStream out;
        // Each record is written to a throwaway stream only to measure its size.
        for (const auto& action : list_) action->CreateWriter()->Write(out);
        return static_cast<int16_t>(out.TotalSize());
    }
    swf::ActionList Take() { return std::move(list_); }

private:
    swf::ActionList list_;
};

inline std::unique_ptr<swf::CActionDefineFunction> Function(std::string name,
                                                            std::vector<std::string> params,
                                                            const Script& body) {
    // Only the define record is made: m_codeSize tells the interpreter how many bytes of the
    // following records form the body, so the caller must put body's records right after it in the
    // same list, as Append can.
    auto define = std::make_unique<swf::CActionDefineFunction>();
    define->m_name = std::move(name);
    define->m_params = std::move(params);
    define->m_codeSize = static_cast<uint16_t>(body.Bytes());
    return define;
}

// A host with its own display list: the main timeline and named sprites of any number
// of frames, every jump done at once, and a record of what reaches the outside world.
class CFakeHost : public IScriptHost {
public:
    explicit CFakeHost(int version = 5, int rootFrames = 1) : version_(version) {
        // The root's frames come from MakeTimeline like any sprite's, so Label and FrameScript
        // work on it too.
        root_ = MakeTimeline(rootFrames);
        root_->MarkRoot();
    }

    // A sprite of frames frames placed under parent with an instance name.
    CClip& AddSprite(CClip& parent, std::string name, int depth, int frames = 1) {
        auto clip = MakeTimeline(frames);
        clip->name = std::move(name);
        clip->depth = depth;
        // The reference points into the clip that parent now shares, so it stays usable while
        // parent keeps that child.
        CClip& placed = *clip;
        parent.SetChild(std::move(clip));
        return placed;
    }
    // Labels a frame (from 0) of a clip made here.
    void Label(CClip& clip, int frame, std::string label) {
        // FramesOf uses map::at, so a clip not made by this host throws std::out_of_range; frame
        // must be below the clip's frame count.
        FramesOf(clip)[static_cast<size_t>(frame)]->m_controlTags.push_back(
            std::make_unique<swf::CCTFrameLabel>(std::move(label)));
    }
    // A frame script of a clip made here, for Call.
    void FrameScript(CClip& clip, int frame, swf::ActionList actions) {
        FramesOf(clip)[static_cast<size_t>(frame)]->m_controlTags.push_back(
            std::make_unique<swf::CCTDoAction>(std::move(actions)));
    }

    // Runs a script on clip (the main timeline when null).
    void Run(swf::ActionList actions, CClip* clip = nullptr,
             const std::vector<uint32_t>* offsets = nullptr) {
        // The interpreter gets only a pointer to the list, so the host keeps every list it has run
        // for its whole lifetime.
        scripts_.push_back(std::make_unique<swf::ActionList>(std::move(actions)));
        interpreter.StartTurn();
        interpreter.Run(*this, clip != nullptr ? *clip : *root_, {scripts_.back().get(), offsets});
    }
    // Takes the records, leaving script empty.
    void Run(Script& script, CClip* clip = nullptr) { Run(script.Take(), clip); }

    // What one script traced, joined by "|".
    std::string Traced() const {
        std::string joined;
        // Nothing here clears traces, so the result holds every trace since the host was made,
        // e.g. "a|b" after two traces and an empty string with none.
        for (size_t i = 0; i < traces.size(); ++i) joined += (i > 0 ? "|" : "") + traces[i];
        return joined;
    }

    CClip& RootClip() { return *root_; }

    struct Url {
        std::string url, target;
        int method;
    };
    struct Jump {
        const CClip* clip;
        int frame;
        bool play;
    };
    CActionInterpreter interpreter;
    std::vector<std::string> traces;
    std::vector<Url> urls;
    std::vector<Jump> jumps;
    int stoppedSounds = 0;
    int toggledQuality = 0;
    // Values handed back to the interpreter as they stand: mouse for every clip's mouse position
    // and bounds for every clip's box, so each clip measures 50 by 20 until a test changes it.
    double milliseconds = 0;
    QPointF mouse;
    QRectF bounds{0, 0, 50, 20};
    const CClip* dragged = nullptr;
    bool dragLocked = false;
    QRectF dragArea;
    int64_t movieBytes = 0;

    // IScriptHost
    CClip& Root() override { return *root_; }
    void GotoFrame(CClip& clip, int frame, bool play) override {
        // Jumps happen at once and are clamped to the clip's frames: frame 5 on a two-frame clip
        // lands on 1, and the recorded Jump holds that clamped frame.
        clip.currentFrame = std::clamp(frame, 0, clip.TotalFrames() - 1);
        clip.playing = play;
        jumps.push_back({&clip, clip.currentFrame, play});
    }
    int FindLabel(const CClip& clip, const std::string& label) override {
        return player::FindLabel(clip, label);
    }
    void SetPlaying(CClip& clip, bool playing) override { clip.playing = playing; }
    // Every frame counts as loaded.
    int FramesLoaded(const CClip& clip) override { return clip.TotalFrames(); }
    void GetUrl(const std::string& url, const std::string& target, int method) override {
        urls.push_back({url, target, method});
    }
    void StopSounds() override { ++stoppedSounds; }
    void ToggleQuality() override { ++toggledQuality; }
    void Trace(const std::string& message) override { traces.push_back(message); }
    double Milliseconds() override { return milliseconds; }
    QPointF MouseIn(const CClip&) override { return mouse; }
    QRectF BoundsInParent(const CClip&) override { return bounds; }
    std::shared_ptr<CClip> DuplicateClip(CClip& original, const std::string& name,
                                         int depth) override {
        CClip* parent = original.Parent();
        if (parent == nullptr) return nullptr;
        // The copy gets fresh, empty frames of the same count and only the original's matrix
        // besides the new name and depth; the root, having no parent, is never copied.
        auto copy = MakeTimeline(original.TotalFrames());
        copy->name = name;
        copy->depth = depth;
        copy->matrix = original.matrix;
        parent->SetChild(copy);
        return copy;
    }
    void RemoveClip(CClip& clip) override {
        // Only clips at depth kFirstScriptDepth or above are removed; others and the root are left
        // alone.
        if (clip.Parent() != nullptr && clip.depth >= CClip::kFirstScriptDepth)
            clip.Parent()->RemoveChild(clip.depth);
    }
    void StartDrag(CClip& clip, bool lockCenter, const QRectF* constraint) override {
        dragged = &clip;
        dragLocked = lockCenter;
        // Without a constraint the area becomes a null QRectF, which tests check with isNull.
        dragArea = constraint != nullptr ? *constraint : QRectF();
    }
    void StopDrag() override { dragged = nullptr; }
    // No clip is ever under a drag, so _droptarget reads empty.
    CClip* DropTarget() override { return nullptr; }
    int SwfVersion() override { return version_; }
    int64_t MovieBytes() override { return movieBytes; }

private:
    using Frames = std::vector<std::unique_ptr<swf::CFrame>>;
    // Each frame list is owned by timelines_ through a unique_ptr, so the raw pointer the clip and
    // frames_ hold stays valid as timelines_ grows.
    std::shared_ptr<CClip> MakeTimeline(int frames) {
        auto list = std::make_unique<Frames>();
        for (int i = 0; i < frames; ++i) list->push_back(std::make_unique<swf::CFrame>());
        auto clip = std::make_shared<CClip>(CharacterKind::Sprite, 0);
        clip->SetFrames(list.get());
        clip->currentFrame = 0;
        frames_[clip.get()] = list.get();
        timelines_.push_back(std::move(list));
        return clip;
    }
    Frames& FramesOf(CClip& clip) { return *frames_.at(&clip); }

    int version_;
    std::vector<std::unique_ptr<Frames>> timelines_;
    // Keyed by clip address and never erased, so it only grows with each timeline made.
    std::map<const CClip*, Frames*> frames_;
    std::vector<std::unique_ptr<swf::ActionList>> scripts_;
    std::shared_ptr<CClip> root_;
};

}  // namespace kino::player::test
