/*
 * Checks how a CDefineButton model becomes DefineButton or DefineButton2 tag bytes, chosen by
 * m_version, and how its records, conditions and action lists behave when written, copied or
 * scanned for dependencies. Small helpers build owned records, conditions and action lists. Most
 * tests compare the whole tag from ModelTagBytes, header included, with a literal byte list, so
 * the header length must match every byte after it. Other tests call MakeWriter and AddToWriter on
 * a CSwfMovieWriter to check which versions produce a tag, and that writing leaves m_written
 * alone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "swf/action.h"
#include "swf/definebutton.h"
#include "swf/swfbuttonwriters.h"
#include "swf/swfmoviewriter.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

// Builds an ActionList from any number of owned actions; the comma fold pushes them in argument
// order, which is the order they are written.
template <class... T>
ActionList Actions(T&&... actions) {
    ActionList list;
    (list.push_back(std::forward<T>(actions)), ...);
    return list;
}

// Shown up, over and down, not in the hit area: the state flags 0x07.
std::unique_ptr<CButtonRecord> Visible(int16_t character, int16_t layer) {
    return std::make_unique<CButtonRecord>(character, layer, true, true, true, false);
}

// Moves the flags and action list into an owned CActionCondition ready for m_conditions.
std::unique_ptr<CActionCondition> Condition(int16_t flags, ActionList actions) {
    return std::make_unique<CActionCondition>(flags, std::move(actions));
}

// A DefineButton2 with one record and two conditions.
CDefineButton TwoConditionButton() {
    // Shared by the version, writer and copy tests; the copy test casts the second condition's
    // first action to CActionGoToFrame and relies on this layout.
    CDefineButton b;
    b.m_id = 3;
    b.m_version = 2;
    b.m_records.push_back(Visible(5, 1));
    b.m_conditions.push_back(Condition(0x0008, Actions(std::make_unique<CActionStop>())));
    b.m_conditions.push_back(Condition(0x0004, Actions(std::make_unique<CActionGoToFrame>(7))));
    return b;
}

}  // namespace

// Each case pairs a model with its full expected tag; the button is moved into the vector because
// its records and conditions are held by unique_ptr.
TEST(Button, DefineButton2Bytes) {
    struct Case {
        const char* name;
        CDefineButton button;
        Bytes bytes;
    };
    std::vector<Case> cases;

    // One record: ActionOffset = record (8) + CharacterEndFlag + 2; the only
    // condition is also the last, so its CondActionSize is 0.
    CDefineButton one;
    one.m_id = 3;
    one.m_version = 2;
    one.m_records.push_back(Visible(5, 1));
    one.m_conditions.push_back(Condition(0x0008, Actions(std::make_unique<CActionGoToFrame>(5))));
    cases.push_back({"one record, one condition",
                     std::move(one),
                     {0x98, 0x08,                                      // tag 34, length 24
                      0x03, 0x00, 0x00,                                // id, flags
                      0x0B, 0x00,                                      // ActionOffset 11
                      0x07, 0x05, 0x00, 0x01, 0x00, 0x02, 0x00, 0x28,  // record
                      0x00,                                            // CharacterEndFlag
                      0x00, 0x00, 0x08, 0x00,                          // last: size 0, flags
                      0x81, 0x02, 0x00, 0x05, 0x00, 0x00}});

    // Two records, two conditions, TrackAsMenu; the first condition's size runs from its
    // own size field to the next condition; the stored flags go out unchanged.
    CDefineButton two;
    // An id above 255 shows the id is written little-endian, low byte first.
    two.m_id = 0x0203;
    two.m_version = 2;
    two.m_trackAsMenu = 5;  // any non-zero value is the one flag bit
    two.m_records.push_back(Visible(5, 1));
    // A record shown only in the hit area, which sets the 0x08 state bit on its own.
    two.m_records.push_back(std::make_unique<CButtonRecord>(6, 2, false, false, false, true));
    two.m_conditions.push_back(Condition(0x0008, Actions(std::make_unique<CActionStop>())));
    // 0x8100 is beyond the positive int16_t range, hence the cast; the expected bytes show the
    // stored flags emitted unchanged.
    two.m_conditions.push_back(
        Condition(static_cast<int16_t>(0x8100), Actions(std::make_unique<CActionPlay>())));
    cases.push_back({"two records, two conditions",
                     std::move(two),
                     {0xA2, 0x08,                                      // tag 34, length 34
                      0x03, 0x02, 0x01,                                // id, TrackAsMenu
                      0x13, 0x00,                                      // ActionOffset 19
                      0x07, 0x05, 0x00, 0x01, 0x00, 0x02, 0x00, 0x28,  // record 1
                      0x08, 0x06, 0x00, 0x02, 0x00, 0x02, 0x00, 0x28,  // record 2, hit test
                      0x00,                                            // CharacterEndFlag
                      0x06, 0x00, 0x08, 0x00, 0x07, 0x00,              // size 6, Stop
                      0x00, 0x00, 0x00, 0x81, 0x06, 0x00}});           // size 0, Play

    // ModelTagBytes includes the header, so a wrong tag code or length fails the same check; the
    // case name labels any failure.
    for (const Case& c : cases) EXPECT_EQ(ModelTagBytes(c.button), c.bytes) << c.name;
}

// In the version-1 form only the first condition's actions are written, then one ActionEndFlag;
// the second condition's Stop must not appear, and the cxform set on the record does not change
// the bytes.
TEST(Button, DefineButtonWritesOnlyTheFirstConditionsActions) {
    CDefineButton b;
    b.m_id = 0x0102;
    b.m_version = 1;
    b.m_trackAsMenu = 1;  // DefineButton has no flags byte
    b.m_records.push_back(Visible(5, 1));
    // A non-zero translation changes the record's matrix bytes, so this covers a matrix other than
    // the default one used by the other tests.
    b.m_records[0]->m_matrix.m_translateX = 20;
    b.m_records[0]->m_matrix.m_translateY = -20;
    b.m_records[0]->m_cxform.m_hasMult = 1;  // no colour transform in this form
    b.m_conditions.push_back(Condition(0x0008, Actions(std::make_unique<CActionGetUrl>("a", ""))));
    b.m_conditions.push_back(Condition(0x0004, Actions(std::make_unique<CActionStop>())));
    EXPECT_EQ(ModelTagBytes(b),
              (Bytes{0xD2, 0x01,                                      // tag 7, length 18
                     0x02, 0x01,                                      // id
                     0x07, 0x05, 0x00, 0x01, 0x00, 0x0C, 0xA5, 0x80,  // record
                     0x00,                                            // CharacterEndFlag
                     0x83, 0x03, 0x00, 0x61, 0x00, 0x00,              // GetURL
                     0x00}));                                         // ActionEndFlag
}

// The state booleans map to bits up 0x01, over 0x02, down 0x04 and hit test 0x08, as the
// single-state cases show; all four together give 0x0F.
TEST(Button, RecordStateFlags) {
    struct Case {
        bool up, down, over, hitTest;
        uint8_t flags;
    };
    for (const Case& c :
         {Case{true, true, true, false, 0x07}, Case{false, false, false, true, 0x08},
          Case{true, false, false, false, 0x01}, Case{false, true, false, false, 0x04},
          Case{false, false, true, false, 0x02}, Case{true, true, true, true, 0x0F}}) {
        // With false the record ends after its matrix; the call with true below expects one byte
        // more, like the records in the DefineButton2 tags.
        const CButtonRecord r(0x0123, 0x0045, c.up, c.down, c.over, c.hitTest);
        EXPECT_EQ(PaddedRecordBytes(*r.MakeWriter(false)),
                  (Bytes{c.flags, 0x23, 0x01, 0x45, 0x00, 0x02, 0x00}))
            << int(c.flags);
    }
    // The states are stored as 32-bit booleans: any non-zero value sets the bit.
    CButtonRecord r(1, 1, false, false, false, false);
    // Both 2 and -1 are non-zero, so up and hit test give 0x01 | 0x08 = 0x09.
    r.m_up = 2;
    r.m_hitTest = -1;
    EXPECT_EQ(PaddedRecordBytes(*r.MakeWriter(true)),
              (Bytes{0x09, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x28}));
}

// Only versions 1 and 2 produce tags; 0 and 3 give a null writer, and AddToWriter then adds no
// tag.
TEST(Button, NoTagWithoutAKnownVersion) {
    CDefineButton v0 = TwoConditionButton();
    v0.m_version = 0;
    CDefineButton v3 = TwoConditionButton();
    v3.m_version = 3;
    for (CDefineButton* b : {&v0, &v3}) {
        EXPECT_EQ(b->MakeWriter(), nullptr) << b->m_version;
        CSwfMovieWriter writer;
        b->AddToWriter(writer);
        EXPECT_EQ(writer.TagCount(), 0) << b->m_version;
    }
}

// A button that does nothing (imported ones may) keeps its records.
TEST(Button, WithoutConditionsTheRecordsGoOutWithNoActions) {
    // With no conditions the DefineButton2 ActionOffset is 0 and nothing follows the
    // CharacterEndFlag.
    CDefineButton b;
    b.m_id = 3;
    b.m_records.push_back(Visible(5, 1));
    b.m_version = 2;
    EXPECT_EQ(ModelTagBytes(b), (Bytes{0x8E, 0x08,                     // tag 34, length 14
                                       0x03, 0x00, 0x00,               // id, flags
                                       0x00, 0x00,                     // no conditions
                                       0x07, 0x05, 0x00, 0x01, 0x00, 0x02, 0x00, 0x28,
                                       0x00}));                        // CharacterEndFlag
    // The same model as version 1 drops the flags byte and ActionOffset but still ends with its
    // ActionEndFlag.
    b.m_version = 1;
    EXPECT_EQ(ModelTagBytes(b), (Bytes{0xCB, 0x01,                     // tag 7, length 11
                                       0x03, 0x00,                     // id
                                       0x07, 0x05, 0x00, 0x01, 0x00, 0x02, 0x00,
                                       0x00,                           // CharacterEndFlag
                                       0x00}));                        // ActionEndFlag
}

// For both versions MakeWriter returns a definition tag carrying the model's id; neither it nor
// AddToWriter sets m_written, and the button adds one tag but no frame.
TEST(Button, WriterCarriesTheIdAndLeavesTheWrittenFlag) {
    for (int16_t version : {int16_t{1}, int16_t{2}}) {
        CDefineButton b = TwoConditionButton();
        b.m_version = version;
        b.m_id = 42;
        std::unique_ptr<CSwfDefinitionTag> tag = b.MakeWriter();
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->GetCharacterId(), 42);
        EXPECT_EQ(b.m_written, 0);
        CSwfMovieWriter writer;
        b.AddToWriter(writer);
        EXPECT_EQ(writer.TagCount(), 1);
        EXPECT_EQ(writer.FrameCount(), 0);
        EXPECT_EQ(b.m_written, 0);
    }
}

// CollectDependencies appends each record's character id in record order, keeping duplicates and
// whatever the vector already held, and returns how many it appended: 3 here, after the existing
// 99.
TEST(Button, CollectDependenciesAppendsEveryRecord) {
    CDefineButton b;
    b.m_records.push_back(Visible(5, 1));
    b.m_records.push_back(Visible(7, 2));
    b.m_records.push_back(Visible(5, 3));
    std::vector<uint16_t> ids{99};
    EXPECT_EQ(b.CollectDependencies(ids), 3);
    EXPECT_EQ(ids, (std::vector<uint16_t>{99, 5, 7, 5}));

    // No records: nothing is appended and the count is 0.
    CDefineButton empty;
    EXPECT_EQ(empty.CollectDependencies(ids), 0);
    EXPECT_EQ(ids.size(), 4u);
}

TEST(Button, CopiesAreDeep) {
    // The original lives on the heap so that reset() below destroys it, which would leave dangling
    // parts in any copy that shared them.
    auto original = std::make_unique<CDefineButton>(TwoConditionButton());
    original->m_bounds = {0, 400, 0, 300};
    original->m_written = 1;
    const Bytes before = ModelTagBytes(*original);

    CDefineButton copied(*original);
    CDefineButton assigned;
    assigned.m_records.push_back(Visible(9, 9));
    // Assigning over a button that already has a record must replace its records, not add to them,
    // or the bytes would differ from before.
    assigned = *original;

    // Change every level of the original, then drop it: the copies own their parts.
    original->m_records[0]->m_characterId = 8;
    original->m_conditions[0]->m_conditions = 0x0001;
    // The cast holds because TwoConditionButton puts a CActionGoToFrame first in its second
    // condition.
    static_cast<CActionGoToFrame&>(*original->m_conditions[1]->m_actions[0]).m_frame = 1;
    original->m_conditions[1]->m_actions.push_back(std::make_unique<CActionPlay>());
    original->m_records.push_back(Visible(11, 4));
    // Ensures the edits really show in the bytes; otherwise the checks below would pass even for
    // shallow copies.
    ASSERT_NE(ModelTagBytes(*original), before);
    original.reset();

    // Both copies also keep the plain fields, including m_written, which copying does not reset.
    for (const CDefineButton* b : {&copied, &assigned}) {
        EXPECT_EQ(ModelTagBytes(*b), before);
        EXPECT_EQ(b->m_bounds.xMax, 400);
        EXPECT_EQ(b->m_bounds.yMax, 300);
        EXPECT_EQ(b->m_written, 1);
        EXPECT_EQ(b->m_id, 3);
    }
}
