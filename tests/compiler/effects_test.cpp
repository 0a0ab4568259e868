/*
 * Checks the effect builders, which wrap a character of given width and height in twips inside a
 * new sprite. Each builder takes the sprite's id from the flash manager's next id, appends the
 * sprite to the movie, and returns the id. The fixture starts ids at 40, so each returned id is
 * known in advance, and Sprite finds a built sprite by id. WrapInEffectSprites chains the
 * switched-on effects, star burst, blur, pulse and drop shadow in that order, each wrapping the
 * previous result; a linked object's button can be the innermost character. The nested sprites are
 * checked through the written SWF tags. AddTrailCopies is checked separately, by the instance
 * pairs it appends to an instance library.
 */
#include "compiler/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "compiler/links.h"
#include "compiler/transforms.h"
#include "compiler/transition.h"
#include "engine/flashmanager.h"
#include "engine/movie.h"
#include "model/vfbbitmapobject.h"
#include "movietags.h"
#include "swf/fillstyle.h"
#include "swf/placeobject.h"
#include "swf/shaperecord.h"
#include "swf/sprite.h"

using namespace kino::compiler;
using kino::engine::CFlashManager;
using kino::engine::CFOInstance;
using kino::engine::CFOInstanceLibrary;
using kino::engine::CMovie;
using kino::model::CVFBBitmapObject;
using kino::swf::CMatrix;
using kino::swf::CPlaceObject;
using kino::swf::CSprite;
using namespace kino::compiler::test;

namespace {

// A 100 x 50 pixel object.
constexpr int32_t kW = 2000;
// At 20 twips a pixel, 2000 x 1000 twips is the 100 x 50 pixel object.
constexpr int32_t kH = 1000;
constexpr int32_t kObjectId = 7;
// Set as the manager's next character id in SetUp, so the first sprite a test builds gets 40, the
// next 41, and so on.
constexpr int32_t kFirstFreeId = 40;

// The opacity of the fading copies in the twelve moving frames of star burst and blur.
constexpr int32_t kFade[12] = {50, 45, 41, 37, 33, 29, 25, 20, 16, 12, 8, 4};

// Every test gets a fresh manager and movie, and the sprites of each build land in
// movie.m_sprites.
class EffectsTest : public testing::Test {
protected:
    void SetUp() override { manager.SetNextCharacterId(kFirstFreeId); }

    // A linear search by id. On a miss it records a failure and returns a static empty sprite, so
    // the caller has a valid reference; the test then fails on the sprite's frame count.
    const CSprite& Sprite(int32_t id) const {
        for (const auto& sprite : movie.m_sprites)
            if (sprite->m_id == id) return *sprite;
        ADD_FAILURE() << "no sprite " << id;
        static const CSprite none;
        return none;
    }

    CFlashManager manager;
    CMovie movie;
};

// The placement of a new character at depth with an unmoved, unscaled matrix that writes
// neither scale nor rotate terms and no colour transform.
void ExpectPlainNew(const CPlaceObject& p, int depth, int character) {
    // 65536 is 1.0 in 16.16 fixed point. With hasScale and hasRotate at 0, the identity terms are
    // held but not written.
    EXPECT_EQ(p.m_depth, depth);
    EXPECT_EQ(p.m_hasCharacter, 1);
    EXPECT_EQ(p.m_move, 0);
    EXPECT_EQ(p.m_characterId, character);
    EXPECT_EQ(p.m_hasMatrix, 1);
    EXPECT_EQ(p.m_matrix.m_hasScale, 0);
    EXPECT_EQ(p.m_matrix.m_hasRotate, 0);
    EXPECT_EQ(p.m_matrix.m_scaleX, 65536);
    EXPECT_EQ(p.m_matrix.m_scaleY, 65536);
    EXPECT_EQ(p.m_matrix.m_rotateSkew0, 0);
    EXPECT_EQ(p.m_matrix.m_rotateSkew1, 0);
    EXPECT_EQ(p.m_matrix.m_translateX, 0);
    EXPECT_EQ(p.m_matrix.m_translateY, 0);
    EXPECT_EQ(p.m_hasCxform, 0);
}

// A move of the copy at depth, fading to alpha percent.
void ExpectFadingMove(const CPlaceObject& p, int depth, int alpha) {
    // multA is alpha times 2.56, truncated: 50 gives 128 and 4 gives 10 (from 10.24). Red stays at
    // 256, full strength, and there are no add terms.
    EXPECT_EQ(p.m_depth, depth);
    EXPECT_EQ(p.m_move, 1);
    EXPECT_EQ(p.m_hasCharacter, 0);
    EXPECT_EQ(p.m_hasMatrix, 1);
    EXPECT_EQ(p.m_hasCxform, 1);
    EXPECT_EQ(p.m_cxform.m_multA, static_cast<int32_t>(alpha * 2.56)) << "alpha " << alpha;
    EXPECT_EQ(p.m_cxform.m_multR, 256);
    EXPECT_EQ(p.m_cxform.m_addR, 0);
    EXPECT_EQ(p.m_cxform.m_hasAdd, 0);
}

// The character each frame-0 placement of a sprite shows.
std::vector<int> PlacedCharacters(const CSprite& sprite) {
    // The characters of the first frame's placements, in the order they were placed.
    std::vector<int> ids;
    for (const auto& p : sprite.m_frames.at(0)->m_places) ids.push_back(p->m_characterId);
    return ids;
}

}  // namespace

TEST_F(EffectsTest, StarBurstCopiesFlyOutDiagonallyTurningAndFading) {
    const int32_t id = BuildStarBurstSprite(kObjectId, kW, kH, manager, movie);
    // The sprite takes the first free id, 40, and the manager moves on to 41.
    EXPECT_EQ(id, kFirstFreeId);
    EXPECT_EQ(manager.GetNextCharacterId(), kFirstFreeId + 1);
    const CSprite& sprite = Sprite(id);
    EXPECT_EQ(sprite.m_bounds, (kino::swf::SwfRect{0, kW, 0, kH}));
    // 13 frames: the still frame 0, then the 12 moving frames that kFade lists.
    ASSERT_EQ(sprite.m_frames.size(), 13u);

    // The object in front at depth 4, its copies behind at 0 to 3.
    const auto& first = sprite.m_frames[0]->m_places;
    ASSERT_EQ(first.size(), 5u);
    ExpectPlainNew(*first[0], 4, kObjectId);
    for (int i = 0; i < 4; ++i) ExpectPlainNew(*first[1 + i], i, kObjectId);

    // Where each copy heads: copy 0 up-left, 1 up-right, 2 down-right, 3 down-left.
    const int signX[4] = {-1, 1, 1, -1};
    // Copies 0 and 2 move to opposite corners, and so do 1 and 3.
    const int signY[4] = {-1, -1, 1, 1};
    // L counts the moving frames 0 to 11, and these are sprite frames 1 to 12. The turn grows by
    // 3.75 degrees a frame, so frame 12 is at 11 x 3.75 = 41.25 degrees.
    for (int L = 0; L < 12; ++L) {
        const auto& places = sprite.m_frames[1 + L]->m_places;
        ASSERT_EQ(places.size(), 4u);
        const float angle = static_cast<float>(L) * 3.75f;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "L " << L << " copy " << i);
            const CPlaceObject& p = *places[i];
            ExpectFadingMove(p, i, kFade[L]);
            EXPECT_EQ(p.m_matrix.m_hasScale, 0);
            EXPECT_EQ(p.m_matrix.m_hasRotate, 1);
            // 333 and 166 twips per frame: trunc(2000 x 2 / 12) and trunc(1000 x 2 / 12).
            const float h = i % 2 == 0 ? angle : -angle;
            // The turn about the centre alone, to tell the flight apart from it.
            const CMatrix turn = BuildMatrix(1, 1, h, -h, 0, 0, true, 1000, 500);
            // Subtracting the pure turn about the centre (1000, 500) leaves the straight flight,
            // which grows linearly with L.
            EXPECT_EQ(p.m_matrix.m_translateX - turn.m_translateX, signX[i] * 333 * L);
            EXPECT_EQ(p.m_matrix.m_translateY - turn.m_translateY, signY[i] * 166 * L);
            // Opposite angles shear: both rotate-skew terms are the sine, positive for
            // the even copies and negative for the odd ones.
            const int32_t sine =
                static_cast<int32_t>(std::sin(static_cast<double>(h * 0.017453289f)) * 65536);
            // 0.017453289 converts degrees to radians. The sine is taken in double, then scaled to
            // 16.16 and truncated.
            EXPECT_EQ(p.m_matrix.m_rotateSkew0, sine);
            EXPECT_EQ(p.m_matrix.m_rotateSkew1, sine);
        }
    }

    // The example of a 100 x 50 object: copy 2 in the last frame is 3663, 1826 twips out.
    const CMatrix& last = sprite.m_frames[12]->m_places[2]->m_matrix;
    // In frame 12, L is 11: 333 x 11 = 3663 and 166 x 11 = 1826. Copy 2 is even, so it turns by
    // +41.25 degrees, and its skew is positive.
    const CMatrix turn = BuildMatrix(1, 1, 41.25f, -41.25f, 0, 0, true, 1000, 500);
    EXPECT_EQ(last.m_translateX, turn.m_translateX + 3663);
    EXPECT_EQ(last.m_translateY, turn.m_translateY + 1826);
    EXPECT_GT(last.m_rotateSkew0, 0);
}

TEST_F(EffectsTest, BlurJittersFromTheSharedSequenceTwoValuesPerCopy) {
    constexpr uint32_t kSeed = 20240611u;
    // The builder draws from SharedRandom. A separate CRandom with the same seed replays the same
    // values, so the test can recompute every offset.
    SharedRandom().Seed(kSeed);
    CRandom expected;
    expected.Seed(kSeed);

    // Blur takes the first free id, 40, like star burst.
    const int32_t id = BuildBlurSprite(kObjectId, kW, kH, manager, movie);
    EXPECT_EQ(id, kFirstFreeId);
    const CSprite& sprite = Sprite(id);
    EXPECT_EQ(sprite.m_bounds, (kino::swf::SwfRect{0, kW, 0, kH}));
    ASSERT_EQ(sprite.m_frames.size(), 13u);

    // The object behind at depth 0, its copies in front at 1 to 4.
    const auto& first = sprite.m_frames[0]->m_places;
    ASSERT_EQ(first.size(), 5u);
    ExpectPlainNew(*first[0], 0, kObjectId);
    for (int i = 0; i < 4; ++i) ExpectPlainNew(*first[1 + i], i + 1, kObjectId);

    // Each draw is scaled by kUnit and doubled, then 1 is subtracted, which gives a signed factor
    // about zero. Times a tenth of the size, the offset stays within that tenth, as the checks
    // below assert.
    constexpr float kUnit = 3.0518509e-05f;
    bool moved = false;
    for (int L = 0; L < 12; ++L) {
        const auto& places = sprite.m_frames[1 + L]->m_places;
        ASSERT_EQ(places.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "L " << L << " copy " << i);
            const CPlaceObject& p = *places[i];
            ExpectFadingMove(p, i + 1, kFade[L]);
            EXPECT_EQ(p.m_matrix.m_hasScale, 1);
            EXPECT_EQ(p.m_matrix.m_hasRotate, 0);
            EXPECT_EQ(p.m_matrix.m_scaleX, 65536);
            EXPECT_EQ(p.m_matrix.m_rotateSkew0, 0);
            // x from the first draw, y from the second; unscaled, so the pivot adds nothing.
            const float r1 = static_cast<float>(expected.Next());
            // The draws go frame by frame and copy by copy, x before y. If the builder drew in any
            // other order, these values would stop matching.
            const float r2 = static_cast<float>(expected.Next());
            const int32_t x = static_cast<int32_t>((r1 * 2.0f * kUnit - 1.0f) * (kW * 0.1f));
            const int32_t y = static_cast<int32_t>((r2 * 2.0f * kUnit - 1.0f) * (kH * 0.1f));
            EXPECT_EQ(p.m_matrix.m_translateX, x);
            EXPECT_EQ(p.m_matrix.m_translateY, y);
            EXPECT_LE(std::abs(x), kW / 10);
            EXPECT_LE(std::abs(y), kH / 10);
            // The jitter is truncated toward zero. This flag guards against every offset coming
            // out 0 and the test passing without any movement.
            moved = moved || x != 0 || y != 0;
        }
    }
    EXPECT_TRUE(moved);
    // Exactly 2 x 4 x 12 values were drawn: the sequence goes on from there.
    EXPECT_EQ(SharedRandom().State(), expected.State());
}

TEST_F(EffectsTest, PulseCopySwellsAboutTheCentreWhileFading) {
    const int32_t id = BuildPulseSprite(kObjectId, kW, kH, manager, movie);
    const CSprite& sprite = Sprite(id);
    EXPECT_EQ(sprite.m_bounds, (kino::swf::SwfRect{0, kW, 0, kH}));
    // 5 frames: frame 0 places the object and its copy, then four frames move the copy alone.
    ASSERT_EQ(sprite.m_frames.size(), 5u);

    const auto& first = sprite.m_frames[0]->m_places;
    ASSERT_EQ(first.size(), 2u);
    // The object is in front at depth 1, and the pulsing copy behind it at 0.
    ExpectPlainNew(*first[0], 1, kObjectId);
    ExpectPlainNew(*first[1], 0, kObjectId);

    // Scales 1.0, 1.025, 1.05 and 1.075 in single precision, truncated to 16.16; the
    // centre (1000, 500) stays put up to the truncation of the pivot products.
    struct Step {
        int32_t scale, tx, ty, alpha;
    };
    const Step steps[4] = {
        {65536, 0, 0, 100}, {67174, -24, -12, 75}, {68812, -49, -24, 50}, {70451, -74, -37, 25}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "k " << k);
        const auto& places = sprite.m_frames[1 + k]->m_places;
        ASSERT_EQ(places.size(), 1u);
        const CPlaceObject& p = *places[0];
        EXPECT_EQ(p.m_depth, 0);
        EXPECT_EQ(p.m_move, 1);
        EXPECT_EQ(p.m_hasCharacter, 0);
        EXPECT_EQ(p.m_matrix.m_hasScale, 1);
        EXPECT_EQ(p.m_matrix.m_hasRotate, 0);
        EXPECT_EQ(p.m_matrix.m_scaleX, steps[k].scale);
        EXPECT_EQ(p.m_matrix.m_scaleY, steps[k].scale);
        EXPECT_EQ(p.m_matrix.m_translateX, steps[k].tx);
        EXPECT_EQ(p.m_matrix.m_translateY, steps[k].ty);
        EXPECT_EQ(p.m_hasCxform, 1);
        // Opacity falls by 25 a frame, 100, 75, 50 then 25. The last gives multA 25 x 2.56 = 64.
        EXPECT_EQ(p.m_cxform.m_multA, static_cast<int32_t>(steps[k].alpha * 2.56));
        // Full opacity changes nothing, so the first frame has no multiply terms.
        EXPECT_EQ(p.m_cxform.m_hasMult, k == 0 ? 0 : 1);
    }
}

TEST_F(EffectsTest, DropShadowIsOffsetByATwentiethOfTheWidthOnBothAxes) {
    struct Case {
        int32_t w, h, offset;
    };
    // The height never counts; widths below 20 twips give no offset.
    const Case cases[] = {{2000, 1000, 100}, {2000, 20, 100}, {1999, 4000, 99}, {19, 19, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const CSprite& sprite = Sprite(BuildDropShadowSprite(kObjectId, c.w, c.h, manager, movie));
        EXPECT_EQ(sprite.m_bounds, (kino::swf::SwfRect{0, c.w, 0, c.h}));
        ASSERT_EQ(sprite.m_frames.size(), 1u);
        const auto& places = sprite.m_frames[0]->m_places;
        ASSERT_EQ(places.size(), 2u);
        // The object is in front at depth 1. The shadow is a second placement of the same
        // character, behind it at depth 0.
        ExpectPlainNew(*places[0], 1, kObjectId);

        const CPlaceObject& shadow = *places[1];
        EXPECT_EQ(shadow.m_depth, 0);
        EXPECT_EQ(shadow.m_hasCharacter, 1);
        EXPECT_EQ(shadow.m_characterId, kObjectId);
        EXPECT_EQ(shadow.m_matrix.m_hasScale, 0);
        EXPECT_EQ(shadow.m_matrix.m_hasRotate, 0);
        EXPECT_EQ(shadow.m_matrix.m_scaleX, 65536);
        EXPECT_EQ(shadow.m_matrix.m_translateX, c.offset);
        EXPECT_EQ(shadow.m_matrix.m_translateY, c.offset);
        // Nearly black: every colour pulled down by 255 and kept at 1 %, alpha 25 %.
        ASSERT_EQ(shadow.m_hasCxform, 1);
        EXPECT_EQ(shadow.m_cxform.m_hasAdd, 1);
        EXPECT_EQ(shadow.m_cxform.m_hasMult, 1);
        // Adding -255 to each colour channel and keeping 2/256 of it, roughly 1 %, drives it to
        // near black. Alpha 64 of 256 is 25 %.
        EXPECT_EQ(shadow.m_cxform.m_addR, -255);
        EXPECT_EQ(shadow.m_cxform.m_addG, -255);
        EXPECT_EQ(shadow.m_cxform.m_addB, -255);
        EXPECT_EQ(shadow.m_cxform.m_multR, 2);
        EXPECT_EQ(shadow.m_cxform.m_multB, 2);
        EXPECT_EQ(shadow.m_cxform.m_multA, 64);
    }
}

TEST_F(EffectsTest, AllEffectsNestInsideOutWithGrowingIds) {
    CVFBBitmapObject object;
    object.m_charId = kObjectId;
    object.m_width = kW;
    object.m_height = kH;
    object.m_sfxStarburst = object.m_sfxBlur = object.m_sfxPulse = object.m_sfxDropShadow = 1;

    const int32_t outer = WrapInEffectSprites(object, kObjectId, manager, movie);
    // Star burst takes the first id, the drop shadow the last, and it is what is placed.
    EXPECT_EQ(outer, kFirstFreeId + 3);
    ASSERT_EQ(movie.m_sprites.size(), 4u);
    const int32_t star = kFirstFreeId, blur = star + 1, pulse = star + 2, shadow = star + 3;
    EXPECT_EQ(movie.m_sprites[0]->m_id, star);
    EXPECT_EQ(movie.m_sprites[1]->m_id, blur);
    EXPECT_EQ(movie.m_sprites[2]->m_id, pulse);
    EXPECT_EQ(movie.m_sprites[3]->m_id, shadow);
    // Each sprite places the one inside it: 5 placements for star burst and blur, 2 for pulse and
    // drop shadow. Every sprite keeps the object's bounds.
    EXPECT_EQ(PlacedCharacters(Sprite(star)), std::vector<int>(5, kObjectId));
    EXPECT_EQ(PlacedCharacters(Sprite(blur)), std::vector<int>(5, star));
    EXPECT_EQ(PlacedCharacters(Sprite(pulse)), std::vector<int>(2, blur));
    EXPECT_EQ(PlacedCharacters(Sprite(shadow)), std::vector<int>(2, pulse));
    for (const auto& sprite : movie.m_sprites)
        EXPECT_EQ(sprite->m_bounds, (kino::swf::SwfRect{0, kW, 0, kH}));
}

TEST_F(EffectsTest, OnlyTheSwitchedOnEffectsWrap) {
    CVFBBitmapObject object;
    object.m_width = kW;
    object.m_height = kH;
    // With no effect switched on, the id passed in comes back unchanged, no sprite is made and no
    // id is taken.
    EXPECT_EQ(WrapInEffectSprites(object, kObjectId, manager, movie), kObjectId);
    EXPECT_TRUE(movie.m_sprites.empty());
    EXPECT_EQ(manager.GetNextCharacterId(), kFirstFreeId);

    // Trail makes no sprite; blur and drop shadow wrap one another directly.
    object.m_sfxTrail = object.m_sfxBlur = object.m_sfxDropShadow = 1;
    // The first call made nothing, so blur takes id 40 and drop shadow 41, and drop shadow wraps
    // blur directly.
    const int32_t outer = WrapInEffectSprites(object, kObjectId, manager, movie);
    ASSERT_EQ(movie.m_sprites.size(), 2u);
    EXPECT_EQ(movie.m_sprites[0]->m_frames.size(), 13u);  // blur
    EXPECT_EQ(movie.m_sprites[1]->m_frames.size(), 1u);   // drop shadow
    EXPECT_EQ(outer, movie.m_sprites[1]->m_id);
    EXPECT_EQ(PlacedCharacters(*movie.m_sprites[1]), std::vector<int>(2, movie.m_sprites[0]->m_id));
}

TEST_F(EffectsTest, LinkedObjectsEffectsWrapTheButton) {
    CVFBBitmapObject object;
    object.m_charId = kObjectId;
    object.m_width = kW;
    object.m_height = kH;
    object.m_linkType = 1;
    object.m_link = "page.htm";
    object.m_sfxStarburst = object.m_sfxPulse = 1;

    // The link button is built first and takes id 40. The effects then wrap the button's id in
    // place of the object's.
    const int32_t button = BuildLinkButton(object, manager, movie);
    const int32_t outer = WrapInEffectSprites(object, button, manager, movie);
    // Button and hit shape first, then the two sprites.
    EXPECT_EQ(button, kFirstFreeId);
    ASSERT_EQ(movie.m_sprites.size(), 2u);
    // The button and its hit shape use 40 and 41. Star burst gets 42 and pulse 43, and pulse is
    // the outer sprite.
    EXPECT_EQ(movie.m_sprites[0]->m_id, kFirstFreeId + 2);
    EXPECT_EQ(outer, kFirstFreeId + 3);
    EXPECT_EQ(PlacedCharacters(*movie.m_sprites[0]), std::vector<int>(5, button));
    EXPECT_EQ(PlacedCharacters(*movie.m_sprites[1]), std::vector<int>(2, kFirstFreeId + 2));
}

namespace {

std::unique_ptr<kino::swf::CDefineShape> Square(int32_t id) {
    // A shape with one fill style, a style change that selects it, one straight edge and an end
    // record. It gives the writer a real character for the effect sprites to place.
    auto shape = std::make_unique<kino::swf::CDefineShape>();
    shape->m_id = static_cast<int16_t>(id);
    shape->m_bounds = {0, kW, 0, kH};
    shape->m_styles.m_fillStyles.push_back(std::make_unique<kino::swf::CFillStyle>(0xFF0000FFu));
    auto start = std::make_unique<kino::swf::CStyleChangeRecord>();
    start->m_hasFillStyle0 = 1;
    start->m_fillStyle0 = 1;
    shape->m_styles.m_records.push_back(std::move(start));
    shape->m_styles.m_records.push_back(std::make_unique<kino::swf::CStraightEdgeRecord>(kW, 0));
    shape->m_styles.m_records.push_back(std::make_unique<kino::swf::CShapeRecord>());
    return shape;
}

}  // namespace

TEST_F(EffectsTest, NestedSpritesWriteInnermostFirst) {
    CVFBBitmapObject object;
    object.m_width = kW;
    object.m_height = kH;
    object.m_sfxStarburst = object.m_sfxBlur = object.m_sfxPulse = object.m_sfxDropShadow = 1;
    movie.m_shapes.push_back(Square(kObjectId));
    const int32_t outer = WrapInEffectSprites(object, kObjectId, manager, movie);

    // Placing the outer sprite makes the movie's first frame show the whole nest.
    PlaceInFirstFrame(movie, outer);

    // SetBackgroundColor, the shape, the four sprites from the inside out, the
    // placement, ShowFrame, End.
    const std::vector<Tag> tags = Tags(movie.WriteSwfToBytes());
    ASSERT_FALSE(tags.empty());
    ASSERT_EQ(Codes(tags), (std::vector<int>{9, 32, 39, 39, 39, 39, 26, 1, 0}));
    // The first word of the DefineShape body is the shape's id.
    EXPECT_EQ(tags[1].Word(0), kObjectId);
    // Each DefineSprite: its id, then its frame count.
    const int frameCounts[4] = {13, 13, 5, 1};
    for (int n = 0; n < 4; ++n) {
        // The sprites are written innermost first, so ids 40 to 43 appear in order. Each is
        // defined before the sprite that places it.
        EXPECT_EQ(tags[2 + n].Word(0), kFirstFreeId + n);
        EXPECT_EQ(tags[2 + n].Word(2), frameCounts[n]);
    }
    // PlaceObject2 of a new character with a matrix (flags 0x06), depth 30, the outer sprite.
    EXPECT_EQ(tags[6].body.at(0), 0x06);
    // After the flags byte comes the depth word at offset 1, then the character id word at offset
    // 3.
    EXPECT_EQ(tags[6].Word(1), 30);
    EXPECT_EQ(tags[6].Word(3), outer);
}

TEST(TrailCopies, FollowFainterLaterAndLowerInPairs) {
    // An instance pair: a begin instance at index 0, whose tween ends at the instance at index 1.
    CFOInstanceLibrary instances;
    auto begin = std::make_unique<CFOInstance>();
    begin->m_charId = 9;
    begin->m_depth = 30;
    begin->m_startFrame = 12;
    begin->m_state.m_x = 15;
    begin->m_state.m_scaleX = 2.0f;
    begin->m_state.m_alpha = 100;
    begin->m_tween.m_endInstance = 1;
    begin->m_tween.m_tweenObject = 3;
    begin->m_tween.m_posStyle = 2;
    begin->m_tween.m_alphaStyle = 1;
    auto end = std::make_unique<CFOInstance>();
    end->m_charId = 9;
    end->m_depth = 30;
    end->m_startFrame = 67;
    end->m_endFrame = 72;
    end->m_state.m_x = 200;
    end->m_state.m_alpha = 60;
    ASSERT_EQ(instances.Append(std::move(begin)), 0);
    ASSERT_EQ(instances.Append(std::move(end)), 1);

    // Four copies are appended as begin/end pairs, so 2 + 4 x 2 = 10 instances.
    AddTrailCopies(instances, 0, 1);
    ASSERT_EQ(instances.GetCount(), 10);

    // 100 % scaled by 0.5, 0.25, 0.1666667 and 0.125; 60 % by the same.
    const int32_t beginAlpha[4] = {50, 25, 16, 12};
    const int32_t endAlpha[4] = {30, 15, 10, 7};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(testing::Message() << "copy " << i);
        // Copy i's begin sits at 2i and its end at 2i + 1. Each copy starts i frames later and i
        // depths lower, so it sits behind the original.
        const int32_t b = 2 * i, e = 2 * i + 1;
        const CFOInstance& bc = *instances.GetAt(b);
        const CFOInstance& ec = *instances.GetAt(e);
        EXPECT_EQ(bc.m_startFrame, 12 + i);
        EXPECT_EQ(ec.m_startFrame, 67 + i);
        EXPECT_EQ(bc.m_depth, 30 - i);
        EXPECT_EQ(ec.m_depth, 30 - i);
        EXPECT_EQ(bc.m_endFrame, -1);
        // The end copies keep the original end frame of 72, so every copy stops with the original.
        EXPECT_EQ(ec.m_endFrame, 72);
        EXPECT_EQ(bc.m_charId, 9);
        EXPECT_EQ(bc.m_state.m_alpha, beginAlpha[i - 1]);
        EXPECT_EQ(ec.m_state.m_alpha, endAlpha[i - 1]);
        // The rest of the state and the tween styles are copied whole.
        EXPECT_EQ(bc.m_state.m_x, 15);
        EXPECT_EQ(bc.m_state.m_scaleX, 2.0f);
        EXPECT_EQ(ec.m_state.m_x, 200);
        // Each begin copy's tween points to its own end copy. The end copies point nowhere, with
        // -1.
        EXPECT_EQ(bc.m_tween.m_endInstance, e);
        EXPECT_EQ(bc.m_tween.m_tweenObject, 3);
        EXPECT_EQ(bc.m_tween.m_posStyle, 2);
        EXPECT_EQ(bc.m_tween.m_alphaStyle, 1);
        EXPECT_EQ(ec.m_tween.m_endInstance, -1);
    }
    // The originals are untouched.
    EXPECT_EQ(instances.GetAt(0)->m_tween.m_endInstance, 1);
    EXPECT_EQ(instances.GetAt(0)->m_state.m_alpha, 100);
    EXPECT_EQ(instances.GetAt(1)->m_depth, 30);
}

TEST(TrailCopies, KeepOpacitiesWhoseShareFallsOutsideZeroToHundred) {
    struct Case {
        int32_t alpha;
        int32_t copies[4];
    };
    const Case cases[] = {
        // 125 is too much for the first copy, which keeps 250; the others fit.
        {250, {250, 62, 41, 31}}, {-10, {-10, -10, -10, -10}}, {0, {0, 0, 0, 0}},
        {1, {0, 0, 0, 0}},        {200, {100, 50, 33, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opacity " << c.alpha);
        CFOInstanceLibrary instances;
        for (int n = 0; n < 2; ++n) {
            auto instance = std::make_unique<CFOInstance>();
            instance->m_state.m_alpha = c.alpha;
            instances.Append(std::move(instance));
        }
        AddTrailCopies(instances, 0, 1);
        ASSERT_EQ(instances.GetCount(), 10);
        for (int i = 0; i < 4; ++i) {
            // The begin and end copies of each pair get the same opacity, because both originals
            // hold c.alpha.
            EXPECT_EQ(instances.GetAt(2 + 2 * i)->m_state.m_alpha, c.copies[i]);
            EXPECT_EQ(instances.GetAt(3 + 2 * i)->m_state.m_alpha, c.copies[i]);
        }
    }
}

TEST(TrailCopies, NothingForAnUnknownInstance) {
    CFOInstanceLibrary instances;
    instances.Append(std::make_unique<CFOInstance>());
    // Index 1 does not exist in a one-instance library, and -1 is no index at all, so neither call
    // adds anything.
    AddTrailCopies(instances, 0, 1);
    AddTrailCopies(instances, -1, 0);
    EXPECT_EQ(instances.GetCount(), 1);
}
