/*
 * Checks how frames and sprites become SWF tags, down to the exact bytes each tag writes. A CFrame
 * holds places, removes and control tags; ExpandFrame turns one frame into a stream of tags ending
 * in a ShowFrame. A CSprite's frames go through MakeWriter into a single DefineSprite tag whose
 * frame count comes from the ShowFrames it holds. Copying a frame or sprite makes a deep copy and
 * drops control tags that cannot be merged. The sprite tests reset the shared character id counter
 * after each run, because writers draw ids from it.
 */
#include "swf/sprite.h"

#include <gtest/gtest.h>

#include "swf/characterid.h"
#include "swf/ctframelabel.h"
#include "swf/ctsetbgcolor.h"
#include "swf/frame.h"
#include "swf/swfcontrolwriters.h"
#include "swf/swfmoviewriter.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

// Sets the character and matrix flags so the place names a character; version defaults to 2, so a
// PlaceObject2 is written unless the caller passes 1.
std::unique_ptr<CPlaceObject> Place(int16_t characterId, int16_t depth, int16_t version = 2) {
    auto p = std::make_unique<CPlaceObject>();
    p->m_hasCharacter = 1;
    p->m_hasMatrix = 1;
    p->m_characterId = characterId;
    p->m_depth = depth;
    p->m_version = version;
    return p;
}

// Control tags of the codes a merge keeps or drops, standing in for the classes that
// carry actions and sounds; Clone keeps the class so a copy can be told apart.
template <int16_t Code>
struct ProbeControlTag : CControlTag {
    ProbeControlTag() : CControlTag(Code) {}
    // Copies the whole object so a clone keeps its dynamic type, which lets the copy tests check a
    // kept tag with dynamic_cast.
    std::unique_ptr<CControlTag> Clone() const override {
        return std::make_unique<ProbeControlTag>(*this);
    }
};
using ProbeDoAction = ProbeControlTag<12>;
using ProbeStartSound = ProbeControlTag<15>;

// A tag whose body carries an external chunk between two committed bytes.
struct ChunkTag : CSwfTag {
    // Not owned: the tag stores only the pointer, and AddChunk hands the stream the same address,
    // so the bytes must outlive every stream they are written into.
    const uint8_t* data;
    explicit ChunkTag(const uint8_t* d) : data(d) {}
    void Write(CSwfStream& out) override {
        CSwfStream body;
        body.WriteByte(0xAA);
        body.AddChunk(data, 3);
        body.WriteByte(0xBB);
        // The body's size counts the 3 chunk bytes as well as the two committed bytes, so the
        // header reports a length of 5.
        out.WriteTagHeader(2, body.TotalSize(), &body);
    }
};

// Definition writers draw provisional ids from the process-wide counter.
class SpriteTest : public testing::Test {
protected:
    // Runs after each fixture test so that ids drawn by one test's writers do not carry into the
    // next test.
    void TearDown() override { ResetCharacterIdCounter(); }
};

}  // namespace

TEST(Frame, ExpandsRemovesControlTagsPlacesThenShowFrame) {
    CFrame frame;
    frame.m_places.push_back(Place(2, 4, 1));
    auto move = std::make_unique<CPlaceObject>();
    move->m_move = 1;
    move->m_hasMatrix = 1;
    move->m_depth = 5;
    frame.m_places.push_back(std::move(move));
    frame.m_controlTags.push_back(std::make_unique<CCTFrameLabel>("L"));
    frame.m_controlTags.push_back(std::make_unique<CCTSetBgColor>(1, 2, 3));
    frame.m_removes.push_back(std::make_unique<CRemoveObject>(4, 1, 2));
    frame.m_removes.push_back(std::make_unique<CRemoveObject>(5, 2, 0));

    std::vector<Bytes> tags;
    std::vector<bool> shows;
    // Each emitted tag is recorded both as bytes and by whether it is a ShowFrame, so both the
    // order and the frame boundary are checked.
    ExpandFrame(frame, [&](std::unique_ptr<CSwfTag> t) {
        shows.push_back(t->IsShowFrame());
        tags.push_back(TagBytes(*t));
    });
    // Each header word is code << 6 | length, stored little-endian. For example, 0x0144 is
    // RemoveObject (code 5) with 4 bytes, and 0x0702 is RemoveObject2 (code 28) with 2 bytes.
    // Removes come first, then control tags, then places, and only the final ShowFrame reports
    // IsShowFrame.
    const std::vector<Bytes> expected = {
        {0x44, 0x01, 0x02, 0x00, 0x04, 0x00},              // RemoveObject
        {0x02, 0x07, 0x05, 0x00},                          // RemoveObject2
        {0xC2, 0x0A, 'L', 0x00},                           // FrameLabel
        {0x43, 0x02, 0x01, 0x02, 0x03},                    // SetBackgroundColor
        {0x06, 0x01, 0x02, 0x00, 0x04, 0x00, 0x02, 0x00},  // PlaceObject
        {0x85, 0x06, 0x05, 0x05, 0x00, 0x02, 0x00},        // PlaceObject2, move
        {0x40, 0x00},                                      // ShowFrame
    };
    EXPECT_EQ(tags, expected);
    EXPECT_EQ(shows, (std::vector<bool>{false, false, false, false, false, false, true}));
}

TEST(Frame, EmptyFrameIsOneShowFrame) {
    std::vector<Bytes> tags;
    // With no places, removes or control tags, the frame still ends in its ShowFrame (code 1,
    // length 0).
    ExpandFrame(CFrame(), [&](std::unique_ptr<CSwfTag> t) { tags.push_back(TagBytes(*t)); });
    EXPECT_EQ(tags, (std::vector<Bytes>{{0x40, 0x00}}));
}

TEST(Frame, CopyKeepsPlacesRemovesAndMergeableControlTags) {
    CFrame original;
    auto place = Place(3, 1, 1);
    place->m_hasName = 1;
    place->m_name = "clip";
    place->m_matrix.m_translateX = 100;
    place->m_cxform.m_addR = 5;
    original.m_places.push_back(std::move(place));
    original.m_removes.push_back(std::make_unique<CRemoveObject>(6, 2, 7));
    original.m_controlTags.push_back(std::make_unique<CCTSetBgColor>(1, 2, 3));
    original.m_controlTags.push_back(std::make_unique<ProbeStartSound>());
    original.m_controlTags.push_back(std::make_unique<ProbeDoAction>());
    original.m_controlTags.push_back(std::make_unique<CControlTag>(int16_t{77}));
    original.m_controlTags.push_back(std::make_unique<CCTFrameLabel>("intro"));

    CFrame assigned;
    assigned.m_places.push_back(Place(8, 8));
    assigned.m_controlTags.push_back(std::make_unique<CCTFrameLabel>("old"));
    // Assigning over a frame that already held a place and an "old" label must replace them, not
    // append to them; the size checks below would fail if anything were left over.
    assigned = original;
    const CFrame copied(original);

    // Runs the same checks on both the copy-constructed frame and the assigned one.
    for (const CFrame* copy : {&copied, static_cast<const CFrame*>(&assigned)}) {
        ASSERT_EQ(copy->m_places.size(), 1u);
        const CPlaceObject& p = *copy->m_places[0];
        // A distinct address shows the place was cloned rather than shared.
        EXPECT_NE(&p, original.m_places[0].get());
        EXPECT_EQ(p.m_characterId, 3);
        EXPECT_EQ(p.m_version, 1);
        EXPECT_EQ(p.m_name, "clip");
        EXPECT_EQ(p.m_matrix.m_translateX, 100);
        EXPECT_EQ(p.m_cxform.m_addR, 5);

        ASSERT_EQ(copy->m_removes.size(), 1u);
        EXPECT_NE(copy->m_removes[0].get(), original.m_removes[0].get());
        EXPECT_EQ(copy->m_removes[0]->m_depth, 6);
        EXPECT_EQ(copy->m_removes[0]->m_version, 2);
        EXPECT_EQ(copy->m_removes[0]->m_characterId, 7);

        // StartSound (15) and the unknown code 77 are dropped; the rest keep their class.
        ASSERT_EQ(copy->m_controlTags.size(), 3u);
        auto* bg = dynamic_cast<const CCTSetBgColor*>(copy->m_controlTags[0].get());
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ((Bytes{bg->m_red, bg->m_green, bg->m_blue}), (Bytes{1, 2, 3}));
        EXPECT_NE(dynamic_cast<const ProbeDoAction*>(copy->m_controlTags[1].get()), nullptr);
        EXPECT_NE(copy->m_controlTags[1].get(), original.m_controlTags[2].get());
        auto* label = dynamic_cast<const CCTFrameLabel*>(copy->m_controlTags[2].get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->m_label, "intro");
    }
    // The original keeps everything.
    EXPECT_EQ(original.m_controlTags.size(), 5u);
}

TEST_F(SpriteTest, EmptySpriteIsIdFrameCountAndEnd) {
    CSprite sprite;
    sprite.m_id = 5;
    sprite.m_frameCount = 3;  // read from a file; never written
    auto writer = sprite.MakeWriter();
    EXPECT_EQ(writer->GetCharacterId(), 5);
    // The writer counts the ShowFrames it actually holds, so it reports 0 here even though
    // m_frameCount is 3.
    EXPECT_EQ(writer->FrameCount(), 0);
    EXPECT_EQ(sprite.m_written, 1);
    // 0x09C6 is DefineSprite (code 39) with a 6-byte body: id 5, frame count 0 and the End tag.
    EXPECT_EQ(TagBytes(*writer), (Bytes{0xC6, 0x09, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST_F(SpriteTest, FramesAreExpandedAndCountedByShowFrame) {
    CSprite sprite;
    sprite.m_id = 10;
    sprite.m_frameCount = 7;
    auto first = std::make_unique<CFrame>();
    first->m_places.push_back(Place(3, 1));
    auto second = std::make_unique<CFrame>();
    second->m_removes.push_back(std::make_unique<CRemoveObject>(1, 2, 3));
    second->m_controlTags.push_back(std::make_unique<CControlTag>(int16_t{77}));  // writes nothing
    sprite.m_frames.push_back(std::move(first));
    sprite.m_frames.push_back(std::move(second));

    // 0x09D7 is code 39 with length 23. That is 2 for the id, 2 for the count, 9 for the
    // PlaceObject2, 2 for each ShowFrame, 4 for the RemoveObject2 and 2 for End.
    const Bytes expected = {0xD7, 0x09, 0x0A, 0x00, 0x02, 0x00,  // id 10, 2 frames
                            0x87, 0x06, 0x06, 0x01, 0x00, 0x03, 0x00, 0x02, 0x00,  // PlaceObject2
                            0x40, 0x00,                                            // ShowFrame
                            0x02, 0x07, 0x01, 0x00,                                // RemoveObject2
                            0x40, 0x00,                                            // ShowFrame
                            0x00, 0x00};                                           // End

    auto writer = sprite.MakeWriter();
    EXPECT_EQ(writer->FrameCount(), 2);
    EXPECT_EQ(TagBytes(*writer), expected);

    // In a movie, the sprite is one definition tag; its ShowFrames are not the movie's.
    sprite.m_written = 0;
    CSwfMovieWriter movie;
    sprite.AddToWriter(movie);
    EXPECT_EQ(sprite.m_written, 1);
    ASSERT_EQ(movie.TagCount(), 1);
    // The sprite's inner ShowFrames stay inside its body, so the movie itself counts no frames.
    EXPECT_EQ(movie.FrameCount(), 0);
    const Bytes file = movie.WriteToBytes(100, 100, 12);
    // The first 22 bytes are the movie's file header and the last two its End tag; everything in
    // between must be exactly the sprite tag.
    EXPECT_EQ(Bytes(file.begin() + 22, file.end() - 2), expected);
}

TEST_F(SpriteTest, InnerChunksStayInPlace) {
    static const uint8_t kPayload[3] = {0x01, 0x02, 0x03};
    CSwfDefineSprite sprite;
    sprite.SetCharacterId(4);
    sprite.Add(std::make_unique<ChunkTag>(kPayload));
    // A null tag adds no bytes and no frame.
    sprite.Add(nullptr);
    sprite.Add(std::make_unique<CSwfShowFrame>());
    CSwfStream out;
    out.WriteByte(0xEE);
    sprite.Write(out);
    // Body: id, 1 frame, the inner tag (5-byte body, chunk included), ShowFrame, End.
    EXPECT_EQ(out.ToBytes(), (Bytes{0xEE, 0xCF, 0x09, 0x04, 0x00, 0x01, 0x00, 0x85, 0x00, 0xAA,
                                    0x01, 0x02, 0x03, 0xBB, 0x40, 0x00, 0x00, 0x00}));
    ASSERT_EQ(out.Chunks().size(), 1u);
    EXPECT_EQ(out.Chunks()[0].data, kPayload);  // carried by pointer, not copied
    // 18 is the leading 0xEE plus the 17-byte sprite tag, with the chunk bytes counted even though
    // they stay in the caller's buffer.
    EXPECT_EQ(out.TotalSize(), 18);
}

TEST(Sprite, CollectDependenciesListsEveryPlacedCharacter) {
    CSprite sprite;
    auto first = std::make_unique<CFrame>();
    first->m_places.push_back(Place(3, 1));
    auto move = Place(9, 2);
    move->m_hasCharacter = 0;  // a move names no character
    first->m_places.push_back(std::move(move));
    auto second = std::make_unique<CFrame>();
    second->m_places.push_back(Place(3, 1));
    second->m_places.push_back(Place(-1, 3));
    sprite.m_frames.push_back(std::move(first));
    sprite.m_frames.push_back(std::move(second));

    std::vector<uint16_t> ids = {1};
    // Entries already in the list are kept, and the return value is the number added. The place
    // with no character flag is skipped, the repeated 3 is listed twice, and -1 is stored as
    // uint16_t 0xFFFF.
    EXPECT_EQ(sprite.CollectDependencies(ids), 3);
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 3, 3, 0xFFFF}));
}

TEST(Sprite, CopyIsDeepAndDropsUnmergeableControlTags) {
    CSprite sprite;
    sprite.m_id = 12;
    sprite.m_frameCount = 1;
    sprite.m_bounds = {0, 2000, 0, 1000};
    auto frame = std::make_unique<CFrame>();
    frame->m_places.push_back(Place(3, 1));
    frame->m_controlTags.push_back(std::make_unique<ProbeStartSound>());
    frame->m_controlTags.push_back(std::make_unique<CCTFrameLabel>("a"));
    sprite.m_frames.push_back(std::move(frame));

    CSprite copy(sprite);
    // Changing the original after copying must not reach the copy, which shows the frames and
    // places were cloned.
    sprite.m_frames[0]->m_places[0]->m_characterId = 4;
    EXPECT_EQ(copy.m_id, 12);
    EXPECT_EQ(copy.m_frameCount, 1);
    EXPECT_EQ(copy.m_bounds.xMax, 2000);
    EXPECT_EQ(copy.m_bounds.yMax, 1000);
    ASSERT_EQ(copy.m_frames.size(), 1u);
    ASSERT_EQ(copy.m_frames[0]->m_places.size(), 1u);
    EXPECT_EQ(copy.m_frames[0]->m_places[0]->m_characterId, 3);
    ASSERT_EQ(copy.m_frames[0]->m_controlTags.size(), 1u);
    // 43 is the FrameLabel code, the same code seen in the 0x0AC2 header in the first test; the
    // StartSound probe was dropped.
    EXPECT_EQ(copy.m_frames[0]->m_controlTags[0]->m_code, 43);

    CSprite assigned;
    assigned = copy;
    ASSERT_EQ(assigned.m_frames.size(), 1u);
    // Assignment also makes a deep copy: the frame is a new object, not one shared with its
    // source.
    EXPECT_NE(assigned.m_frames[0].get(), copy.m_frames[0].get());
    EXPECT_EQ(assigned.m_id, 12);
}
