#include "compiler/effects.h"

#include <memory>
#include <utility>
#include <vector>

#include "compiler/transforms.h"
#include "compiler/transition.h"
#include "swf/frame.h"
#include "swf/numeric.h"
#include "swf/placeobject.h"
#include "swf/sprite.h"

namespace kino::compiler {

namespace {

using Frames = std::vector<std::unique_ptr<swf::CFrame>>;

// Star burst and blur both run twelve moving frames with four copies.
constexpr int kMovingFrames = 12;
constexpr int kCopies = 4;
// One twelfth as the single-precision constant the star burst steps by.
constexpr float kTwelfth = 0.083333336f;

// A matrix with the presence flags of the terms its placement writes.
swf::CMatrix WithTerms(swf::CMatrix m, bool scale, bool rotate) {
    m.m_hasScale = scale ? 1 : 0;
    m.m_hasRotate = rotate ? 1 : 0;
    return m;
}

// The unmoved copy: scale 1 about the origin, written without scale or rotate terms.
swf::CMatrix Identity() {
    return BuildMatrix(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, true, 0.0f, 0.0f);
}

// The centre of the wrapped character, about which copies turn and swell.
float HalfOf(int32_t size) { return static_cast<float>(size / 2); }

swf::CFrame& AddFrame(Frames& frames) {
    frames.push_back(std::make_unique<swf::CFrame>());
    return *frames.back();
}

swf::CPlaceObject& PlaceNew(swf::CFrame& frame, int32_t depth, int32_t character,
                            const swf::CMatrix& matrix) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_hasCharacter = 1;
    place->m_characterId = static_cast<int16_t>(character);
    place->m_depth = static_cast<int16_t>(depth);
    place->m_hasMatrix = 1;
    place->m_matrix = matrix;
    frame.m_places.push_back(std::move(place));
    return *frame.m_places.back();
}

void PlaceMove(swf::CFrame& frame, int32_t depth, const swf::CMatrix& matrix,
               const swf::CColorTransform& cxform) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_move = 1;
    place->m_depth = static_cast<int16_t>(depth);
    place->m_hasMatrix = 1;
    place->m_matrix = matrix;
    place->m_hasCxform = 1;
    place->m_cxform = cxform;
    frame.m_places.push_back(std::move(place));
}

// The copies fade from 50 % to about 4 % over the twelve moving frames.
int32_t FadingOpacity(int step) {
    return swf::TruncToInt32(static_cast<double>(50.0f - static_cast<float>(step) * 4.1666665f));
}

swf::CColorTransform Faded(int32_t alpha) {
    return BuildColorTransform(0, 0, 0, 100, 100, 100, alpha);
}

// The sprite takes its id only now, after its frames: a character it wraps was given
// its id earlier, so ids grow from the inside out.
int32_t AddSprite(Frames frames, int32_t w, int32_t h, engine::CFlashManager& manager,
                  engine::CMovie& movie) {
    auto sprite = std::make_unique<swf::CSprite>();
    sprite->m_frames = std::move(frames);
    sprite->m_bounds = {0, w, 0, h};
    const int32_t id = manager.AllocateCharacterId();
    sprite->m_id = static_cast<int16_t>(id);
    movie.m_sprites.push_back(std::move(sprite));
    return id;
}

}  // namespace

int32_t BuildStarBurstSprite(int32_t inner, int32_t w, int32_t h, engine::CFlashManager& manager,
                             engine::CMovie& movie) {
    Frames frames;
    swf::CFrame& first = AddFrame(frames);
    // The object in front of its four copies.
    PlaceNew(first, kCopies, inner, Identity());
    for (int i = 0; i < kCopies; ++i) PlaceNew(first, i, inner, Identity());

    // One step of each copy's flight, per frame: a twelfth of twice the object's size.
    const float stepX = static_cast<float>(w) * 2.0f * kTwelfth;
    const float stepY = static_cast<float>(h) * 2.0f * kTwelfth;
    for (int step = 0; step < kMovingFrames; ++step) {
        swf::CFrame& frame = AddFrame(frames);
        const float angle = static_cast<float>(step) * 3.75f;
        const swf::CColorTransform cxform = Faded(FadingOpacity(step));
        for (int i = 0; i < kCopies; ++i) {
            // Copies 1 and 2 fly right, 0 and 3 left; 0 and 1 up, 2 and 3 down.
            const float sx = (i == 1 || i == 2) ? 1.0f : -1.0f;
            const float sy = (i >= 2) ? 1.0f : -1.0f;
            const float x = static_cast<float>(swf::TruncToInt32(static_cast<double>(stepX * sx))) *
                            static_cast<float>(step);
            const float y = static_cast<float>(swf::TruncToInt32(static_cast<double>(stepY * sy))) *
                            static_cast<float>(step);
            // Neighbouring copies shear in opposite senses.
            const float angleH = (i % 2 == 0) ? angle : -angle;
            const swf::CMatrix m =
                BuildMatrix(1.0f, 1.0f, angleH, -angleH, x, y, true, HalfOf(w), HalfOf(h));
            PlaceMove(frame, i, WithTerms(m, false, true), cxform);
        }
    }
    return AddSprite(std::move(frames), w, h, manager, movie);
}

int32_t BuildBlurSprite(int32_t inner, int32_t w, int32_t h, engine::CFlashManager& manager,
                        engine::CMovie& movie) {
    Frames frames;
    swf::CFrame& first = AddFrame(frames);
    // The object behind its four copies.
    PlaceNew(first, 0, inner, Identity());
    for (int i = 0; i < kCopies; ++i) PlaceNew(first, i + 1, inner, Identity());

    // The jitter reaches a tenth of the object's size either way.
    constexpr float kUnit = 3.0518509e-05f;  // 1/32767
    const float reachX = static_cast<float>(w) * 0.1f;
    const float reachY = static_cast<float>(h) * 0.1f;
    CRandom& random = SharedRandom();
    for (int step = 0; step < kMovingFrames; ++step) {
        swf::CFrame& frame = AddFrame(frames);
        const swf::CColorTransform cxform = Faded(FadingOpacity(step));
        for (int i = 0; i < kCopies; ++i) {
            const float r1 = static_cast<float>(random.Next());
            const float r2 = static_cast<float>(random.Next());
            const float x = static_cast<float>(
                swf::TruncToInt32(static_cast<double>((r1 * 2.0f * kUnit - 1.0f) * reachX)));
            const float y = static_cast<float>(
                swf::TruncToInt32(static_cast<double>((r2 * 2.0f * kUnit - 1.0f) * reachY)));
            const swf::CMatrix m =
                BuildMatrix(1.0f, 1.0f, 0.0f, 0.0f, x, y, true, HalfOf(w), HalfOf(h));
            PlaceMove(frame, i + 1, WithTerms(m, true, false), cxform);
        }
    }
    return AddSprite(std::move(frames), w, h, manager, movie);
}

int32_t BuildPulseSprite(int32_t inner, int32_t w, int32_t h, engine::CFlashManager& manager,
                         engine::CMovie& movie) {
    Frames frames;
    swf::CFrame& first = AddFrame(frames);
    PlaceNew(first, 1, inner,
             BuildMatrix(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, true, HalfOf(w), HalfOf(h)));
    PlaceNew(first, 0, inner, Identity());

    // The copy behind swells by 2.5 % a frame about the centre while it fades.
    constexpr int kSwellFrames = 4;
    for (int k = 0; k < kSwellFrames; ++k) {
        swf::CFrame& frame = AddFrame(frames);
        const float s = static_cast<float>(k) * 0.025f + 1.0f;
        const swf::CMatrix m =
            BuildMatrix(s, s, 0.0f, 0.0f, 0.0f, 0.0f, true, HalfOf(w), HalfOf(h));
        PlaceMove(frame, 0, WithTerms(m, true, false), Faded(100 - 25 * k));
    }
    return AddSprite(std::move(frames), w, h, manager, movie);
}

int32_t BuildDropShadowSprite(int32_t inner, int32_t w, int32_t h, engine::CFlashManager& manager,
                              engine::CMovie& movie) {
    Frames frames;
    swf::CFrame& frame = AddFrame(frames);
    PlaceNew(frame, 1, inner, Identity());

    // Offset right and down by 5 % of the width on both axes, nearly black, a quarter
    // opaque.
    const float d = static_cast<float>(swf::TruncToInt32(static_cast<double>(w) * 0.05));
    swf::CPlaceObject& shadow = PlaceNew(
        frame, 0, inner, BuildMatrix(1.0f, 1.0f, 0.0f, 0.0f, d, d, true, HalfOf(w), HalfOf(h)));
    shadow.m_hasCxform = 1;
    shadow.m_cxform = BuildColorTransform(-255, -255, -255, 1, 1, 1, 25);
    return AddSprite(std::move(frames), w, h, manager, movie);
}

int32_t WrapInEffectSprites(const model::CVFBObject& object, int32_t character,
                            engine::CFlashManager& manager, engine::CMovie& movie) {
    const int32_t w = object.m_width;
    const int32_t h = object.m_height;
    if (object.m_sfxStarburst != 0)
        character = BuildStarBurstSprite(character, w, h, manager, movie);
    if (object.m_sfxBlur != 0) character = BuildBlurSprite(character, w, h, manager, movie);
    if (object.m_sfxPulse != 0) character = BuildPulseSprite(character, w, h, manager, movie);
    if (object.m_sfxDropShadow != 0)
        character = BuildDropShadowSprite(character, w, h, manager, movie);
    return character;
}

namespace {

// A copy i frames later and i depths lower, at 50 / i percent of its opacity. A scaled
// opacity outside 0..100 is not used; the copy keeps the original's.
std::unique_ptr<engine::CFOInstance> TrailCopy(const engine::CFOInstance& original, int i) {
    auto copy = std::make_unique<engine::CFOInstance>(original);
    copy->m_startFrame += i;
    copy->m_depth -= i;
    const float f = static_cast<float>(50.0 / i * 0.01);
    const int32_t alpha =
        swf::TruncToInt32(static_cast<double>(static_cast<float>(copy->m_state.m_alpha) * f));
    if (alpha >= 0 && alpha <= 100) copy->m_state.m_alpha = alpha;
    return copy;
}

}  // namespace

void AddTrailCopies(engine::CFOInstanceLibrary& instances, int32_t beginIndex, int32_t endIndex) {
    const engine::CFOInstance* begin = instances.GetAt(beginIndex);
    const engine::CFOInstance* end = instances.GetAt(endIndex);
    if (begin == nullptr || end == nullptr) return;
    constexpr int kTrailCopies = 4;
    for (int i = 1; i <= kTrailCopies; ++i) {
        auto beginCopy = TrailCopy(*begin, i);
        auto endCopy = TrailCopy(*end, i);
        engine::CFOInstance& tweened = *beginCopy;
        instances.Append(std::move(beginCopy));
        tweened.m_tween.m_endInstance = instances.Append(std::move(endCopy));
    }
}

}  // namespace kino::compiler
