/*
 * Round-trip tests of the stored forms of SWF timeline objects: placements, removals, control
 * tags, frames and sprites. Each test lays out the expected bytes by hand with OldWriter and the
 * shared form builders. CheckForm then writes the object, compares those bytes, reads them back,
 * writes again and checks that every shorter prefix fails with EndOfFile. FullPlace and
 * SampleFrame build filled-in objects, and PlaceForm and FrameForm mirror their layouts; the frame
 * and sprite tests reuse FrameForm, so nested objects share one layout. The forged inputs at the
 * end are checked only for the exception cause they raise.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formcheck.h"
#include "oldwriter.h"
#include "swf/action.h"
#include "swf/controltag.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/ctsetbgcolor.h"
#include "swf/frame.h"
#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swf/sprite.h"
#include "swf/swfstream.h"

namespace kino::model {
namespace {

using namespace formcheck;

// --- Placements ---------------------------------------------------------------------

std::unique_ptr<swf::CPlaceObject> FullPlace(int16_t depth, int16_t id, int32_t seed) {
    // Four of the seven flags are set, yet clip depth and ratio get values too, so the form must
    // store them even with their flags clear. With depth 1 and seed 3, the ratio is -3, the clip
    // depth is 6 and the name is "inst3".
    auto p = std::make_unique<swf::CPlaceObject>();
    p->m_hasCharacter = 1;
    p->m_hasMatrix = 1;
    p->m_hasCxform = 1;
    p->m_hasName = 1;
    p->m_depth = depth;
    p->m_characterId = id;
    p->m_ratio = static_cast<int16_t>(-seed);
    p->m_clipDepth = static_cast<int16_t>(depth + 5);
    p->m_name = "inst" + std::to_string(seed);
    p->m_matrix = SampleMatrix(seed);
    p->m_cxform = SampleCxform(seed);
    p->m_version = 1;
    return p;
}

// Expected form of one placement after its class header. It writes a leading 1, then the seven
// flags as 32-bit values in stored order. The colour transform and matrix follow, then five shorts
// and the name. The flag order here is not the member order, so it must follow the order
// PlaceFlagsAreStoredInTheirOwnOrder pins down.
void PlaceForm(OldWriter& w, const swf::CPlaceObject& p) {
    w.I32(1).I32(p.m_hasCharacter).I32(p.m_hasClipDepth).I32(p.m_hasCxform).I32(p.m_hasMatrix);
    w.I32(p.m_move).I32(p.m_hasName).I32(p.m_hasRatio);
    CxformForm(w, p.m_cxform);
    MatrixForm(w, p.m_matrix);
    I16(w, p.m_clipDepth);
    I16(w, p.m_depth);
    I16(w, p.m_characterId);
    I16(w, p.m_ratio);
    I16(w, p.m_version);
    w.Str(p.m_name.str());
}

// A member-by-member check that adds to the byte comparison CheckForm makes. It covers the matrix
// and colour transform through the shared comparers.
void ExpectSamePlace(const swf::CPlaceObject& a, const swf::CPlaceObject& b) {
    EXPECT_EQ(a.m_hasClipDepth, b.m_hasClipDepth);
    EXPECT_EQ(a.m_hasName, b.m_hasName);
    EXPECT_EQ(a.m_hasRatio, b.m_hasRatio);
    EXPECT_EQ(a.m_hasCxform, b.m_hasCxform);
    EXPECT_EQ(a.m_hasMatrix, b.m_hasMatrix);
    EXPECT_EQ(a.m_hasCharacter, b.m_hasCharacter);
    EXPECT_EQ(a.m_move, b.m_move);
    EXPECT_EQ(a.m_depth, b.m_depth);
    EXPECT_EQ(a.m_characterId, b.m_characterId);
    EXPECT_EQ(a.m_ratio, b.m_ratio);
    EXPECT_EQ(a.m_name, b.m_name);
    ExpectSameMatrix(a.m_matrix, b.m_matrix);
    ExpectSameCxform(a.m_cxform, b.m_cxform);
    EXPECT_EQ(a.m_clipDepth, b.m_clipDepth);
    EXPECT_EQ(a.m_version, b.m_version);
}

// Each flag alone, so that the stored order of the seven flags shows.
TEST(TimelineForms, PlaceFlagsAreStoredInTheirOwnOrder) {
    struct Case {
        const char* flag;
        // A pointer to the flag member, so that one loop can set each flag on a default placement
        // in turn.
        uint8_t swf::CPlaceObject::*member;
        int slot;  // position among the stored flags
    };
    const Case cases[] = {
        {"character", &swf::CPlaceObject::m_hasCharacter, 0},
        {"clip depth", &swf::CPlaceObject::m_hasClipDepth, 1},
        {"cxform", &swf::CPlaceObject::m_hasCxform, 2},
        {"matrix", &swf::CPlaceObject::m_hasMatrix, 3},
        {"move", &swf::CPlaceObject::m_move, 4},
        {"name", &swf::CPlaceObject::m_hasName, 5},
        {"ratio", &swf::CPlaceObject::m_hasRatio, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        swf::CPlaceObject place;
        place.*c.member = 1;
        OldWriter w;
        w.NewClass("CPlaceObject", 1).I32(1);
        // Only the case's slot holds 1. If the form stored two flags in swapped order, the 1 would
        // land in another slot and the byte comparison would fail for that case.
        for (int slot = 0; slot < 7; ++slot) w.I32(slot == c.slot ? 1 : 0);
        CxformForm(w, swf::CColorTransform());
        MatrixForm(w, swf::CMatrix());
        // This is the form of a default placement: four zero shorts, version 2 and an empty name.
        // CheckForm requires a default CPlaceObject to write exactly these bytes.
        w.U16(0).U16(0).U16(0).U16(0).U16(2).Str("");
        const std::unique_ptr<swf::CPlaceObject> back = CheckForm<swf::CPlaceObject>(place, w.Get());
        ASSERT_NE(back, nullptr);
        ExpectSamePlace(place, *back);
    }
}

TEST(TimelineForms, PlaceKeepsEveryField) {
    const std::unique_ptr<swf::CPlaceObject> place = FullPlace(-30, 0x4321, 3);
    // Each short gets two different bytes, so the tail shows both position and byte order. Depth
    // -30 is 0xFFE2 and is stored as E2 FF; character 0x4321 is stored as 21 43.
    place->m_clipDepth = 0x0102;
    place->m_ratio = 0x0304;
    OldWriter w;
    w.NewClass("CPlaceObject", 1);
    PlaceForm(w, *place);
    // The shorts in stored order: clip depth, depth, character, ratio, version; then the name.
    const Bytes& bytes = w.Get();
    // The tail is 16 bytes: five shorts (10 bytes), the one-byte length 5, and the five characters
    // of "inst3".
    const Bytes tail(bytes.end() - 16, bytes.end());
    EXPECT_EQ(tail, (Bytes{0x02, 0x01, 0xE2, 0xFF, 0x21, 0x43, 0x04, 0x03, 0x01, 0x00, 5, 'i',
                           'n', 's', 't', '3'}));
    const std::unique_ptr<swf::CPlaceObject> back = CheckForm<swf::CPlaceObject>(*place, bytes);
    ASSERT_NE(back, nullptr);
    ExpectSamePlace(*place, *back);
}

TEST(TimelineForms, RemoveKeepsDepthCharacterAndVersion) {
    // The constructor takes depth, version and character, but the form stores depth and character
    // as shorts, then version as a 32-bit value. So -7 is written as 0xFFF9.
    const swf::CRemoveObject remove(-7, 2, 0x0A0B);
    OldWriter w;
    w.NewClass("CRemoveObject", 1).I32(1).U16(0xFFF9).U16(0x0A0B).I32(2);
    const std::unique_ptr<swf::CRemoveObject> back = CheckForm<swf::CRemoveObject>(remove, w.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_depth, -7);
    EXPECT_EQ(back->m_characterId, 0x0A0B);
    EXPECT_EQ(back->m_version, 2);
}

// --- Control tags ------------------------------------------------------------------

TEST(TimelineForms, ControlTagsKeepCodeAndFields) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<swf::CControlTag>()> make;
        Bytes expected;
    };
    // Each form is the class header, a 1 and the code as a short. Subclasses then add a second 1
    // before their own fields; 9 and 43 are the codes these subclasses write.
    const Case cases[] = {
        // The plain base keeps whatever code it carries.
        {"plain", [] { return std::make_unique<swf::CControlTag>(int16_t{77}); },
         OldWriter().NewClass("CControlTag", 1).I32(1).U16(77).Get()},
        {"background", [] { return std::make_unique<swf::CCTSetBgColor>(uint8_t{0x11}, uint8_t{0x80}, uint8_t{0xFE}); },
         OldWriter().NewClass("CCTSetBgColor", 1).I32(1).U16(9).I32(1).U8(0x11).U8(0x80).U8(0xFE)
             .Get()},
        {"label", [] { return std::make_unique<swf::CCTFrameLabel>("Scene 3"); },
         OldWriter().NewClass("CCTFrameLabel", 1).I32(1).U16(43).I32(1).Str("Scene 3").Get()},
        {"empty label", [] { return std::make_unique<swf::CCTFrameLabel>(""); },
         OldWriter().NewClass("CCTFrameLabel", 1).I32(1).U16(43).I32(1).Str("").Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<swf::CControlTag> tag = c.make();
        // The object is read through the base family, so the class named in the bytes must select
        // the subclass. CheckForm also checks that the type read back matches.
        const std::unique_ptr<swf::CControlTag> back = CheckForm<swf::CControlTag>(*tag, c.expected);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_code, tag->m_code);
    }
}

// Frames and movies pick control tags by code; a subclass stored with another code
// than its own would be taken for something it is not.
TEST(TimelineForms, ControlTagWithAForeignCodeIsRefused) {
    // Each form is valid apart from its code. The label carries 12, which the DoAction form uses;
    // the background colour carries 15; the DoAction carries 43, the label's code.
    EXPECT_EQ(ReadFailure<swf::CControlTag>(
                  OldWriter().NewClass("CCTFrameLabel", 1).I32(1).U16(12).I32(1).Str("x").Get()),
              Cause::BadFormat);
    EXPECT_EQ(ReadFailure<swf::CControlTag>(OldWriter()
                                                .NewClass("CCTSetBgColor", 1)
                                                .I32(1)
                                                .U16(15)
                                                .I32(1)
                                                .U8(0)
                                                .U8(0)
                                                .U8(0)
                                                .Get()),
              Cause::BadFormat);
    EXPECT_EQ(ReadFailure<swf::CControlTag>(
                  OldWriter().NewClass("CCTDoAction", 1).I32(1).U16(43).I32(1).U16(0).Get()),
              Cause::BadFormat);
}

// --- Frames and sprites ------------------------------------------------------------

std::unique_ptr<swf::CFrame> SampleFrame(int32_t seed) {
    // The frame fills every owned list. It has two placements at depth 1, a full one and a move
    // carrying only a matrix. It also holds one removal at depth 2, a label "f<seed>" and a
    // DoAction.
    auto f = std::make_unique<swf::CFrame>();
    f->m_places.push_back(FullPlace(1, 10, seed));
    auto move = std::make_unique<swf::CPlaceObject>();
    move->m_move = 1;
    move->m_hasMatrix = 1;
    move->m_depth = 1;
    move->m_matrix = SampleMatrix(seed + 1);
    f->m_places.push_back(std::move(move));
    f->m_removes.push_back(std::make_unique<swf::CRemoveObject>(int16_t{2}, 2, int16_t{0}));
    f->m_controlTags.push_back(std::make_unique<swf::CCTFrameLabel>("f" + std::to_string(seed)));
    swf::ActionList actions;
    actions.push_back(std::make_unique<swf::CActionStop>());
    f->m_controlTags.push_back(std::make_unique<swf::CCTDoAction>(std::move(actions)));
    return f;
}

void FrameForm(OldWriter& w, const swf::CFrame& f) {
    // Counts are shorts. Each element follows as a complete nested object started with NewObject.
    w.I32(1).U16(static_cast<uint32_t>(f.m_places.size()));
    for (const auto& p : f.m_places) PlaceForm(w.NewObject("CPlaceObject", 1), *p);
    w.U16(static_cast<uint32_t>(f.m_removes.size()));
    for (const auto& r : f.m_removes) {
        w.NewObject("CRemoveObject", 1).I32(1);
        I16(w, r->m_depth);
        I16(w, r->m_characterId);
        w.I32(r->m_version);
    }
    // The sample's control tags: its label, then a DoAction holding a Stop.
    w.U16(2);
    // The cast and the fixed control tags written below fit only frames built by SampleFrame, so
    // FrameForm serves only those.
    const auto& label = static_cast<const swf::CCTFrameLabel&>(*f.m_controlTags[0]);
    w.NewObject("CCTFrameLabel", 1).I32(1).U16(43).I32(1).Str(label.m_label);
    // After code 12 and a 1 comes the action count 1, then the Stop, whose form here is its class
    // header alone.
    w.NewObject("CCTDoAction", 1).I32(1).U16(12).I32(1).U16(1);
    w.NewObject("CActionStop", 1);
}

void ExpectSameFrame(const swf::CFrame& a, const swf::CFrame& b) {
    ASSERT_EQ(a.m_places.size(), b.m_places.size());
    for (size_t i = 0; i < a.m_places.size(); ++i) ExpectSamePlace(*a.m_places[i], *b.m_places[i]);
    ASSERT_EQ(a.m_removes.size(), b.m_removes.size());
    for (size_t i = 0; i < a.m_removes.size(); ++i) {
        EXPECT_EQ(a.m_removes[i]->m_depth, b.m_removes[i]->m_depth);
        EXPECT_EQ(a.m_removes[i]->m_characterId, b.m_removes[i]->m_characterId);
        EXPECT_EQ(a.m_removes[i]->m_version, b.m_removes[i]->m_version);
    }
    ASSERT_EQ(a.m_controlTags.size(), b.m_controlTags.size());
    for (size_t i = 0; i < a.m_controlTags.size(); ++i) {
        // Control tags have no member comparison, so their dynamic type and their written form
        // stand in for one.
        EXPECT_EQ(typeid(*a.m_controlTags[i]), typeid(*b.m_controlTags[i]));
        EXPECT_EQ(WriteOne<swf::CControlTag>(*a.m_controlTags[i]),
                  WriteOne<swf::CControlTag>(*b.m_controlTags[i]));
    }
}

TEST(TimelineForms, FrameKeepsPlacesRemovesAndControlTagsInOrder) {
    const std::unique_ptr<swf::CFrame> frame = SampleFrame(4);
    OldWriter w;
    FrameForm(w.NewObject("CFrame", 1), *frame);
    const std::unique_ptr<swf::CFrame> back = CheckForm<swf::CFrame>(*frame, w.Get());
    ASSERT_NE(back, nullptr);
    ExpectSameFrame(*frame, *back);
}

// These are the bytes of the SWF tag the sprite's writer emits, separate from the archive form
// checked above.
Bytes DefineSpriteBytes(swf::CSprite& sprite) {
    swf::CSwfStream s;
    sprite.MakeWriter()->Write(s);
    return s.ToBytes();
}

TEST(TimelineForms, SpriteKeepsDefinitionFramesAndBounds) {
    swf::CSprite sprite;
    sprite.m_id = 0x0203;
    sprite.m_frameCount = 7;
    sprite.m_bounds = {-100, 2000, -50, 1500};
    sprite.m_frames.push_back(SampleFrame(1));
    // An empty frame in the middle, whose form is a 1 and three zero counts.
    sprite.m_frames.push_back(std::make_unique<swf::CFrame>());
    sprite.m_frames.push_back(SampleFrame(2));

    OldWriter w;
    // The header is a 1, the written flag 0 as 32 bits, id 0x0203, another 1, the frame count 7,
    // and then 3, the number of stored frames. The count 7 is kept apart from the three frames
    // actually present.
    w.NewObject("CSprite", 1).I32(1).I32(0).U16(0x0203).I32(1).U16(7).U16(3);
    FrameForm(w.NewObject("CFrame", 1), *sprite.m_frames[0]);
    w.NewObject("CFrame", 1).I32(1).U16(0).U16(0).U16(0);
    FrameForm(w.NewObject("CFrame", 1), *sprite.m_frames[2]);
    // Worked example: m_bounds {-100, 2000, -50, 1500} is stored as 2000, -100, 1500, -50.
    w.I32(2000).I32(-100).I32(1500).I32(-50);  // maximum first on each axis

    const std::unique_ptr<swf::CSprite> back = CheckForm<swf::CSprite>(sprite, w.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_id, 0x0203);
    EXPECT_EQ(back->m_written, 0);
    EXPECT_EQ(back->m_frameCount, 7);
    EXPECT_EQ(back->m_bounds, sprite.m_bounds);
    ASSERT_EQ(back->m_frames.size(), 3u);
    for (size_t i = 0; i < 3; ++i) ExpectSameFrame(*sprite.m_frames[i], *back->m_frames[i]);
    // The sprite read back makes the same DefineSprite tag.
    EXPECT_EQ(DefineSpriteBytes(*back), DefineSpriteBytes(sprite));
}

TEST(TimelineForms, WrittenFlagOfASpriteIsKept) {
    swf::CSprite sprite;
    sprite.m_id = 1;
    sprite.m_written = 1;
    OldWriter w;
    // Frame count 0xFFFF reads back as -1, and a default sprite must write it. No frames follow,
    // then the four zero bounds.
    w.NewClass("CSprite", 1).I32(1).I32(1).U16(1).I32(1).U16(0xFFFF).U16(0);
    w.I32(0).I32(0).I32(0).I32(0);
    const std::unique_ptr<swf::CSprite> back = CheckForm<swf::CSprite>(sprite, w.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_written, 1);
    EXPECT_EQ(back->m_frameCount, -1);
}

TEST(TimelineForms, ForgedInputsThrow) {
    // More places than bytes.
    EXPECT_EQ(ReadFailure<swf::CFrame>(
                  OldWriter().NewClass("CFrame", 1).I32(1).U16(0xFFFF).U32(0x40000000).U16(0).Get()),
              Cause::EndOfFile);
    // A placement among the control tags.
    OldWriter placeAsTag;
    // There are zero places and zero removes, then one control tag that is really a placement. It
    // is refused as the wrong class rather than read as a tag.
    placeAsTag.NewObject("CFrame", 1).I32(1).U16(0).U16(0).U16(1);
    PlaceForm(placeAsTag.NewObject("CPlaceObject", 1), swf::CPlaceObject());
    EXPECT_EQ(ReadFailure<swf::CFrame>(placeAsTag.Get()), Cause::BadClass);
    // A sprite among a sprite's frames.
    OldWriter spriteAsFrame;
    spriteAsFrame.NewObject("CSprite", 1).I32(1).I32(0).U16(1).I32(1).U16(1).U16(1);
    spriteAsFrame.U16(0x8001);
    // A sprite where a frame belongs is refused with the same cause as a placement among the tags.
    EXPECT_EQ(ReadFailure<swf::CSprite>(spriteAsFrame.Get()), Cause::BadClass);
    // The same place twice: a back reference would give it two owners.
    OldWriter twice;
    twice.NewObject("CFrame", 1).I32(1).U16(2);
    PlaceForm(twice.NewObject("CPlaceObject", 1), swf::CPlaceObject());
    twice.U16(4).U16(0).U16(0);  // index 4: the place just read
    EXPECT_EQ(ReadFailure<swf::CFrame>(twice.Get()), Cause::BadFormat);
    // A name that claims more bytes than there are.
    OldWriter longName;
    longName.NewClass("CPlaceObject", 1);
    PlaceForm(longName, swf::CPlaceObject());
    Bytes bytes = longName.Get();
    bytes.pop_back();  // the empty name's length byte, replaced by a long length of 4096
    bytes.insert(bytes.end(), {0xFF, 0x00, 0x10, 'a'});
    // Only one name byte follows the 4096 claimed, so the read must stop with EndOfFile.
    EXPECT_EQ(ReadFailure<swf::CPlaceObject>(bytes), Cause::EndOfFile);
}

}  // namespace
}  // namespace kino::model
