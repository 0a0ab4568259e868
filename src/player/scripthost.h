#pragma once

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/clip.h"
#include "swf/action.h"

namespace kino::player {

// What scripts may do to the player beyond the clips they hold: move timelines (a jump
// queues the scripts of the frame it lands on), reach the outside world, and measure.
class IScriptHost {
public:
    virtual ~IScriptHost() = default;

    virtual CClip& Root() = 0;
    // Jumps to a frame (from 0) of a timeline clip; play decides whether it goes on.
    virtual void GotoFrame(CClip& clip, int frame, bool play) = 0;
    // A frame label of the clip's timeline, or -1.
    virtual int FindLabel(const CClip& clip, const std::string& label) = 0;
    virtual void SetPlaying(CClip& clip, bool playing) = 0;
    // Frames of the clip's timeline that have arrived: all of them, once loaded.
    virtual int FramesLoaded(const CClip& clip) = 0;

    // GetURL and GetURL2: method 0 none, 1 GET, 2 POST.
    virtual void GetUrl(const std::string& url, const std::string& target, int method) = 0;
    virtual void StopSounds() = 0;
    virtual void ToggleQuality() = 0;
    virtual void Trace(const std::string& message) = 0;
    // Milliseconds since the movie was loaded.
    virtual double Milliseconds() = 0;
    // The mouse in the clip's coordinates (pixels).
    virtual QPointF MouseIn(const CClip& clip) = 0;
    // The clip's extent in its parent's coordinates (pixels).
    virtual QRectF BoundsInParent(const CClip& clip) = 0;

    // duplicateMovieClip: a copy of a sprite clip beside it, at a depth of its parent.
    virtual std::shared_ptr<CClip> DuplicateClip(CClip& original, const std::string& name, int depth) = 0;
    // removeMovieClip: only clips that scripts made leave.
    virtual void RemoveClip(CClip& clip) = 0;
    virtual void StartDrag(CClip& clip, bool lockCenter, const QRectF* constraint) = 0;
    virtual void StopDrag() = 0;
    // The clip the dragged one was last dropped on, or null.
    virtual CClip* DropTarget() = 0;

    // The SWF version of the movie: scripts of SWF 4 files convert and compare values
    // the older way.
    virtual int SwfVersion() { return 5; }
    // The size of the movie's file in bytes, all of it loaded; 0 when not known.
    virtual int64_t MovieBytes() { return 0; }
};

// One block of actions as the interpreter runs it: the actions and, for blocks read for
// playing, the byte offset of each action in the block and of its end.
struct ActionBlock {
    const swf::ActionList* actions = nullptr;
    const std::vector<uint32_t>* offsets = nullptr;
};

// Runs action blocks against clips. Implemented by the interpreter.
class IScriptRunner {
public:
    virtual ~IScriptRunner() = default;
    // Runs a block with target as its timeline; the block ends within a fixed budget.
    virtual void Run(IScriptHost& host, CClip& target, const ActionBlock& block) = 0;
    // The player starts running the scripts of one turn (a tick, a mouse event): the
    // blocks of a turn share a budget as well.
    virtual void StartTurn() {}
    // Blocks that ended at an action the runner does not know, and blocks cut by its
    // limits, since it was made.
    virtual int64_t BlocksEndedByUnknownAction() const { return 0; }
    virtual int64_t BlocksCut() const { return 0; }
    // What an edit text field bound to the variable path shows: the variable's value as
    // text, read as the scripts of clip read it; nothing while it has none.
    virtual std::optional<std::string> VariableText(IScriptHost& /*host*/, CClip& /*clip*/,
                                                    const std::string& /*path*/) {
        return std::nullopt;
    }
};

}  // namespace kino::player
