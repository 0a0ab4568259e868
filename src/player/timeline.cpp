/*
 * Keeps the display lists of sprite timelines and buttons. EnterFrame applies one frame's removes,
 * control tags and placements to the live clip, so going forward replays each frame passed and
 * runs scripts only on the frame landed on. Going back, and wrapping past the last frame, uses
 * ReplayTo to work out what each depth should hold at the target, drops children whose character
 * or placement frame no longer matches, then makes or updates the rest. CreateClip, EnterFrame and
 * ShowButtonState call one another, and the depth this reaches is bounded by kMaxClipNesting and
 * by the host's AdmitClip.
 */
#include "player/timeline.h"

#include <algorithm>
#include <map>

#include "swf/controltag.h"
#include "swf/ctframelabel.h"
#include "swf/definebutton.h"
#include "swf/frame.h"
#include "swf/sprite.h"
#include "swf/swfcodes.h"

namespace kino::player {

namespace {

// What a placement leaves at a depth, before any clip is made for it.
struct PlaceState {
    // characterId and placedFrame together name one placement; GotoBack keeps a live clip only
    // when both match.
    int characterId = 0;
    int placedFrame = -1;
    QTransform matrix;
    ColorXf cxform;
    int ratio = 0;
    int clipDepth = 0;
    std::string name;
    bool matrixByScript = false;
};

// Depths are unsigned 16-bit, so stored -1 means depth 65535.
int DepthOf(int16_t depth) { return static_cast<uint16_t>(depth); }

// The fields a placement gives, onto a clip or a place state.
template <class Target>
void ApplyFields(Target& target, const swf::CPlaceObject& place) {
    // Only the fields the placement carries are set. A matrix set by a script is not overwritten
    // by the timeline.
    if (place.m_hasMatrix != 0 && !target.matrixByScript) target.matrix = ToTransform(place.m_matrix);
    if (place.m_hasCxform != 0) target.cxform = ColorXf::FromSwf(place.m_cxform);
    if (place.m_hasRatio != 0) target.ratio = static_cast<uint16_t>(place.m_ratio);
    if (place.m_hasName != 0) target.name = place.m_name.str();
    if (place.m_hasClipDepth != 0) target.clipDepth = static_cast<uint16_t>(place.m_clipDepth);
}

bool PlacesCharacter(const swf::CPlaceObject& place) {
    // A version 1 placement always carries a character; later versions only when flagged.
    return place.m_version == 1 || place.m_hasCharacter != 0;
}

// Null for a clip without frames or a frame outside its timeline.
const swf::CFrame* FrameAt(const CClip& clip, int frame) {
    const auto* frames = clip.Frames();
    if (frames == nullptr || frame < 0 || static_cast<size_t>(frame) >= frames->size()) return nullptr;
    return (*frames)[static_cast<size_t>(frame)].get();
}

// Copies the placement fields but not depth, placedFrame or character, for a move that swaps the
// character at a depth.
void CopyPlacement(CClip& to, const CClip& from) {
    to.matrix = from.matrix;
    to.cxform = from.cxform;
    to.ratio = from.ratio;
    to.clipDepth = from.clipDepth;
    to.name = from.name;
    to.matrixByScript = from.matrixByScript;
}

// A move with the same character updates the live clip, keeping its own state such as its frame.
// Any other character placement makes a new clip, taking the old one's fields on a move. A move
// with no character only modifies what is there, and anything else is ignored.
void Place(ITimelineHost& host, CClip& parent, const swf::CPlaceObject& place, int frame) {
    const int depth = DepthOf(place.m_depth);
    CClip* existing = parent.ChildAt(depth);
    if (PlacesCharacter(place)) {
        const int id = static_cast<uint16_t>(place.m_characterId);
        // Moving with a character swaps what is shown and keeps what is not given.
        if (place.m_move != 0 && existing != nullptr && existing->CharacterId() == id) {
            ApplyFields(*existing, place);
            return;
        }
        auto clip = CreateClip(host, parent, id);
        // If no clip can be made, whatever was at the depth stays.
        if (!clip) return;
        clip->depth = depth;
        clip->placedFrame = frame;
        if (place.m_move != 0 && existing != nullptr) CopyPlacement(*clip, *existing);
        ApplyFields(*clip, place);
        parent.SetChild(std::move(clip));
        return;
    }
    if (place.m_move != 0 && existing != nullptr) ApplyFields(*existing, place);
}

// The display list tags of one frame; scripts and sounds only when run.
void EnterFrame(ITimelineHost& host, CClip& clip, int frame, bool run) {
    // The frame is current even when it has no tags.
    clip.currentFrame = frame;
    const swf::CFrame* tags = FrameAt(clip, frame);
    if (tags == nullptr) return;
    // Removes come first, so a frame can empty a depth and place anew at it.
    for (const auto& remove : tags->m_removes) {
        if (!remove) continue;
        clip.RemoveChild(DepthOf(remove->m_depth));
    }
    // Control tags come before the placements in the file, so the frame's scripts are
    // queued before those of the sprites it places.
    for (const auto& tag : tags->m_controlTags)
        if (tag) host.ControlTag(clip, *tag, run);
    for (const auto& place : tags->m_places)
        if (place) Place(host, clip, *place, frame);
}

// Follows the rules of Place on plain states from frame 0 to target, without making clips or
// running control tags; the result is keyed by depth.
std::map<int, PlaceState> ReplayTo(const CClip& clip, int target) {
    std::map<int, PlaceState> states;
    for (int frame = 0; frame <= target; ++frame) {
        const swf::CFrame* tags = FrameAt(clip, frame);
        if (tags == nullptr) continue;
        for (const auto& remove : tags->m_removes)
            if (remove) states.erase(DepthOf(remove->m_depth));
        for (const auto& place : tags->m_places) {
            if (!place) continue;
            const int depth = DepthOf(place->m_depth);
            const auto found = states.find(depth);
            if (PlacesCharacter(*place)) {
                const int id = static_cast<uint16_t>(place->m_characterId);
                if (place->m_move != 0 && found != states.end() && found->second.characterId == id) {
                    ApplyFields(found->second, *place);
                    continue;
                }
                PlaceState state;
                // On a move that swaps the character the old fields carry over, and the id and
                // frame are then replaced.
                if (place->m_move != 0 && found != states.end()) state = found->second;
                state.characterId = id;
                state.placedFrame = frame;
                ApplyFields(state, *place);
                states[depth] = std::move(state);
            } else if (place->m_move != 0 && found != states.end()) {
                ApplyFields(found->second, *place);
            }
        }
    }
    return states;
}

// Runs the frame's control tags for real without touching the display list.
void RunControlTags(ITimelineHost& host, CClip& clip, int frame) {
    const swf::CFrame* tags = FrameAt(clip, frame);
    if (tags == nullptr) return;
    for (const auto& tag : tags->m_controlTags)
        if (tag) host.ControlTag(clip, *tag, true);
}

void GotoBack(ITimelineHost& host, CClip& clip, int target) {
    const std::map<int, PlaceState> states = ReplayTo(clip, target);
    std::vector<int> gone;
    for (const auto& [depth, child] : clip.Children()) {
        // Children at kFirstScriptDepth and above are left alone.
        if (depth >= CClip::kFirstScriptDepth) continue;
        const auto found = states.find(depth);
        // A child placed at frame 2 at depth 3 goes when jumping to frame 1, since no state exists
        // there yet; so does one whose depth was since given a new placement.
        if (found == states.end() || found->second.characterId != child->CharacterId() ||
            found->second.placedFrame != child->placedFrame)
            gone.push_back(depth);
    }
    // Depths are collected first and removed after, so Children() is not changed while it is
    // walked.
    for (int depth : gone) clip.RemoveChild(depth);
    // The frame is current before its control tags run, and they run before new children are made,
    // so its scripts are queued before theirs, as in EnterFrame.
    clip.currentFrame = target;
    RunControlTags(host, clip, target);
    for (const auto& [depth, state] : states) {
        CClip* existing = clip.ChildAt(depth);
        if (existing == nullptr) {
            auto made = CreateClip(host, clip, state.characterId);
            if (!made) continue;
            made->depth = depth;
            made->placedFrame = state.placedFrame;
            existing = made.get();
            clip.SetChild(std::move(made));
        }
        // A kept clip keeps its own state but takes the replayed fields, except a matrix set by a
        // script.
        if (!existing->matrixByScript) existing->matrix = state.matrix;
        existing->cxform = state.cxform;
        existing->ratio = state.ratio;
        existing->clipDepth = state.clipDepth;
        existing->name = state.name;
    }
}

// Only ASCII A to Z are folded; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

}  // namespace

std::shared_ptr<CClip> CreateClip(ITimelineHost& host, const CClip& parent, int characterId) {
    // Checked before anything is made, so a sprite placing itself stops at this depth.
    if (parent.nesting >= kMaxClipNesting) return nullptr;
    CCharacterTable& characters = host.Characters();
    const CharacterKind kind = characters.Kind(characterId);
    switch (kind) {
        case CharacterKind::Shape:
        case CharacterKind::MorphShape:
        case CharacterKind::Text:
        case CharacterKind::EditText:
        case CharacterKind::Sprite:
        case CharacterKind::Button:
            break;
        // Any kind not listed above is not placed.
        default:
            return nullptr;
    }
    auto clip = std::make_shared<CClip>(kind, characterId);
    clip->nesting = parent.nesting + 1;
    // The clip is admitted before its own children are made, so the host counts a sprite before
    // what its first frame places.
    if (!host.AdmitClip(*clip)) return nullptr;
    switch (kind) {
        case CharacterKind::Sprite:
            clip->SetFrames(&characters.As<swf::CSprite>(characterId, kind)->m_frames);
            // The first frame is entered with run true, so a new sprite's first-frame scripts and
            // sounds are queued.
            EnterFrame(host, *clip, 0, true);
            break;
        case CharacterKind::Button:
            clip->button = characters.As<swf::CDefineButton>(characterId, kind);
            ShowButtonState(host, *clip, ButtonState::Up);
            break;
        default:
            break;
    }
    return clip;
}

void ShowButtonState(ITimelineHost& host, CClip& button, ButtonState state) {
    button.buttonState = state;
    // The old state's children go first, also for a button without a definition, so each state is
    // rebuilt from scratch.
    button.RemoveAllChildren();
    if (button.button == nullptr) return;
    for (const auto& record : button.button->m_records) {
        if (!record) continue;
        // Every state other than Up and Over takes the down records.
        const bool shown = state == ButtonState::Up     ? record->m_up != 0
                           : state == ButtonState::Over ? record->m_over != 0
                                                        : record->m_down != 0;
        if (!shown) continue;
        auto child = CreateClip(host, button, static_cast<uint16_t>(record->m_characterId));
        if (!child) continue;
        child->depth = static_cast<uint16_t>(record->m_layer);
        child->matrix = ToTransform(record->m_matrix);
        // Records of other button versions keep the default colour transform.
        if (button.button->m_version == 2) child->cxform = ColorXf::FromSwf(record->m_cxform);
        button.SetChild(std::move(child));
    }
}

void AdvanceFrame(ITimelineHost& host, CClip& clip) {
    if (!clip.IsTimeline()) return;
    const int total = clip.TotalFrames();
    // A clip of zero or one frame stays where it is.
    if (total <= 1) return;
    const int next = clip.currentFrame + 1;
    if (next < total) {
        EnterFrame(host, clip, next, true);
        return;
    }
    // From the last frame, e.g. frame 2 of 3, the timeline goes back through GotoBack, so frame
    // 0's display list is rebuilt rather than its tags applied on top, and its scripts run again.
    GotoBack(host, clip, 0);
}

void GotoFrame(ITimelineHost& host, CClip& clip, int frame) {
    if (!clip.IsTimeline()) return;
    // Frame 99 of a 10-frame timeline goes to 9, and -3 goes to 0.
    const int target = std::clamp(frame, 0, clip.TotalFrames() - 1);
    // Landing on the current frame does nothing, and its scripts do not run again.
    if (target == clip.currentFrame) return;
    if (target < clip.currentFrame) {
        GotoBack(host, clip, target);
        return;
    }
    // From frame 2 to 5, frames 3 and 4 change the display list only and frame 5 runs its scripts.
    for (int at = clip.currentFrame + 1; at <= target; ++at) EnterFrame(host, clip, at, at == target);
}

// The first frame in order whose label matches wins; null frames and tags are skipped.
int FindLabel(const CClip& clip, std::string_view label) {
    const auto* frames = clip.Frames();
    if (frames == nullptr) return -1;
    for (size_t frame = 0; frame < frames->size(); ++frame) {
        const auto& tags = (*frames)[frame];
        if (!tags) continue;
        for (const auto& tag : tags->m_controlTags) {
            if (!tag || tag->m_code != swf::kTagFrameLabel) continue;
            // The cast relies on m_code identifying a frame label tag.
            if (EqualsNoCase(static_cast<const swf::CCTFrameLabel&>(*tag).m_label, label))
                return static_cast<int>(frame);
        }
    }
    return -1;
}

}  // namespace kino::player
