/*
 * Checks the stored form of a whole CMovie. Each test builds the expected bytes by hand with
 * OldWriter, passes the model object and those bytes to CheckForm, and inspects the movie it
 * returns. ReadFailure runs forged streams through the reader and gives back the Cause. The
 * expected form is a version word and five header integers (HeaderForm), then nine counted arrays
 * in a fixed order, then one slot for an optional JPEG tables object. FullMovie builds a movie
 * whose definitions refer to one another by id, so the round trip can also be compared through the
 * SWF each copy writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/movie.h"
#include "formcheck.h"
#include "oldwriter.h"
#include "swf/action.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/definebits.h"
#include "swf/definebutton.h"
#include "swf/definefont.h"
#include "swf/definemorphshape.h"
#include "swf/defineshape.h"
#include "swf/definesound.h"
#include "swf/definetext.h"
#include "swf/fillstyle.h"
#include "swf/frame.h"
#include "swf/jpegtables.h"
#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swf/shaperecord.h"
#include "swf/sprite.h"

namespace kino::model {
namespace {

using namespace formcheck;
using engine::CMovie;

// The header values, all away from their defaults.
void SetHeader(CMovie& movie) {
    // Every value differs from the others, so two fields swapped in HeaderForm's expected bytes
    // would show; for example, height 480 and width 640 cannot pass for each other.
    movie.m_reserved = 0x11;
    movie.m_frameCount = 0x2233;
    movie.m_frameRate = 24;
    movie.m_height = 480;
    movie.m_width = 640;
}

// The leading I32(1) is the movie's version. The other five follow SetHeader's fields in stored
// order: reserved, frame count, frame rate, height, width.
void HeaderForm(OldWriter& w) { w.I32(1).I32(0x11).I32(0x2233).I32(24).I32(480).I32(640); }

TEST(MovieForm, EmptyMovieIsHeaderNineEmptyArraysAndNoTables) {
    CMovie movie;
    SetHeader(movie);
    OldWriter w;
    w.NewClass("CMovie", 1);
    HeaderForm(w);
    // One zero count per dictionary array: bitmaps, fonts, frames, morph shapes, shapes, sprites,
    // texts, buttons, sounds. The JPEG tables are not an array, so they take the separate slot
    // that follows.
    for (int i = 0; i < 9; ++i) w.U16(0);
    w.U16(0);  // no JPEG tables
    const std::unique_ptr<CMovie> back = CheckForm<CMovie>(movie, w.Get());
    // Asserting non-null first stops the test on a failed read instead of dereferencing null
    // below.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_reserved, 0x11);
    EXPECT_EQ(back->m_frameCount, 0x2233);
    EXPECT_EQ(back->m_frameRate, 24);
    EXPECT_EQ(back->m_height, 480);
    EXPECT_EQ(back->m_width, 640);
    // No tables were set, so the zero in their slot must read back as a null pointer, not as an
    // empty object.
    EXPECT_EQ(back->m_jpegTables, nullptr);
}

// Frames, sprites and buttons sit third, sixth and eighth among the arrays.
TEST(MovieForm, ArraysOfTheTimelineAndButtonsSitInTheirPlaces) {
    CMovie movie;
    SetHeader(movie);
    movie.m_bgRed = 0;  // the stage colour is not stored
    movie.m_frames.push_back(std::make_unique<swf::CFrame>());
    auto sprite = std::make_unique<swf::CSprite>();
    sprite->m_id = 3;
    movie.m_sprites.push_back(std::move(sprite));
    auto button = std::make_unique<swf::CDefineButton>();
    button->m_id = 4;
    movie.m_buttons.push_back(std::move(button));

    OldWriter w;
    w.NewObject("CMovie", 1);
    HeaderForm(w);
    w.U16(0).U16(0);  // bitmaps, fonts
    // A count of 1, then the frame: its version and three empty arrays.
    w.U16(1).NewObject("CFrame", 1).I32(1).U16(0).U16(0).U16(0);
    w.U16(0).U16(0);  // morph shapes, shapes
    // Count 1, then the sprite's definition part (version 1, written flag 0, id 3), then its own
    // version. The values after that, including the four I32 zeros on the next line, are the rest
    // of the sprite's form.
    w.U16(1).NewObject("CSprite", 1).I32(1).I32(0).U16(3).I32(1).U16(0xFFFF).U16(0);
    w.I32(0).I32(0).I32(0).I32(0);
    w.U16(0);  // texts
    // The button opens with the same definition part as the sprite, here with id 4.
    w.U16(1).NewObject("CDefineButton", 1).I32(1).I32(0).U16(4).I32(1).I32(0).U16(1);
    w.U16(0).U16(0).I32(0).I32(0).I32(0).I32(0);
    w.U16(0);  // sounds
    w.U16(0);  // no JPEG tables

    const std::unique_ptr<CMovie> back = CheckForm<CMovie>(movie, w.Get());
    ASSERT_NE(back, nullptr);
    // The red set to 0 before writing comes back as 255, so the reader sets the stage colour
    // itself rather than taking it from the bytes.
    EXPECT_EQ(back->m_bgRed, 255);
    ASSERT_EQ(back->m_frames.size(), 1u);
    ASSERT_EQ(back->m_sprites.size(), 1u);
    EXPECT_EQ(back->m_sprites[0]->m_id, 3);
    ASSERT_EQ(back->m_buttons.size(), 1u);
    EXPECT_EQ(back->m_buttons[0]->m_id, 4);
}

// --- A movie with something in every dictionary ----------------------------------

std::unique_ptr<swf::CDefineShape> Square(int16_t id, int16_t bitmapId) {
    // Builds a 200 by 200 square filled with bitmap bitmapId. Fill index 1 selects the only fill
    // style. The edges (200,0), (0,200), (-200,0) and (0,-200) sum to zero, so the outline closes
    // at its start. A plain CShapeRecord ends the list, as in every record list in these tests.
    auto shape = std::make_unique<swf::CDefineShape>();
    shape->m_id = id;
    shape->m_bounds = {0, 200, 0, 200};
    auto fill = std::make_unique<swf::CFillStyle>();
    fill->m_type = swf::kFillClippedBitmap;
    fill->m_bitmapId = bitmapId;
    fill->m_matrix = SampleMatrix(2);
    shape->m_styles.m_fillStyles.push_back(std::move(fill));
    auto move = std::make_unique<swf::CStyleChangeRecord>();
    move->m_hasFillStyle0 = 1;
    move->m_fillStyle0 = 1;
    shape->m_styles.m_records.push_back(std::move(move));
    shape->m_styles.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(200, 0));
    shape->m_styles.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(0, 200));
    shape->m_styles.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(-200, 0));
    shape->m_styles.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(0, -200));
    shape->m_styles.m_records.push_back(std::make_unique<swf::CShapeRecord>());
    return shape;
}

// Every placement sets character, matrix and colour transform; seed only varies the sample values,
// so each placement in FullMovie differs from the others.
std::unique_ptr<swf::CPlaceObject> Place(int16_t depth, int16_t id, int32_t seed) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_hasCharacter = 1;
    place->m_hasMatrix = 1;
    place->m_hasCxform = 1;
    place->m_depth = depth;
    place->m_characterId = id;
    place->m_matrix = SampleMatrix(seed);
    place->m_cxform = SampleCxform(seed);
    return place;
}

// Ids 1 to 8 go to bitmap, shape, font, text, morph shape, sound, sprite and button. The
// references match those ids: the shape fills with bitmap 1, the text uses font 3, and the sprite
// and button show shape 2. Frame 1 places shape 2, sprite 7, text 4 and button 8. The morph shape
// and the sound are defined but never placed.
std::unique_ptr<CMovie> FullMovie() {
    auto movie = std::make_unique<CMovie>();
    SetHeader(*movie);

    auto bitmap = std::make_unique<swf::CDefineBits>(uint8_t{1}, 0);
    bitmap->m_id = 1;
    bitmap->m_data = {0xFF, 0xD8, 0x01, 0x02, 0x03, 0xFF, 0xD9};
    movie->m_bitmaps.push_back(std::move(bitmap));
    // Giving the movie tables puts an object in the last slot, unlike the earlier tests, so this
    // movie also covers the non-null case.
    movie->m_jpegTables = std::make_unique<swf::CJPEGTables>();
    movie->m_jpegTables->m_data = {0xFF, 0xD8, 0xAA, 0xBB, 0xFF, 0xD9};
    movie->m_shapes.push_back(Square(2, 1));

    auto font = std::make_unique<swf::CDefineFont>("Verdana", uint8_t{1}, uint8_t{0});
    font->m_id = 3;
    movie->m_fonts.push_back(std::move(font));
    auto text = std::make_unique<swf::CDefineText>();
    text->m_id = 4;
    text->m_bounds = {0, 300, 0, 100};
    auto style = std::make_unique<swf::CTextStyleChangeRecord>();
    style->m_hasFont = 1;
    style->m_fontId = 3;
    style->m_textHeight = 240;
    text->m_records.push_back(std::move(style));
    movie->m_texts.push_back(std::move(text));

    auto morph = std::make_unique<swf::CDefineMorphShape>();
    morph->m_id = 5;
    morph->m_startBounds = {0, 10, 0, 10};
    morph->m_endBounds = {0, 20, 0, 20};
    movie->m_morphShapes.push_back(std::move(morph));

    const uint8_t mp3[] = {0xFF, 0xFB, 0x90, 0x00, 0x01, 0x02};
    auto sound = std::make_unique<swf::CDefineSound>(swf::kSoundFormatMp3, mp3, sizeof mp3);
    sound->m_id = 6;
    movie->m_sounds.push_back(std::move(sound));

    // A sprite that shows the shape, then moves it.
    auto sprite = std::make_unique<swf::CSprite>();
    sprite->m_id = 7;
    // Two frames, matching the two pushed below. The first places shape 2 at depth 1; the second
    // moves depth 1 to a new matrix without naming a character.
    sprite->m_frameCount = 2;
    sprite->m_bounds = {0, 200, 0, 200};
    sprite->m_frames.push_back(std::make_unique<swf::CFrame>());
    sprite->m_frames.back()->m_places.push_back(Place(1, 2, 1));
    sprite->m_frames.push_back(std::make_unique<swf::CFrame>());
    auto move = std::make_unique<swf::CPlaceObject>();
    move->m_move = 1;
    move->m_hasMatrix = 1;
    move->m_depth = 1;
    move->m_matrix = SampleMatrix(9);
    sprite->m_frames.back()->m_places.push_back(std::move(move));
    movie->m_sprites.push_back(std::move(sprite));

    // A link button over the shape.
    auto button = std::make_unique<swf::CDefineButton>();
    button->m_id = 8;
    button->m_version = 2;
    button->m_bounds = {0, 200, 0, 200};
    auto record = std::make_unique<swf::CButtonRecord>(int16_t{2}, int16_t{1}, true, true, true,
                                                       true);
    record->m_cxform = SampleCxform(4);
    button->m_records.push_back(std::move(record));
    swf::ActionList link;
    link.push_back(std::make_unique<swf::CActionGetUrl>("http://k.example/", "_blank"));
    button->m_conditions.push_back(
        std::make_unique<swf::CActionCondition>(int16_t{0x0008}, std::move(link)));
    movie->m_buttons.push_back(std::move(button));

    // Frame 1: label, script, the shape, the sprite, the text and the button.
    auto first = std::make_unique<swf::CFrame>();
    first->m_controlTags.push_back(std::make_unique<swf::CCTFrameLabel>("Scene 1"));
    swf::ActionList script;
    script.push_back(std::make_unique<swf::CActionPush>(std::string("counter")));
    script.push_back(std::make_unique<swf::CActionPush>(int32_t{3}));
    script.push_back(std::make_unique<swf::CActionSetVariable>());
    script.push_back(std::make_unique<swf::CActionGoToLabel>("Scene 2"));
    first->m_controlTags.push_back(std::make_unique<swf::CCTDoAction>(std::move(script)));
    // Depths 10 to 13 are distinct. Frame 2 removes 10 and 11, which leaves the text and the
    // button in place.
    first->m_places.push_back(Place(10, 2, 3));
    first->m_places.push_back(Place(11, 7, 5));
    first->m_places.push_back(Place(12, 4, 6));
    first->m_places.push_back(Place(13, 8, 7));
    movie->m_frames.push_back(std::move(first));
    // Frame 2: two objects go, the label of the next scene, a stop.
    auto second = std::make_unique<swf::CFrame>();
    second->m_removes.push_back(std::make_unique<swf::CRemoveObject>(int16_t{10}, 1, int16_t{2}));
    second->m_removes.push_back(std::make_unique<swf::CRemoveObject>(int16_t{11}, 2, int16_t{0}));
    second->m_controlTags.push_back(std::make_unique<swf::CCTFrameLabel>("Scene 2"));
    swf::ActionList stop;
    stop.push_back(std::make_unique<swf::CActionStop>());
    second->m_controlTags.push_back(std::make_unique<swf::CCTDoAction>(std::move(stop)));
    movie->m_frames.push_back(std::move(second));
    return movie;
}

// Returns the offset of the first occurrence of name, or bytes.size() when it is absent, so an
// absent name compares as later than every present one.
size_t Find(const Bytes& bytes, const std::string& name) {
    const auto it = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    return static_cast<size_t>(it - bytes.begin());
}

TEST(MovieForm, FullMovieReadsBackIntoTheSameMovie) {
    const std::unique_ptr<CMovie> movie = FullMovie();
    movie->m_bgGreen = 0;
    const Bytes bytes = WriteOne<CMovie>(*movie);

    // The dictionaries in stored order (a sound reports the class of its base).
    const char* const order[] = {"CDefineBits", "CDefineFont",  "CFrame",
                                 "CDefineMorphShape", "CDefineShape", "CSprite",
                                 "CDefineText", "CDefineButton", "CDefineObject",
                                 "CJPEGTables"};
    // Each name is compared with the one before it. Because Find takes the first match, this
    // checks where the first object of each array begins, across the whole chain of ten names.
    for (size_t i = 1; i < std::size(order); ++i) {
        EXPECT_LT(Find(bytes, order[i - 1]), Find(bytes, order[i]))
            << order[i - 1] << " before " << order[i];
    }
    // The tables name is last in the chain, so it must also be shown to appear. Otherwise a
    // missing name, found at bytes.size(), would still pass the comparison before it.
    EXPECT_LT(Find(bytes, "CJPEGTables"), bytes.size());

    // The bytes from WriteOne are handed back to CheckForm, which reads them into the copy checked
    // below.
    const std::unique_ptr<CMovie> back = CheckForm<CMovie>(*movie, bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_bgGreen, 255);
    EXPECT_EQ(back->m_bitmaps.size(), 1u);
    EXPECT_EQ(back->m_fonts.size(), 1u);
    EXPECT_EQ(back->m_frames.size(), 2u);
    EXPECT_EQ(back->m_morphShapes.size(), 1u);
    EXPECT_EQ(back->m_shapes.size(), 1u);
    EXPECT_EQ(back->m_sprites.size(), 1u);
    EXPECT_EQ(back->m_texts.size(), 1u);
    EXPECT_EQ(back->m_buttons.size(), 1u);
    EXPECT_EQ(back->m_sounds.size(), 1u);
    ASSERT_NE(back->m_jpegTables, nullptr);
    EXPECT_EQ(back->m_jpegTables->m_data, movie->m_jpegTables->m_data);

    // Both movies make the same SWF file.
    movie->m_bgGreen = 255;
    const std::vector<uint8_t> swfBefore = movie->WriteSwfToBytes();
    const std::vector<uint8_t> swfAfter = back->WriteSwfToBytes();
    EXPECT_EQ(swfAfter, swfBefore);
    // The lower bound fails the test if both writes produce the same trivially small output.
    EXPECT_GT(swfBefore.size(), 200u);
}

TEST(MovieForm, ForgedInputsThrow) {
    // Each forgery starts from a valid movie header. The lambda returns a fresh writer, so the
    // cases never share bytes.
    const auto header = [] {
        OldWriter w;
        w.NewObject("CMovie", 1);
        HeaderForm(w);
        return w;
    };
    // More bitmaps than bytes.
    OldWriter hugeCount = header();
    // 0xFFFF followed by a 32-bit value carries a count of 0x10000000 bitmaps, with only a few
    // bytes after it, so the read must end in EndOfFile.
    hugeCount.U16(0xFFFF).U32(0x10000000);
    for (int i = 0; i < 9; ++i) hugeCount.U16(0);
    EXPECT_EQ(ReadFailure<CMovie>(hugeCount.Get()), Cause::EndOfFile);
    // A frame where the JPEG tables belong.
    OldWriter frameAsTables = header();
    for (int i = 0; i < 9; ++i) frameAsTables.U16(0);
    // All nine arrays are empty, so the next object falls into the JPEG tables slot, where a
    // CFrame is refused as BadClass.
    frameAsTables.NewObject("CFrame", 1).I32(1).U16(0).U16(0).U16(0);
    EXPECT_EQ(ReadFailure<CMovie>(frameAsTables.Get()), Cause::BadClass);
    // A sprite among the buttons.
    OldWriter spriteAsButton = header();
    // Seven empty counts cover bitmaps through texts, so the counted object that follows lands in
    // the button array.
    for (int i = 0; i < 7; ++i) spriteAsButton.U16(0);
    spriteAsButton.U16(1).NewObject("CSprite", 1).I32(1).I32(0).U16(3).I32(1).U16(0).U16(0);
    // The last two U16 zeros stand for the sound count and the empty tables slot. Only the wrong
    // class, not a short stream, can fail this read.
    spriteAsButton.I32(0).I32(0).I32(0).I32(0).U16(0).U16(0);
    EXPECT_EQ(ReadFailure<CMovie>(spriteAsButton.Get()), Cause::BadClass);
}

}  // namespace
}  // namespace kino::model
