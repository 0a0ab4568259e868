/*
 * Turns one scene object into a begin/end pair of compile instances joined by a tween.
 * GenerateObject measures the object and reads its begin and end pixel positions. It picks the
 * character to place: the object's own id, the link button built for it when it has a link type,
 * and then any effect sprites wrapped around that. It appends a fresh tween object to the
 * manager's tween library and appends both instances to the manager's instance library, then adds
 * trail copies when the object has a trail.
 */
#include "compiler/generate.h"

#include <memory>

#include "compiler/effects.h"
#include "compiler/links.h"

namespace kino::compiler {

namespace {

using engine::CFOInstance;
using engine::CFOState;
using model::CVFBObject;
using model::kTransitionNone;

void SetColour(CFOState& state, const std::array<int32_t, 3>& add,
               const std::array<int32_t, 3>& mul) {
    state.m_colorAddRed = add[0];
    state.m_colorAddGreen = add[1];
    state.m_colorAddBlue = add[2];
    state.m_colorMulRed = mul[0];
    state.m_colorMulGreen = mul[1];
    state.m_colorMulBlue = mul[2];
}

CFOState BeginState(const CVFBObject& o, CVFBObject::PixelPoint at) {
    CFOState state(at.x, at.y, o.m_scaleHorzB, o.m_scaleVertB, o.m_skewHorzB, o.m_skewVertB,
                   o.m_alphaB);
    SetColour(state, o.m_colorAddB, o.m_colorMulB);
    return state;
}

// A track without a transition stays at its begin value.
CFOState EndState(const CVFBObject& o, CVFBObject::PixelPoint begin, CVFBObject::PixelPoint end) {
    const bool moves = o.m_posTransition != kTransitionNone;
    const bool scales = o.m_scaleTransition != kTransitionNone;
    const bool turns = o.m_skewTransition != kTransitionNone;
    const bool fades = o.m_alphaTransition != kTransitionNone;
    const bool tints = o.m_colorTransition != kTransitionNone;
    // The end instance takes the end point only when the position track has a transition;
    // otherwise the object tweens in place.
    const CVFBObject::PixelPoint at = moves ? end : begin;
    CFOState state(at.x, at.y, scales ? o.m_scaleHorzE : o.m_scaleHorzB,
                   scales ? o.m_scaleVertE : o.m_scaleVertB,
                   turns ? o.m_skewHorzE : o.m_skewHorzB, turns ? o.m_skewVertE : o.m_skewVertB,
                   fades ? o.m_alphaE : o.m_alphaB);
    if (tints)
        SetColour(state, o.m_colorAddE, o.m_colorMulE);
    else
        SetColour(state, o.m_colorAddB, o.m_colorMulB);
    return state;
}

}  // namespace

bool GenerateObject(CVFBObject& object, engine::CFlashManager& manager, int32_t startFrame,
                    int32_t endFrame, int32_t depth, engine::CMovie& movie) {
    object.SetSize();
    object.ComputeRects();
    const CVFBObject::PixelPoint begin = object.BeginPixelPosition();
    const CVFBObject::PixelPoint end = object.EndPixelPosition();

    int32_t character = object.m_charId;
    if (object.m_linkType != 0) character = BuildLinkButton(object, manager, movie);
    character = WrapInEffectSprites(object, character, manager, movie);

    auto& instances = manager.GetInstanceLibrary();
    engine::CTweenData tween;
    // Each object gets its own new tween object, and the tween data keeps the index the library
    // returned for it.
    tween.m_tweenObject = manager.GetTweenLibrary().Append(std::make_unique<engine::CTweenObject>());
    tween.m_posStyle = object.m_posTransition;
    tween.m_scaleStyle = object.m_scaleTransition;
    tween.m_angleStyle = object.m_skewTransition;
    tween.m_colorStyle = object.m_colorTransition;
    tween.m_alphaStyle = object.m_alphaTransition;

    auto first = std::make_unique<CFOInstance>();
    first->m_charId = character;
    first->m_state = BeginState(object, begin);
    first->m_depth = depth;
    first->m_startFrame = startFrame;
    // With -1 the begin instance never schedules a removal of its own; the end instance's end
    // frame decides when the depth is cleared.
    first->m_endFrame = -1;
    first->m_tween = tween;
    // The pointer is taken before first is moved into the library, so that the end index can be
    // written into the tween once the end instance has been appended.
    CFOInstance* beginInstance = first.get();
    const int32_t beginIndex = instances.Append(std::move(first));

    // With a trail the object arrives four frames early, so that its last copy arrives
    // on the scene's last frame.
    auto last = std::make_unique<CFOInstance>();
    last->m_charId = character;
    last->m_state = EndState(object, begin, end);
    last->m_depth = depth;
    // For example, with endFrame 30 and a trail, the end instance starts at 26 and its copies
    // start at 27 to 30.
    last->m_startFrame = object.m_sfxTrail != 0 ? endFrame - 4 : endFrame;
    // The object is removed on the frame after the scene's last frame, so it is still shown on
    // that last frame.
    last->m_endFrame = endFrame + 1;
    const int32_t endIndex = instances.Append(std::move(last));
    beginInstance->m_tween.m_endInstance = endIndex;

    // This runs after the begin instance's end index is set, because AddTrailCopies copies that
    // tween into each begin copy and then points it at the copy's own end.
    if (object.m_sfxTrail != 0) AddTrailCopies(instances, beginIndex, endIndex);
    // Every path through this function returns true.
    return true;
}

}  // namespace kino::compiler
