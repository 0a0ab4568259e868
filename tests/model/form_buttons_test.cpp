/*
 * Checks the stored forms of a button's records, its action conditions and a whole button
 * definition against bytes built with OldWriter. It also checks that forged counts, null slots and
 * wrong classes are refused. RecordForm writes the bytes a record must produce, and the ExpectSame
 * helpers compare members after the read-back. In the definition, conditions and then records are
 * written as objects between the button's header and its bounds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formcheck.h"
#include "oldwriter.h"
#include "swf/action.h"
#include "swf/definebutton.h"

namespace kino::model {
namespace {

using namespace formcheck;

// The matrix and colour transform come from seed, and seed's low bit sets one state flag, so
// records made with different seeds differ.
std::unique_ptr<swf::CButtonRecord> Record(int16_t id, int16_t layer, int32_t seed) {
    auto r = std::make_unique<swf::CButtonRecord>(id, layer, true, seed & 1, true, false);
    r->m_matrix = SampleMatrix(seed);
    r->m_cxform = SampleCxform(seed);
    return r;
}

void RecordForm(OldWriter& w, const swf::CButtonRecord& r) {
    // Version 1, then the four state flags as 32-bit values in the order hit test, down, over, up,
    // then id and layer as signed 16 bits.
    w.I32(1).I32(r.m_hitTest).I32(r.m_down).I32(r.m_over).I32(r.m_up);
    I16(w, r.m_characterId);
    I16(w, r.m_layer);
    MatrixForm(w, r.m_matrix);
    CxformForm(w, r.m_cxform);
}

void ExpectSameRecord(const swf::CButtonRecord& a, const swf::CButtonRecord& b) {
    EXPECT_EQ(a.m_hitTest, b.m_hitTest);
    EXPECT_EQ(a.m_down, b.m_down);
    EXPECT_EQ(a.m_over, b.m_over);
    EXPECT_EQ(a.m_up, b.m_up);
    EXPECT_EQ(a.m_characterId, b.m_characterId);
    EXPECT_EQ(a.m_layer, b.m_layer);
    ExpectSameMatrix(a.m_matrix, b.m_matrix);
    ExpectSameCxform(a.m_cxform, b.m_cxform);
}

std::unique_ptr<swf::CActionCondition> Condition(int16_t flags, const std::string& url) {
    swf::ActionList actions;
    actions.push_back(std::make_unique<swf::CActionGetUrl>(url, "_self"));
    actions.push_back(std::make_unique<swf::CActionPlay>());
    return std::make_unique<swf::CActionCondition>(flags, std::move(actions));
}

void ExpectSameCondition(const swf::CActionCondition& a, const swf::CActionCondition& b) {
    EXPECT_EQ(a.m_conditions, b.m_conditions);
    ExpectSameActions(a.m_actions, b.m_actions);
}

TEST(ButtonForms, RecordKeepsStatesPlacementAndColourTransform) {
    const std::unique_ptr<swf::CButtonRecord> record = Record(0x0102, -3, 5);
    OldWriter w;
    w.NewClass("CButtonRecord", 1);
    RecordForm(w, *record);

    const std::unique_ptr<swf::CButtonRecord> back =
        CheckForm<swf::CButtonRecord>(*record, w.Get());
    ASSERT_NE(back, nullptr);
    ExpectSameRecord(*record, *back);
}

TEST(ButtonForms, ConditionKeepsFlagsAndActions) {
    // -0x7FF8 as a 16-bit value is 65536 - 32760 = 0x8008, the bytes written below, so the top bit
    // of the flags must survive.
    const std::unique_ptr<swf::CActionCondition> cond = Condition(-0x7FF8, "http://a");
    OldWriter w;
    // Version, flags, then a count of 2 actions, each written as an object.
    w.NewObject("CActionCondition", 1).I32(1).U16(0x8008).U16(2);
    w.NewObject("CActionGetUrl", 1).I32(1).Str("http://a").Str("_self");
    w.NewObject("CActionPlay", 1);
    const std::unique_ptr<swf::CActionCondition> back =
        CheckForm<swf::CActionCondition>(*cond, w.Get());
    ASSERT_NE(back, nullptr);
    ExpectSameCondition(*cond, *back);
}

TEST(ButtonForms, DefinitionKeepsEveryMember) {
    swf::CDefineButton button;
    button.m_id = 0x1234;
    button.m_written = 1;
    button.m_version = 2;
    button.m_trackAsMenu = 1;
    button.m_bounds = {-20, 4000, 10, 3000};  // xMin, xMax, yMin, yMax
    button.m_conditions.push_back(Condition(0x0008, "a"));
    button.m_conditions.push_back(Condition(0x0100, "b"));
    button.m_records.push_back(Record(7, 1, 2));
    button.m_records.push_back(Record(8, 2, 3));

    OldWriter w;
    // Definition part: version 1, written 1, then the id.
    w.NewObject("CDefineButton", 1).I32(1).I32(1).U16(0x1234);
    // Own version 1, track-as-menu 1, and the button version 2 as 16 bits. The forged header below
    // differs in track-as-menu, which is 0 there.
    w.I32(1).I32(1).U16(2);
    // Condition count, then each condition as an object.
    w.U16(2);
    w.NewObject("CActionCondition", 1).I32(1).U16(0x0008).U16(2);
    w.NewObject("CActionGetUrl", 1).I32(1).Str("a").Str("_self");
    w.NewObject("CActionPlay", 1);
    w.NewObject("CActionCondition", 1).I32(1).U16(0x0100).U16(2);
    w.NewObject("CActionGetUrl", 1).I32(1).Str("b").Str("_self");
    w.NewObject("CActionPlay", 1);
    // Record count, then each record as an object.
    w.U16(2);
    RecordForm(w.NewObject("CButtonRecord", 1), *button.m_records[0]);
    RecordForm(w.NewObject("CButtonRecord", 1), *button.m_records[1]);
    w.I32(4000).I32(-20).I32(3000).I32(10);  // maximum first on each axis

    const std::unique_ptr<swf::CDefineButton> back = CheckForm<swf::CDefineButton>(button, w.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_id, button.m_id);
    EXPECT_EQ(back->m_written, 1);
    EXPECT_EQ(back->m_version, 2);
    EXPECT_EQ(back->m_trackAsMenu, 1);
    EXPECT_EQ(back->m_bounds, button.m_bounds);
    ASSERT_EQ(back->m_conditions.size(), 2u);
    for (size_t i = 0; i < 2; ++i) ExpectSameCondition(*button.m_conditions[i], *back->m_conditions[i]);
    ASSERT_EQ(back->m_records.size(), 2u);
    for (size_t i = 0; i < 2; ++i) ExpectSameRecord(*button.m_records[i], *back->m_records[i]);
}

TEST(ButtonForms, ForgedInputsThrow) {
    // The header up to the button version, with id 1 and both written and track-as-menu 0.
    const auto head = [] {
        OldWriter w;
        w.NewObject("CDefineButton", 1).I32(1).I32(0).U16(1).I32(1).I32(0).U16(1);
        return w;
    };
    // More conditions than bytes.
    OldWriter hugeCount = head();
    // 0xFFFF escapes to a 32-bit count of 0xFFFFFFFF conditions, with only four bytes left.
    hugeCount.U16(0xFFFF).U32(0xFFFFFFFFu).U16(0).U16(0);
    EXPECT_EQ(ReadFailure<swf::CDefineButton>(hugeCount.Get()), Cause::EndOfFile);
    // An empty slot among the records.
    OldWriter emptySlot = head();
    // No conditions, then one record slot holding the null tag 0, then the four bounds.
    emptySlot.U16(0).U16(1).U16(0).I32(0).I32(0).I32(0).I32(0);
    EXPECT_EQ(ReadFailure<swf::CDefineButton>(emptySlot.Get()), Cause::BadFormat);
    // A record where a condition belongs.
    OldWriter wrongClass = head();
    // One condition slot filled by a button record. Zero records and the bounds follow, so the
    // class is the only fault.
    wrongClass.U16(1);
    RecordForm(wrongClass.NewObject("CButtonRecord", 1), *Record(1, 1, 1));
    wrongClass.U16(0).I32(0).I32(0).I32(0).I32(0);
    EXPECT_EQ(ReadFailure<swf::CDefineButton>(wrongClass.Get()), Cause::BadClass);
}

}  // namespace
}  // namespace kino::model
