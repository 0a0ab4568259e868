// The model classes that only a file read for playing fills: their copies are deep,
// merged frames leave their sound tags behind, they name what they depend on, and the
// classes the compiler fills write exactly as before while those fields are unset.
#include <gtest/gtest.h>

#include "swf/actionconstantpool.h"
#include "swf/actiondefinefunction.h"
#include "swf/actionunknown.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/ctsoundstreamblock.h"
#include "swf/ctsoundstreamhead.h"
#include "swf/ctstartsound.h"
#include "swf/definebutton.h"
#include "swf/defineedittext.h"
#include "swf/fillstyle.h"
#include "swf/frame.h"
#include "swf/linestyle.h"
#include "swf/objectactions.h"
#include "swf/sprite.h"
#include "swf/swfbuttonwriters.h"
#include "swf/swfshapewriters.h"
#include "swf/swfsoundwriters.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

// Clone returns a base pointer. The dynamic_cast checks that the copy keeps its concrete type, its
// parameter list and its code size, and that it writes the same bytes as the original.
TEST(PlayClasses, ActionsCloneWithTheirFields) {
    CActionDefineFunction2 function;
    function.m_name = "g";
    function.m_flags = CActionDefineFunction2::kPreloadRoot;
    function.m_params = {{2, "x"}};
    function.m_codeSize = 9;
    const auto copy = function.Clone();
    const auto* f = dynamic_cast<const CActionDefineFunction2*>(copy.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_params, function.m_params);
    EXPECT_EQ(f->m_codeSize, 9);
    EXPECT_EQ(ActionBytes(*f), ActionBytes(function));

    CActionPush push("a");
    // m_values replaces what the constructor was given. The push writes 0x96 and then length 05
    // 00: a string entry (type 0, 'a', NUL) takes 3 bytes and a register entry (type 4, register
    // 4) takes 2.
    push.m_values = {{kPushString, "a", 0, 0}, {kPushRegister, "", 0, 4}};
    const auto pushCopy = push.Clone();
    EXPECT_EQ(static_cast<const CActionPush&>(*pushCopy).m_values, push.m_values);
    // The values are what goes out: both of them.
    EXPECT_EQ(ActionBytes(push), (Bytes{0x96, 0x05, 0x00, 0x00, 'a', 0x00, 0x04, 0x04}));

    // CreateLaterCodeOnlyAction builds an action for kActionGreater but returns null for
    // kActionPlay.
    EXPECT_EQ(CreateLaterCodeOnlyAction(kActionGreater)->m_code, kActionGreater);
    EXPECT_EQ(CreateLaterCodeOnlyAction(kActionPlay), nullptr);
    // The import's factory makes none of the later actions.
    EXPECT_EQ(CreateAction(kActionGreater), nullptr);
    // Code 0x70 is below 0x80, so only the code byte goes out and the data {9} is dropped.
    EXPECT_EQ(ActionBytes(CActionUnknown(0x70, {9})), Bytes{0x70});
}

// Copy construction and copy assignment both keep m_offsets. The actions are cloned rather than
// shared, since the pointers differ while the count stays the same.
TEST(PlayClasses, BlocksCopyTheirLayout) {
    ActionList actions;
    actions.push_back(std::make_unique<CActionConstantPool>(std::vector<std::string>{"a"}));
    CCTDoAction script(std::move(actions));
    script.m_offsets = {0, 6};
    const CCTDoAction copy(script);
    EXPECT_EQ(copy.m_offsets, script.m_offsets);
    ASSERT_EQ(copy.m_actions.size(), 1u);
    EXPECT_NE(copy.m_actions[0].get(), script.m_actions[0].get());
    CCTDoAction assigned;
    assigned = script;
    EXPECT_EQ(assigned.m_offsets, script.m_offsets);

    CActionCondition condition(7, {});
    condition.m_offsets = {0};
    EXPECT_EQ(CActionCondition(condition).m_offsets, condition.m_offsets);
}

// Copying a frame drops the stream head, stream block and start-sound tags, and keeps the label
// and the script in their original order.
TEST(PlayClasses, MergedFramesLeaveSoundTagsBehind) {
    CFrame frame;
    frame.m_controlTags.push_back(std::make_unique<CCTSoundStreamHead>(kTagSoundStreamHead2));
    frame.m_controlTags.push_back(std::make_unique<CCTSoundStreamBlock>(Bytes{1, 2}));
    frame.m_controlTags.push_back(std::make_unique<CCTStartSound>(3));
    frame.m_controlTags.push_back(std::make_unique<CCTFrameLabel>("a"));
    auto script = std::make_unique<CCTDoAction>();
    script->m_offsets = {0};
    frame.m_controlTags.push_back(std::move(script));
    const CFrame copy(frame);
    ASSERT_EQ(copy.m_controlTags.size(), 2u);
    EXPECT_EQ(copy.m_controlTags[0]->m_code, kTagFrameLabel);
    EXPECT_EQ(copy.m_controlTags[1]->m_code, kTagDoAction);
    // The clones of the tags themselves are whole.
    const auto head = frame.m_controlTags[0]->Clone();
    EXPECT_EQ(head->m_code, kTagSoundStreamHead2);
    EXPECT_EQ(dynamic_cast<const CCTSoundStreamBlock&>(*frame.m_controlTags[1]->Clone()).m_data,
              (Bytes{1, 2}));
}

// CollectDependencies appends ids to the given vector and returns how many it appended. A sprite
// reports the sounds started in its frames, and a button reports its record's character before its
// sound.
TEST(PlayClasses, SoundsAndFontsAreDependencies) {
    CSprite sprite;
    sprite.m_frames.push_back(std::make_unique<CFrame>());
    sprite.m_frames[0]->m_controlTags.push_back(std::make_unique<CCTStartSound>(8));
    std::vector<uint16_t> ids;
    EXPECT_EQ(sprite.CollectDependencies(ids), 1);
    EXPECT_EQ(ids, std::vector<uint16_t>{8});

    CDefineButton button;
    button.m_records.push_back(std::make_unique<CButtonRecord>(4, 1, true, false, false, true));
    // m_sounds is optional. Filling in entry 1 gives sound id 6, and the copy on 362 keeps both
    // the optional and that entry.
    button.m_sounds = ButtonSounds{};
    (*button.m_sounds)[1].m_soundId = 6;
    ids.clear();
    EXPECT_EQ(button.CollectDependencies(ids), 2);
    EXPECT_EQ(ids, (std::vector<uint16_t>{4, 6}));
    const CDefineButton copy(button);
    ASSERT_TRUE(copy.m_sounds.has_value());
    EXPECT_EQ((*copy.m_sounds)[1].m_soundId, 6);
    // A button without sounds has no DefineButtonSound.
    EXPECT_EQ(CDefineButton().MakeSoundWriter(), nullptr);

    CDefineEditText text;
    ids.clear();
    // Nothing is appended while m_hasFont is clear, so ids stays empty for the next check.
    EXPECT_EQ(text.CollectDependencies(ids), 0);
    text.m_hasFont = 1;
    text.m_fontId = 12;
    EXPECT_EQ(text.CollectDependencies(ids), 1);
    EXPECT_EQ(ids, std::vector<uint16_t>{12});
}

// m_width 200 goes out as the word C8 00. Once m_fullWidth is set, it is written instead: 300 =
// 0x012C.
TEST(PlayClasses, FieldsLeftUnsetWriteAsBefore) {
    CLineStyle line;
    line.m_width = 200;
    EXPECT_EQ(RecordBytes(*line.MakeWriter()), (Bytes{200, 0, 0, 0, 0, 255}));
    line.m_fullWidth = 300;
    EXPECT_EQ(RecordBytes(*line.MakeWriter()), (Bytes{0x2C, 0x01, 0, 0, 0, 255}));

    CFillStyle fill;
    fill.m_type = kFillClippedBitmap;
    fill.m_bitmapId = 3;
    EXPECT_EQ(RecordBytes(*fill.MakeWriter()).at(0), 0x41);
    // Clearing m_smoothed changes the clipped-bitmap type byte from 0x41 to 0x43.
    fill.m_smoothed = 0;
    EXPECT_EQ(RecordBytes(*fill.MakeWriter()).at(0), 0x43);

    // An envelope goes out only when the flag is set and there are points.
    CSoundInfo info;
    info.m_hasEnvelope = 1;
    EXPECT_EQ(RecordBytes(*std::make_unique<CSwfSoundInfo>(info)), Bytes{0x00});
    info.m_envelope.push_back(std::make_unique<CSoundEnvelope>(CSoundEnvelope{7, -32768, 1}));
    // With a point, the flags byte is 0x08 and the count is 1. The point then follows: position 7
    // as four bytes, then -32768 as the unsigned word 00 80, then 1 as 01 00.
    EXPECT_EQ(RecordBytes(*std::make_unique<CSwfSoundInfo>(info)),
              (Bytes{0x08, 1, 7, 0, 0, 0, 0x00, 0x80, 1, 0}));
    // Once the flag is cleared, the envelope is left out again even though the point is still
    // stored.
    info.m_hasEnvelope = 0;
    EXPECT_EQ(RecordBytes(*std::make_unique<CSwfSoundInfo>(info)), Bytes{0x00});

    // A sound read from a file goes out as read, whatever its format.
    CDefineSound sound(1, nullptr, 0);
    sound.m_id = 2;
    sound.m_fromFile = 1;
    sound.m_rate = 2;
    sound.m_is16Bit = 1;
    sound.m_data = {9, 8};
    sound.m_sampleCount = 2;
    // Header 89 03 is 0x0389 = 14 << 6 | 9. The body is id 2 (two bytes), one format byte, sample
    // count 2 (four bytes) and the two stored data bytes, taken as read.
    EXPECT_EQ(ModelTagBytes(sound), (Bytes{0x89, 0x03, 2, 0, 0x1A, 2, 0, 0, 0, 9, 8}));
}

}  // namespace
