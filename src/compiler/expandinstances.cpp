#include "compiler/expandinstances.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compiler/transforms.h"
#include "compiler/transition.h"
#include "swf/numeric.h"

namespace kino::compiler {

namespace {

using engine::CFOInstance;
using engine::CFOState;
using engine::CMovie;

// Every character size the placements may ask for, built once per expansion so that a
// movie of thousands of instances does not walk every dictionary for each of them.
class CSizeTable {
public:
    CSizeTable(const CMovie& movie, const model::CVFBData& project) {
        for (const auto& text : movie.m_texts) Put(text->m_id, text->m_bounds);
        for (const auto& sprite : movie.m_sprites) Put(sprite->m_id, sprite->m_bounds);
        std::unordered_set<int32_t> inScene;
        for (const auto& scene : project.m_scenes) {
            for (const auto& object : scene->m_objects) {
                const int32_t id = Key(object->m_charId);
                // The first object holding the id gives the size.
                if (!inScene.insert(id).second) continue;
                sizes_[id] = {object->m_width, object->m_height};
            }
        }
        const int32_t bgId = Key(project.m_bgGraphic.m_charId);
        if (project.m_bgGraphic.m_charId != -1 && inScene.count(bgId) == 0)
            sizes_[bgId] = {project.m_bgGraphic.m_width, project.m_bgGraphic.m_height};
        for (const auto& shape : movie.m_shapes) Put(shape->m_id, shape->m_bounds);
        for (const auto& button : movie.m_buttons) Put(button->m_id, button->m_bounds);
    }

    CharacterSize Find(int32_t charId) const {
        const auto it = sizes_.find(Key(charId));
        return it == sizes_.end() ? CharacterSize{} : it->second;
    }

private:
    // Placements carry 16-bit ids, so ids match on their low 16 bits.
    static int32_t Key(int32_t id) { return static_cast<uint16_t>(id); }
    void Put(int32_t id, const swf::SwfRect& bounds) {
        sizes_[Key(id)] = {Extent(bounds.xMin, bounds.xMax), Extent(bounds.yMin, bounds.yMax)};
    }
    // Bounds read from an imported file may span more than 32 bits.
    static int32_t Extent(int32_t from, int32_t to) {
        return swf::SaturateToInt32(int64_t{to} - from);
    }

    std::unordered_map<int32_t, CharacterSize> sizes_;
};

// The values one placement shows, interpolated or taken from a state.
struct PlacedLook {
    float scaleX = 1.0f, scaleY = 1.0f;
    float angleHorz = 0.0f, angleVert = 0.0f;
    int32_t x = 0, y = 0;  // pixels
    int32_t alpha = 100;
    int32_t add[3] = {0, 0, 0};
    int32_t mul[3] = {100, 100, 100};
};

PlacedLook LookOf(const CFOState& s) {
    PlacedLook look;
    look.scaleX = s.m_scaleX;
    look.scaleY = s.m_scaleY;
    look.angleHorz = s.m_angleHorz;
    look.angleVert = s.m_angleVert;
    look.x = s.m_x;
    look.y = s.m_y;
    look.alpha = s.m_alpha;
    look.add[0] = s.m_colorAddRed;
    look.add[1] = s.m_colorAddGreen;
    look.add[2] = s.m_colorAddBlue;
    look.mul[0] = s.m_colorMulRed;
    look.mul[1] = s.m_colorMulGreen;
    look.mul[2] = s.m_colorMulBlue;
    return look;
}

// Truncation toward zero of a curve value, as every integer track is stored; values
// beyond 32 bits (only a damaged project holds such positions) saturate. The value is
// truncated at its own extended precision: rounded to double first, a position a few
// 1e-16 pixels short of a whole number (a vertical path's perpendicular term) would
// round up to it and truncate one pixel too far.
int32_t Trunc(long double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0L) return INT32_MAX;
    if (v <= -2147483648.0L) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The look at position t of the tween from state b to state e. The tracks are taken in
// a fixed order (path, angles, scales, alpha, colour) because Wobble draws from the one
// pseudo-random sequence and the order decides which draw each track gets.
PlacedLook Interpolate(const CFOState& b, const CFOState& e, const engine::CTweenData& tween,
                       float t) {
    PlacedLook look;
    // The object travels the straight line between the two positions; the position
    // style's curve, taken on (0, 0), moves it across that line.
    const double dx = static_cast<double>(e.m_x) - b.m_x;
    const double dy = static_cast<double>(e.m_y) - b.m_y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double a = std::atan2(dy, dx);
    const long double along = TransitionValue(kTransitionLinear, 0.0f, static_cast<float>(d), t);
    const long double offset = TransitionValue(tween.m_posStyle, 0.0f, 0.0f, t);
    const long double cosA = std::cos(a), sinA = std::sin(a);
    look.x = Trunc(b.m_x + cosA * along - sinA * offset);
    look.y = Trunc(b.m_y + sinA * along + cosA * offset);

    look.angleHorz = static_cast<float>(
        TransitionValue(tween.m_angleStyle, b.m_angleHorz, e.m_angleHorz, t));
    look.angleVert = static_cast<float>(
        TransitionValue(tween.m_angleStyle, b.m_angleVert, e.m_angleVert, t));
    look.scaleX = static_cast<float>(
        TransitionValue(tween.m_scaleStyle, b.m_scaleX * 100.0f, e.m_scaleX * 100.0f, t) *
        0.01L);
    look.scaleY = static_cast<float>(
        TransitionValue(tween.m_scaleStyle, b.m_scaleY * 100.0f, e.m_scaleY * 100.0f, t) *
        0.01L);
    look.alpha = Trunc(TransitionValue(tween.m_alphaStyle, static_cast<float>(b.m_alpha),
                                       static_cast<float>(e.m_alpha), t));
    const int32_t bAdd[3] = {b.m_colorAddRed, b.m_colorAddGreen, b.m_colorAddBlue};
    const int32_t eAdd[3] = {e.m_colorAddRed, e.m_colorAddGreen, e.m_colorAddBlue};
    const int32_t bMul[3] = {b.m_colorMulRed, b.m_colorMulGreen, b.m_colorMulBlue};
    const int32_t eMul[3] = {e.m_colorMulRed, e.m_colorMulGreen, e.m_colorMulBlue};
    for (int c = 0; c < 3; ++c)
        look.add[c] = Trunc(TransitionValue(tween.m_colorStyle, static_cast<float>(bAdd[c]),
                                            static_cast<float>(eAdd[c]), t));
    for (int c = 0; c < 3; ++c)
        look.mul[c] = Trunc(TransitionValue(tween.m_colorStyle, static_cast<float>(bMul[c]),
                                            static_cast<float>(eMul[c]), t));
    return look;
}

// A PlaceObject2 showing look: new with the character, or a move of what is at depth.
std::unique_ptr<swf::CPlaceObject> MakePlacement(const PlacedLook& look, bool move,
                                                 int32_t charId, int32_t depth,
                                                 CharacterSize size) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_version = 2;
    place->m_depth = static_cast<int16_t>(depth);
    if (move) {
        place->m_move = 1;
    } else {
        place->m_hasCharacter = 1;
        place->m_characterId = static_cast<int16_t>(charId);
    }
    place->m_hasMatrix = 1;
    place->m_matrix = BuildMatrix(look.scaleX, look.scaleY, look.angleHorz, look.angleVert,
                                  static_cast<float>(look.x) * 20.0f, static_cast<float>(look.y) * 20.0f,
                                  true, static_cast<float>(size.width / 2),
                                  static_cast<float>(size.height / 2));
    place->m_matrix.m_hasScale = 1;
    place->m_matrix.m_hasRotate = 1;
    place->m_hasCxform = 1;
    place->m_cxform = BuildColorTransform(look.add[0], look.add[1], look.add[2], look.mul[0],
                                          look.mul[1], look.mul[2], look.alpha);
    return place;
}

class CExpansion {
public:
    CExpansion(const engine::CFOInstanceLibrary& instances, CMovie& movie,
               const model::CVFBData& project, int32_t offset)
        : instances_(instances), movie_(movie), sizes_(movie, project), offset_(offset) {
        int64_t last = 0;
        for (const auto& x : instances.m_instances) {
            if (!x) continue;
            last = std::max({last, int64_t{x->m_startFrame}, int64_t{x->m_endFrame}});
        }
        last_ = last + offset;
        // Which begin instance names each end instance; the first one counts.
        for (int32_t i = 0; i < instances.GetCount(); ++i) {
            const CFOInstance* x = instances.GetAt(i);
            if (x == nullptr) continue;
            const int32_t end = x->m_tween.m_endInstance;
            if (end >= 0 && end < instances.GetCount() && beginOf_.count(end) == 0)
                beginOf_[end] = i;
        }
    }

    void Run(const CCompileCancel* cancel) {
        for (int32_t i = 0; i < instances_.GetCount(); ++i) {
            CheckCancel(cancel);
            if (const CFOInstance* x = instances_.GetAt(i)) Expand(i, *x);
        }
    }

private:
    void Expand(int32_t index, const CFOInstance& x) {
        const int64_t needed =
            std::max(int64_t{x.m_startFrame}, int64_t{x.m_endFrame}) + 1 + offset_;
        GrowTo(std::min(needed, last_));

        const CharacterSize size = sizes_.Find(x.m_charId);
        const int64_t s = int64_t{x.m_startFrame} + offset_;
        const CFOInstance* end = instances_.GetAt(x.m_tween.m_endInstance);
        if (x.m_tween.m_endInstance == -1 || end == nullptr || end == &x) {
            // An end index outside the library cannot come from the compiler; such an
            // instance is shown in its own state, as if it had no tween.
            if (s < 0 || !EnsureFrame(s)) return;
            const auto begin = beginOf_.find(index);
            const bool move = begin != beginOf_.end();
            const int32_t depth = move ? instances_.GetAt(begin->second)->m_depth : x.m_depth;
            movie_.m_frames[static_cast<size_t>(s)]->m_places.push_back(
                MakePlacement(LookOf(x.m_state), move, x.m_charId, depth, size));
        } else {
            const int64_t e = int64_t{end->m_startFrame} + offset_;
            if (e < 0) return;
            EnsureFrame(e);
            if (s >= e) return;  // nothing to show and nothing to take away
            if (s < 0) return;
            // The curve spans the whole tween; only the frames the movie holds show it.
            const int64_t steps = e - s;
            const int64_t shown = std::min(steps, FrameCount() - s);
            for (int64_t k = 0; k < shown; ++k) {
                const float t =
                    static_cast<float>(static_cast<double>(k) / static_cast<double>(steps));
                const PlacedLook look = Interpolate(x.m_state, end->m_state, x.m_tween, t);
                movie_.m_frames[static_cast<size_t>(s + k)]->m_places.push_back(
                    MakePlacement(look, k > 0, x.m_charId, x.m_depth, size));
            }
        }
        // An instance that lasts to the last frame stays on the stage.
        const int64_t r = int64_t{x.m_endFrame} + offset_;
        if (s < r && r != last_ && r < FrameCount()) {
            movie_.m_frames[static_cast<size_t>(r)]->m_removes.push_back(
                std::make_unique<swf::CRemoveObject>(static_cast<int16_t>(x.m_depth), 2,
                                                     int16_t{0}));
        }
    }

    int64_t FrameCount() const { return static_cast<int64_t>(movie_.m_frames.size()); }
    // Appends empty frames up to count, but never past what a movie can count.
    void GrowTo(int64_t count) {
        while (FrameCount() < std::min(count, int64_t{kMaxMovieFrames}))
            movie_.m_frames.push_back(std::make_unique<swf::CFrame>());
    }
    // Whether the frame exists now; it does unless it lies beyond the last one a movie
    // can count.
    bool EnsureFrame(int64_t frame) {
        GrowTo(frame + 1);
        return frame < FrameCount();
    }

    const engine::CFOInstanceLibrary& instances_;
    CMovie& movie_;
    CSizeTable sizes_;
    int32_t offset_;
    int64_t last_ = 0;
    std::unordered_map<int32_t, int32_t> beginOf_;
};

}  // namespace

CharacterSize LookUpCharacterSize(int32_t charId, const engine::CMovie& movie,
                                  const model::CVFBData& project) {
    return CSizeTable(movie, project).Find(charId);
}

void ExpandInstances(const engine::CFOInstanceLibrary& instances, engine::CMovie& movie,
                     const model::CVFBData& project, bool wholeMovie, bool hasPreloader,
                     const CCompileCancel* cancel) {
    const int32_t offset = wholeMovie && hasPreloader ? 2 : 0;
    CExpansion(instances, movie, project, offset).Run(cancel);
}

}  // namespace kino::compiler
