#include "compiler/expandinstances.h"

#include <gtest/gtest.h>

#include <cmath>

#include "compilefixture.h"
#include "compiler/transforms.h"
#include "compiler/transition.h"
#include "swf/sprite.h"

namespace kino::compiler {
namespace {

using engine::CFOInstance;
using engine::CFOInstanceLibrary;
using engine::CFOState;

int32_t Add(CFOInstanceLibrary& library, int32_t charId, int32_t depth, int32_t start,
            int32_t end, CFOState state = {}) {
    auto instance = std::make_unique<CFOInstance>();
    instance->m_charId = charId;
    instance->m_depth = depth;
    instance->m_startFrame = start;
    instance->m_endFrame = end;
    instance->m_state = state;
    return library.Append(std::move(instance));
}

// A begin instance at start tweening to an end instance at end (removed the frame after).
void AddTween(CFOInstanceLibrary& library, int32_t start, int32_t end, CFOState from,
              CFOState to, uint16_t posStyle = 1) {
    const int32_t b = Add(library, 7, 30, start, -1, from);
    const int32_t e = Add(library, 7, 30, end, end + 1, to);
    auto& tween = library.GetAt(b)->m_tween;
    tween.m_endInstance = e;
    tween.m_posStyle = posStyle;
    tween.m_scaleStyle = tween.m_angleStyle = tween.m_colorStyle = tween.m_alphaStyle = 1;
}

struct Fixture {
    std::unique_ptr<model::CVFBData> project = testing::MakeProject();
    engine::CMovie movie;
    CFOInstanceLibrary library;
    void Expand(bool whole = true, bool preloader = false) {
        ExpandInstances(library, movie, *project, whole, preloader);
    }
    const swf::CFrame& Frame(size_t f) const { return *movie.m_frames.at(f); }
};

TEST(ExpandInstances, LinearTweenOverTenFramesStepsEvenlyThenShowsTheEndState) {
    Fixture fx;
    AddTween(fx.library, 0, 10, CFOState(0, 5, 1.0f, 0.0f, 100), CFOState(100, 5, 1.0f, 0.0f, 100));
    fx.Expand();
    ASSERT_EQ(fx.movie.m_frames.size(), 11u);  // the end instance lasts to the last frame
    for (int k = 0; k <= 10; ++k) {
        const auto& places = fx.Frame(static_cast<size_t>(k)).m_places;
        ASSERT_EQ(places.size(), 1u) << k;
        const auto& place = *places[0];
        EXPECT_EQ(place.m_hasCharacter, k == 0 ? 1 : 0);
        EXPECT_EQ(place.m_move, k == 0 ? 0 : 1);
        EXPECT_EQ(place.m_depth, 30);
        EXPECT_EQ(place.m_matrix.m_translateX, k * 10 * 20) << k;
        EXPECT_EQ(place.m_matrix.m_translateY, 5 * 20) << k;
        EXPECT_EQ(place.m_matrix.m_hasScale, 1);
        EXPECT_EQ(place.m_matrix.m_hasRotate, 1);
        EXPECT_EQ(place.m_hasCxform, 1);
    }
    for (const auto& frame : fx.movie.m_frames) EXPECT_TRUE(frame->m_removes.empty());
}

TEST(ExpandInstances, ATweenWithoutLengthPlacesOnlyItsEndInstance) {
    Fixture fx;
    AddTween(fx.library, 3, 3, CFOState(0, 0, 1.0f, 0.0f, 100), CFOState(10, 10, 1.0f, 0.0f, 100));
    fx.Expand();
    ASSERT_EQ(fx.movie.m_frames.size(), 4u);
    for (int f = 0; f < 3; ++f) EXPECT_TRUE(fx.Frame(f).m_places.empty());
    ASSERT_EQ(fx.Frame(3).m_places.size(), 1u);
    // Named as an end instance, it is a move, though nothing was placed before it.
    EXPECT_EQ(fx.Frame(3).m_places[0]->m_move, 1);
}

TEST(ExpandInstances, InstancesEndingBeforeTheLastFrameAreRemovedThere) {
    Fixture fx;
    Add(fx.library, 5, 10, 0, 4);
    Add(fx.library, 6, 20, 2, 8);  // ends on the last frame
    Add(fx.library, 7, 30, 1, -1);  // never ends
    Add(fx.library, 8, 40, 6, 6);   // ends where it starts: never removed
    fx.Expand();
    ASSERT_EQ(fx.movie.m_frames.size(), 8u);
    for (size_t f = 0; f < fx.movie.m_frames.size(); ++f) {
        const auto& removes = fx.Frame(f).m_removes;
        if (f == 4) {
            ASSERT_EQ(removes.size(), 1u);
            EXPECT_EQ(removes[0]->m_depth, 10);
            EXPECT_EQ(removes[0]->m_version, 2);
        } else {
            EXPECT_TRUE(removes.empty()) << f;
        }
    }
}

TEST(ExpandInstances, APreloaderInAWholeMovieDelaysEverythingByTwoFrames) {
    const struct {
        bool whole, preloader;
        int firstFrame;
    } cases[] = {{true, true, 2}, {false, true, 0}, {true, false, 0}};
    for (const auto& c : cases) {
        Fixture fx;
        Add(fx.library, 5, 10, 0, -1);
        fx.Expand(c.whole, c.preloader);
        ASSERT_EQ(fx.movie.m_frames.size(), static_cast<size_t>(c.firstFrame + 1));
        EXPECT_EQ(fx.Frame(static_cast<size_t>(c.firstFrame)).m_places.size(), 1u);
    }
}

TEST(ExpandInstances, WithoutMovementOnlyThePerpendicularCurveMovesTheObject) {
    Fixture fx;
    AddTween(fx.library, 0, 8, CFOState(40, 30, 1.0f, 0.0f, 100), CFOState(40, 30, 1.0f, 0.0f, 100),
             kTransitionWaves);
    fx.Expand();
    for (int k = 0; k < 8; ++k) {
        const float t = static_cast<float>(k / 8.0);
        // A path of length 0 points along x, so the offset goes along y.
        const int32_t offset = static_cast<int32_t>(TransitionValue(kTransitionWaves, 0, 0, t));
        const auto& m = fx.Frame(static_cast<size_t>(k)).m_places[0]->m_matrix;
        EXPECT_EQ(m.m_translateX, 40 * 20) << k;
        EXPECT_EQ(m.m_translateY, (30 + offset) * 20) << k;
    }
    EXPECT_EQ(fx.Frame(2).m_places[0]->m_matrix.m_translateY, (30 + 50) * 20 - 20);  // 49 px
}

// The path's direction comes from atan2, whose cosine at a right angle is 6e-17 rather
// than 0 (and whose sine at a half turn is 1.2e-16): the curve's offset across the path
// leaks that much along it. A position a few 1e-16 pixels short of a whole number
// truncates to the pixel below, as the extended value lies; rounded to double first, it
// would reach the whole number.
TEST(ExpandInstances, PositionsJustShortOfAWholePixelTruncateToThePixelBelow) {
    const struct {
        CFOState to;
        uint16_t style;
        size_t frame;
        int32_t x, y;  // pixels
    } cases[] = {
        // Downwards: Waves swings to negative offsets in its second half.
        {CFOState(0, 1000, 1.0f, 0.0f, 100), kTransitionWaves, 51, 3, 509},
        {CFOState(0, 1000, 1.0f, 0.0f, 100), kTransitionWaves, 75, 49, 749},
        {CFOState(0, 1000, 1.0f, 0.0f, 100), kTransitionWaves, 25, -49, 250},  // above 250
        // Right to left: -510 plus a sliver truncates toward zero.
        {CFOState(-1000, 0, 1.0f, 0.0f, 100), kTransitionZigZag, 51, -509, 0},
        // Upwards with Zig-Zag's first half.
        {CFOState(0, -1000, 1.0f, 0.0f, 100), kTransitionZigZag, 10, 5, -99},
    };
    for (const auto& c : cases) {
        Fixture fx;
        AddTween(fx.library, 0, 100, CFOState(0, 0, 1.0f, 0.0f, 100), c.to, c.style);
        fx.Expand();
        const auto& m = fx.Frame(c.frame).m_places.at(0)->m_matrix;
        EXPECT_EQ(m.m_translateX, c.x * 20) << c.style << " " << c.frame;
        EXPECT_EQ(m.m_translateY, c.y * 20) << c.style << " " << c.frame;
    }
}

TEST(ExpandInstances, PlacementsScaleAndTurnAboutTheMiddleOfTheCharacter) {
    Fixture fx;
    auto shape = std::make_unique<swf::CDefineShape>();
    shape->m_id = 7;
    shape->m_bounds = {0, 2000, 0, 1000};
    fx.movie.m_shapes.push_back(std::move(shape));
    CFOState state(10, 20, 2.0f, 1.5f, 90.0f, 90.0f, 50);
    state.m_colorAddRed = 255;
    Add(fx.library, 7, 30, 0, -1, state);
    fx.Expand();
    const auto& place = *fx.Frame(0).m_places[0];
    const swf::CMatrix expected =
        BuildMatrix(2.0f, 1.5f, 90.0f, 90.0f, 200.0f, 400.0f, true, 1000.0f, 500.0f);
    EXPECT_EQ(place.m_matrix.m_scaleX, expected.m_scaleX);
    EXPECT_EQ(place.m_matrix.m_rotateSkew0, expected.m_rotateSkew0);
    EXPECT_EQ(place.m_matrix.m_translateX, expected.m_translateX);
    EXPECT_EQ(place.m_matrix.m_translateY, expected.m_translateY);
    EXPECT_EQ(place.m_cxform.m_addR, 255);
    EXPECT_EQ(place.m_cxform.m_multA, 128);
}

TEST(ExpandInstances, CharacterSizeComesFromTheLastPlaceThatKnowsTheId) {
    auto project = testing::MakeProject();
    engine::CMovie movie;
    auto text = std::make_unique<swf::CDefineText>();
    text->m_id = 1;
    text->m_bounds = {0, 100, 0, 100};
    movie.m_texts.push_back(std::move(text));
    auto sprite = std::make_unique<swf::CSprite>();
    sprite->m_id = 1;
    sprite->m_bounds = {0, 200, 0, 200};
    movie.m_sprites.push_back(std::move(sprite));
    auto& scene = testing::AddScene(*project, 1.0);
    testing::AddGraphic(scene, 2, 30, 40);  // 600 x 800 twips
    testing::AddGraphic(scene, 2, 1, 1);    // the first object holding the id counts
    project->m_bgGraphic.m_charId = 2;
    project->m_bgGraphic.m_width = 5;
    project->m_bgGraphic.m_height = 5;
    project->m_bgGraphic.m_charId = 3;
    project->m_bgGraphic.m_width = 300;
    project->m_bgGraphic.m_height = 301;
    auto shape = std::make_unique<swf::CDefineShape>();
    shape->m_id = 4;
    shape->m_bounds = {-100, 100, 10, 50};
    movie.m_shapes.push_back(std::move(shape));
    auto button = std::make_unique<swf::CDefineButton>();
    button->m_id = 4;
    button->m_bounds = {0, 7, 0, 9};
    movie.m_buttons.push_back(std::move(button));

    EXPECT_EQ(LookUpCharacterSize(1, movie, *project), (CharacterSize{200, 200}));
    EXPECT_EQ(LookUpCharacterSize(2, movie, *project), (CharacterSize{600, 800}));
    EXPECT_EQ(LookUpCharacterSize(3, movie, *project), (CharacterSize{300, 301}));
    EXPECT_EQ(LookUpCharacterSize(4, movie, *project), (CharacterSize{7, 9}));
    EXPECT_EQ(LookUpCharacterSize(5, movie, *project), (CharacterSize{0, 0}));
}

TEST(ExpandInstances, TheBackgroundGraphicDoesNotOverrideASceneObjectOfTheSameId) {
    auto project = testing::MakeProject();
    engine::CMovie movie;
    testing::AddGraphic(testing::AddScene(*project, 1.0), 2, 30, 40);
    project->m_bgGraphic.m_charId = 2;
    project->m_bgGraphic.m_width = 5;
    project->m_bgGraphic.m_height = 5;
    EXPECT_EQ(LookUpCharacterSize(2, movie, *project), (CharacterSize{600, 800}));
}

TEST(ExpandInstances, EndIndicesOutsideTheLibraryShowTheInstanceWithoutATween) {
    Fixture fx;
    const int32_t b = Add(fx.library, 5, 10, 1, -1);
    fx.library.GetAt(b)->m_tween.m_endInstance = 99;
    Add(fx.library, 6, 20, -5, -1);  // before the movie: not placed
    fx.Expand();
    ASSERT_EQ(fx.movie.m_frames.size(), 2u);
    ASSERT_EQ(fx.Frame(1).m_places.size(), 1u);
    EXPECT_EQ(fx.Frame(1).m_places[0]->m_hasCharacter, 1);
}

TEST(ExpandInstances, NoMovieGrowsPastTheFramesASwfCanCount) {
    Fixture fx;
    Add(fx.library, 5, 10, INT32_MAX, -1);
    AddTween(fx.library, 0, INT32_MAX - 1, CFOState(0, 0, 1.0f, 0.0f, 100),
             CFOState(100, 0, 1.0f, 0.0f, 100));
    fx.Expand(true, true);  // the preloader's two frames on top
    ASSERT_EQ(fx.movie.m_frames.size(), static_cast<size_t>(kMaxMovieFrames));
    // The instance beyond is not shown; the tween shows as far as the movie reaches.
    EXPECT_TRUE(testing::PlacementsAt(fx.movie, 10).empty());
    const auto tween = testing::PlacementsAt(fx.movie, 30);
    ASSERT_EQ(tween.size(), static_cast<size_t>(kMaxMovieFrames - 2));
    EXPECT_EQ(tween.front(), std::make_pair(2, true));
    EXPECT_EQ(tween.back(), std::make_pair(kMaxMovieFrames - 1, false));
}

}  // namespace
}  // namespace kino::compiler
