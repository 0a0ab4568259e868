#pragma once

#include <memory>
#include <string_view>

#include "player/clip.h"

namespace kino::swf {
class CControlTag;
}

namespace kino::player {

// What entering a frame asks of the player around the display list.
class ITimelineHost {
public:
    virtual ~ITimelineHost() = default;
    virtual CCharacterTable& Characters() = 0;
    // A control tag of a frame the clip enters. run is false for the frames a jump passes
    // over: their scripts and event sounds are left out, their other effects are not.
    virtual void ControlTag(CClip& clip, const swf::CControlTag& tag, bool run) = 0;
    // Whether one more clip may exist; if so, the host counts it from now on.
    virtual bool AdmitClip(CClip& clip) = 0;
};

// Clips nest at most this deep: a sprite that places itself, directly or through others,
// would otherwise nest without end, one level per frame or all at once.
inline constexpr int kMaxClipNesting = 64;

// A clip for a character placed inside parent: a sprite enters its first frame, a button
// shows its up state. Null for an id that names nothing that can be placed, past the
// deepest nesting, or when the host admits no more clips.
std::shared_ptr<CClip> CreateClip(ITimelineHost& host, const CClip& parent, int characterId);

// One frame on: the next frame, or back to the first after the last. A timeline of one
// frame stays where it is.
void AdvanceFrame(ITimelineHost& host, CClip& clip);

// To a frame (from 0; held within the timeline). Frames passed over change the display
// list only; the frame landed on runs its scripts and sounds. A jump back rebuilds the
// display list from the first frame, keeping every clip whose placement still holds.
void GotoFrame(ITimelineHost& host, CClip& clip, int frame);

// The frame carrying label (compared without regard to case), or -1.
int FindLabel(const CClip& clip, std::string_view label);

// Shows the children of a button's state, the up, over or down records.
void ShowButtonState(ITimelineHost& host, CClip& button, ButtonState state);

}  // namespace kino::player
