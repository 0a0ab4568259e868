// What a file read for playing keeps beyond the import: every action as the file has it
// and where its record lay, labels, sounds, button sounds, edit texts and the values the
// import narrows; and that those write back as they were read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "playfiles.h"
#include "samplemovies.h"
#include "swf/actionconstantpool.h"
#include "swf/actiondefinefunction.h"
#include "swf/actionstoreregister.h"
#include "swf/actiontry.h"
#include "swf/actionunknown.h"
#include "swf/actionwith.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/ctsoundstreamblock.h"
#include "swf/ctsoundstreamhead.h"
#include "swf/ctstartsound.h"
#include "swf/objectactions.h"
#include "swf/swfbuttonwriters.h"
#include "swf/swfedittextwriter.h"
#include "swf/swfsoundwriters.h"
#include "swf/swfstream.h"
#include "swffiles.h"

namespace kino::swfimport::test {
namespace {

using namespace kino::swf;
using namespace kino::swfimport::test::play;

// Runs one action through the writer it creates and returns the bytes, so that a kept action can
// be compared with the record that `Record` built for it, header and payload together.
Bytes ActionBytes(const CAction& action) {
    CSwfStream out;
    action.CreateWriter()->Write(out);
    return out.ToBytes();
}

// Writes a whole tag, header included, so the result compares directly with what `Tag` built in
// the files.
Bytes WrittenTag(CSwfTag& tag) {
    CSwfStream out;
    tag.Write(out);
    return out.ToBytes();
}

// Casts an action to the class the test expects. A wrong class is reported with the action's code,
// which places the failure in the script.
template <class T>
const T& As(const CAction& action) {
    const auto* typed = dynamic_cast<const T*>(&action);
    EXPECT_NE(typed, nullptr) << "code " << int(action.m_code);
    return *typed;
}

// Gives null when the control tag at that index is of another class. `at` throws when the frame
// has fewer tags than the index.
template <class T>
const T* TagOf(const CFrame& frame, size_t index) {
    return dynamic_cast<const T*>(frame.m_controlTags.at(index).get());
}

// Every test here puts its frame script as the first control tag of the first frame, so that is
// where the DoAction is looked for.
const CCTDoAction& Script(const engine::CMovie& movie) {
    const auto* script = TagOf<CCTDoAction>(*movie.m_frames.at(0), 0);
    EXPECT_NE(script, nullptr);
    return *script;
}

// The script is the records of `ScriptRecords` in order, then the End byte 0. Action `a[i]`
// therefore stands for `records[i]`, and the checks below pick records by that index.
TEST(SwfReaderPlay, EveryActionIsKeptWithItsFields) {
    const std::vector<Bytes> records = ScriptRecords();
    Bytes block;
    for (const Bytes& r : records) Append(block, r);
    const Bytes file = Swf({Tag(12, Concat({block, {0}}))});
    engine::CMovie movie;
    ASSERT_TRUE(ReadForPlay(file, movie));
    const ActionList& a = Script(movie).m_actions;
    ASSERT_EQ(a.size(), records.size());

    // The pool's count word is 2, followed by "a" and "bc".
    EXPECT_EQ(As<CActionConstantPool>(*a[0]).m_constants, (std::vector<std::string>{"a", "bc"}));
    const auto& push = As<CActionPush>(*a[1]);
    // One entry per value of `kAllPushValues`. The float word 0x3FC00000 reads as 1.5. The double,
    // as two words high half first, reads as 2.5. The integer 0xFFFFFFFE reads as -2. Constant16
    // bytes 0x02 0x01 read little-endian as 0x0102.
    const std::vector<SwfPushValue> values = {
        {kPushString, "x", 0, 0},        {kPushFloat, "", 1.5, 0},  {kPushNull, "", 0, 0},
        {kPushUndefined, "", 0, 0},      {kPushRegister, "", 0, 3}, {kPushBoolean, "", 0, 1},
        {kPushDouble, "", 2.5, 0},       {kPushInteger, "", 0, -2}, {kPushConstant8, "", 0, 1},
        {kPushConstant16, "", 0, 0x0102}};
    EXPECT_EQ(push.m_values, values);
    // Beside them, the import's form of the first value.
    EXPECT_EQ(push.m_isInteger, 0);
    EXPECT_EQ(push.m_string, "x");
    // The payload byte 2 is the register.
    EXPECT_EQ(As<CActionStoreRegister>(*a[2]).m_register, 2);
    // The code size is the body that follows: a Push of two bytes (1 + 2 + 2 = 5 bytes) and a
    // one-byte Return, 6 in all. The body stays as separate actions, `a[4]` and `a[5]`, after the
    // function record.
    const auto& f = As<CActionDefineFunction>(*a[3]);
    EXPECT_EQ(f.m_name, "f");
    EXPECT_EQ(f.m_params, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.m_codeSize, 6);
    EXPECT_EQ(a[5]->m_code, kActionReturn);
    EXPECT_NE(dynamic_cast<const CActionReturn*>(a[5].get()), nullptr);
    // The fields in file order are "g", 1 parameter, 3 registers, the flags word 0x0101, then
    // register 1 named "x", then a code size of 1 that covers the Return at `a[7]`.
    const auto& g = As<CActionDefineFunction2>(*a[6]);
    EXPECT_EQ(g.m_name, "g");
    EXPECT_EQ(g.m_registerCount, 3);
    EXPECT_EQ(g.m_flags,
              CActionDefineFunction2::kPreloadThis | CActionDefineFunction2::kPreloadGlobal);
    EXPECT_EQ(g.m_params, (std::vector<SwfRegisterParam>{{1, "x"}}));
    EXPECT_EQ(g.m_codeSize, 1);
    // A size of 1 covers the one-byte record at `a[9]` that follows.
    EXPECT_EQ(As<CActionWith>(*a[8]).m_size, 1);
    // Flags byte 0x05 with try, catch and finally sizes 1, 1 and 0. The last byte, 2, is the catch
    // register. `a[11]` and `a[12]` are the one-byte bodies that follow.
    const auto& caught = As<CActionTry>(*a[10]);
    EXPECT_EQ(caught.m_flags, CActionTry::kHasCatch | CActionTry::kCatchInRegister);
    EXPECT_EQ(caught.m_trySize, 1);
    EXPECT_EQ(caught.m_catchSize, 1);
    EXPECT_EQ(caught.m_finallySize, 0);
    EXPECT_EQ(caught.m_catchRegister, 2);
    EXPECT_NE(dynamic_cast<const CActionThrow*>(a[11].get()), nullptr);
    // From the payload bytes 0x03, 0x10, 0x00: the first byte is kept whole as `m_play`, and 0x10
    // is the scene bias.
    const auto& go = As<CActionGoToFrame2>(*a[13]);
    EXPECT_EQ(go.m_play, 0x03);
    EXPECT_EQ(go.m_hasSceneBias, 1);
    EXPECT_EQ(go.m_sceneBias, 0x10);
    // Branches count bytes as in the file: nothing is set again.
    EXPECT_EQ(As<CActionJump>(*a[14]).m_offset, 1);
    // Code 0x70 is below 0x80, so its record has no length and the payload is empty. 0xC5 carries
    // a length, so its three bytes are kept.
    EXPECT_EQ(As<CActionUnknown>(*a[15]).m_payload, Bytes{});
    EXPECT_EQ(a[15]->m_code, 0x70);
    EXPECT_EQ(As<CActionUnknown>(*a[16]).m_payload, (Bytes{1, 2, 3}));
    EXPECT_NE(dynamic_cast<const CActionEnumerate2*>(a[17].get()), nullptr);
    EXPECT_NE(dynamic_cast<const CActionStrictEquals*>(a[18].get()), nullptr);
    // The last Try has flags 0x02 and no sizes, so its catch is named, here "e", rather than given
    // a register.
    EXPECT_EQ(As<CActionTry>(*a[19]).m_catchName, "e");

    // Each record goes out again as it came in.
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(ActionBytes(*a[i]), records[i]) << i;
    // The tag writer must give back the whole block, End byte included, so the tag matches the one
    // in the file.
    auto writer = Script(movie).CreateWriter();
    EXPECT_EQ(WrittenTag(*writer), Tag(12, Concat({block, {0}})));
}

// The trace below shows how the offsets add up. 0x06 takes 1 byte. 0x81 takes 1 + 2 + 3 = 6 bytes,
// so the next record is at 7. 0x9D and 0x88 take 5 bytes each, giving 12 and 17. 0x07 ends the
// list at 18, which is also the offset of the End or of the tag's end.
TEST(SwfReaderPlay, BlocksKeepTheOffsetOfEveryRecordAndOfTheirEnd) {
    // GotoFrame carries a junk byte inside its length: the records after it start one
    // byte later than its fields would say.
    const std::vector<Bytes> records = {Record(0x06), Record(0x81, {5, 0, 0xEE}),
                                        Record(0x9D, Word(0xFFF7)), Record(0x88, Word(0)),
                                        Record(0x07)};
    Bytes block;
    std::vector<uint32_t> expected;
    for (const Bytes& r : records) {
        expected.push_back(static_cast<uint32_t>(block.size()));
        Append(block, r);
    }
    expected.push_back(static_cast<uint32_t>(block.size()));
    EXPECT_EQ(expected, (std::vector<uint32_t>{0, 1, 7, 12, 17, 18}));

    // Without the End byte the block ends with the tag. The last offset must still be 18 in both
    // cases.
    for (const bool withEnd : {true, false}) {
        SCOPED_TRACE(withEnd ? "with End" : "ending with the tag");
        const Bytes script = withEnd ? Concat({block, {0}}) : block;
        engine::CMovie movie;
        ASSERT_TRUE(ReadForPlay(Swf({Tag(12, script)}), movie));
        EXPECT_EQ(Script(movie).m_offsets, expected);
        // The If's word 0xFFF7, read as signed 16 bits, is -9. It is kept as read, not recomputed
        // from the offsets.
        EXPECT_EQ(As<CActionIf>(*Script(movie).m_actions.at(2)).m_offset, -9);
        engine::CMovie imported;
        // A plain import of the same tag records no offsets at all.
        ASSERT_TRUE(Read(Swf({Tag(12, script)}), imported));
        EXPECT_TRUE(Script(imported).m_offsets.empty());
    }

    // Each condition of a button has its own block.
    const Bytes record = Concat({{0x01}, Word(1), Word(1), NoMatrix(), {0x00}});
    // Offsets within this block: 0x06 at 0, 0x81 (1 + 2 + 2 bytes) at 1, then the End at 6.
    const Bytes first = Concat({Record(0x06), Record(0x81, {2, 0}), {0}});
    // This block has no End, so its last offset, 1, is the end of the tag.
    const Bytes last = Concat({Record(0x07)});
    // The first offset word counts itself, the record and the records' End byte: `record.size() +
    // 3`. A condition's offset word covers itself, its condition word and its actions:
    // `first.size() + 4`. The offset 0 before the last condition marks it as the last one.
    const Bytes button2 = Tag(34, Concat({Word(1),
                                          {0},
                                          Word(static_cast<uint32_t>(record.size() + 3)),
                                          record,
                                          {0},
                                          Word(static_cast<uint32_t>(first.size() + 4)),
                                          Word(8),
                                          first,
                                          Word(0),
                                          Word(0x10),
                                          last}));
    // DefineButton has a single action block after the records' End: 0x8B with "t" (1 + 2 + 2
    // bytes) at 0, 0x06 at 5 and the End at 6.
    const Bytes button1 = Tag(7, Concat({Word(2),
                                         Concat({{0x01}, Word(1), Word(1), NoMatrix()}),
                                         {0},
                                         Record(0x8B, Str("t")),
                                         Record(0x06),
                                         {0}}));
    engine::CMovie movie;
    ASSERT_TRUE(ReadForPlay(Swf({button2, button1}), movie));
    // Buttons are kept in file order, so `m_buttons[0]` is the DefineButton2.
    ASSERT_EQ(movie.m_buttons.size(), 2u);
    const auto& conditions = movie.m_buttons[0]->m_conditions;
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_EQ(conditions[0]->m_offsets, (std::vector<uint32_t>{0, 1, 6}));
    EXPECT_EQ(conditions[1]->m_offsets, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(movie.m_buttons[1]->m_conditions.at(0)->m_offsets, (std::vector<uint32_t>{0, 5, 6}));
}

// Each record is well formed as a record, since its length covers its payload, but its fields
// cannot be read as its code says.
TEST(SwfReaderPlay, RecordsThatDoNotMakeSenseAreKeptWithoutFailingTheRead) {
    const std::vector<Bytes> records = {
        Record(0x96, Concat({{7}, DWord(4), {0x0B}})),  // a value type no player knows
        Record(0x96, Concat({{0}, Str("s"), {7, 1}})),  // an integer cut short
        Record(0x88, Concat({Word(3), Str("a")})),      // fewer constants than counted
        Record(0x9B, Concat({Str("f"), Word(9)})),      // parameters missing
        Record(0x87, {}),                               // no register
    };
    Bytes block;
    for (const Bytes& r : records) Append(block, r);
    const Bytes file = Swf({Tag(12, Concat({block, {0}}))});
    engine::CMovie movie, imported;
    ASSERT_TRUE(ReadForPlay(file, movie));
    ASSERT_TRUE(Read(file, imported));
    const ActionList& a = Script(movie).m_actions;
    ASSERT_EQ(a.size(), records.size());
    // A Push keeps the import's form of its first value.
    EXPECT_TRUE(As<CActionPush>(*a[0]).m_values.empty());
    EXPECT_EQ(As<CActionPush>(*a[0]).m_integer, 4);
    EXPECT_TRUE(As<CActionPush>(*a[1]).m_values.empty());
    EXPECT_EQ(As<CActionPush>(*a[1]).m_string, "s");
    // The others are kept whole as unknown records.
    for (size_t i = 2; i < records.size(); ++i) {
        EXPECT_EQ(As<CActionUnknown>(*a[i]).m_code, records[i][0]);
        EXPECT_EQ(ActionBytes(*a[i]), records[i]);
    }
    // The import keeps only the two Pushes and drops the three unknown records.
    EXPECT_EQ(Script(imported).m_actions.size(), 2u);
}

TEST(SwfReaderPlay, LabelsSoundsAndEditTextsComeInWithTheirFields) {
    engine::CMovie movie;
    // The definitions in the file have ids 1 to 7 in order and reading starts at 1, so all seven
    // are kept and the next id is 8.
    CSwfReader reader(movie, 1, ReadPurpose::Play);
    const Bytes file = SoundsLabelsAndEditTexts();
    ASSERT_TRUE(reader.ReadBytes(file.data(), file.size()));
    EXPECT_EQ(reader.NextId(), 8);
    ASSERT_EQ(movie.m_frames.size(), 2u);
    const CFrame& first = *movie.m_frames[0];
    // The label, StartSound, SoundStreamHead2 and stream block of the first frame, in file order.
    ASSERT_EQ(first.m_controlTags.size(), 4u);
    ASSERT_NE(TagOf<CCTFrameLabel>(first, 0), nullptr);
    EXPECT_EQ(TagOf<CCTFrameLabel>(first, 0)->m_label, "start");

    ASSERT_EQ(movie.m_sounds.size(), 2u);
    const CDefineSound& mp3 = *movie.m_sounds[0];
    EXPECT_EQ(mp3.m_id, 1);
    EXPECT_EQ(mp3.m_fromFile, 1);
    // Flag byte 0x2F splits into format 2 (MP3), rate 3, 16 bits and stereo. For the PCM sound
    // below, 0x34 gives format 3, rate 1, 8 bits and mono.
    EXPECT_EQ(mp3.m_format, kSoundFormatMp3);
    EXPECT_EQ(mp3.m_rate, 3);
    EXPECT_EQ(mp3.m_is16Bit, 1);
    EXPECT_EQ(mp3.m_stereo, 1);
    EXPECT_EQ(mp3.m_sampleCount, 1152u);
    EXPECT_EQ(mp3.m_seekSamples, 16);
    // The sample count and the MP3 seek word are read into their own fields and left out of the
    // data.
    EXPECT_EQ(mp3.m_data, (Bytes{0xFF, 0xFB, 0x90, 0x64}));  // the frames alone
    const CDefineSound& pcm = *movie.m_sounds[1];
    EXPECT_EQ(pcm.m_format, 3);
    EXPECT_EQ(pcm.m_rate, 1);
    EXPECT_EQ(pcm.m_is16Bit, 0);
    EXPECT_EQ(pcm.m_stereo, 0);
    EXPECT_EQ(pcm.m_sampleCount, 4u);
    EXPECT_EQ(pcm.m_data, (Bytes{1, 2, 3, 4}));

    const auto* start = TagOf<CCTStartSound>(first, 1);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->m_soundId, 1);
    const CSoundInfo& info = start->m_soundInfo;
    // Envelope flag byte 0x2F sets the in point, out point, loops and envelope, and stop as the
    // sync. The count 2 is followed by two points of a 32-bit position and two 16-bit levels each:
    // (0, 32768, 0) and (44100, 0, 32768).
    EXPECT_EQ(info.m_syncFlags, kSyncStop);
    EXPECT_EQ(info.m_hasInPoint, 1);
    EXPECT_EQ(info.m_inPoint, 100);
    EXPECT_EQ(info.m_hasOutPoint, 1);
    EXPECT_EQ(info.m_outPoint, 2000);
    EXPECT_EQ(info.m_hasLoops, 1);
    EXPECT_EQ(info.m_loopCount, 3);
    EXPECT_EQ(info.m_hasEnvelope, 1);
    ASSERT_EQ(info.m_envelope.size(), 2u);
    EXPECT_EQ(static_cast<uint16_t>(info.m_envelope[0]->m_leftLevel), 32768);
    EXPECT_EQ(info.m_envelope[1]->m_pos44, 44100);
    EXPECT_EQ(static_cast<uint16_t>(info.m_envelope[1]->m_rightLevel), 32768);

    const auto* head = TagOf<CCTSoundStreamHead>(first, 2);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->m_code, kTagSoundStreamHead2);
    // The first byte 0x0F holds the playback rate 3, 16 bits and stereo. The second, 0x2A, holds
    // format 2 (MP3), rate 2, 16 bits and mono. Then come 576 samples and the latency seek 5.
    EXPECT_EQ(head->m_playbackRate, 3);
    EXPECT_EQ(head->m_playback16Bit, 1);
    EXPECT_EQ(head->m_playbackStereo, 1);
    EXPECT_EQ(head->m_format, kSoundFormatMp3);
    EXPECT_EQ(head->m_rate, 2);
    EXPECT_EQ(head->m_is16Bit, 1);
    EXPECT_EQ(head->m_stereo, 0);
    EXPECT_EQ(head->m_sampleCount, 576);
    EXPECT_EQ(head->m_hasLatencySeek, 1);
    EXPECT_EQ(head->m_latencySeek, 5);
    const auto* block = TagOf<CCTSoundStreamBlock>(first, 3);
    ASSERT_NE(block, nullptr);
    // A stream block keeps every byte of its payload, the first four included.
    EXPECT_EQ(block->m_data, (Bytes{0x40, 0x02, 0x00, 0x00, 0xFF, 0xFB}));

    ASSERT_EQ(movie.m_buttons.size(), 1u);
    ASSERT_TRUE(movie.m_buttons[0]->m_sounds.has_value());
    const ButtonSounds& sounds = *movie.m_buttons[0]->m_sounds;
    // One entry per button state. An id of 0 is a state with no sound and no sound info. The third
    // state's info byte 0x10 is the no-multiple sync.
    EXPECT_EQ(sounds[0].m_soundId, 1);
    EXPECT_EQ(sounds[1].m_soundId, 0);
    EXPECT_EQ(sounds[2].m_soundId, 2);
    EXPECT_EQ(sounds[2].m_soundInfo.m_syncFlags, kSyncNoMultiple);
    EXPECT_EQ(sounds[3].m_soundId, 0);

    ASSERT_EQ(movie.m_editTexts.size(), 1u);
    const CDefineEditText& text = *movie.m_editTexts[0];
    EXPECT_EQ(text.m_id, 6);
    // The bounds are four 11-bit signed fields, read as x min, x max, y min, y max.
    EXPECT_EQ(text.m_bounds, (SwfRect{-40, 800, 0, 300}));
    EXPECT_EQ(std::vector<int>({text.m_hasText, text.m_wordWrap, text.m_multiline, text.m_password,
                                text.m_readOnly, text.m_hasTextColor, text.m_hasMaxLength,
                                text.m_hasFont}),
              std::vector<int>({1, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(
        std::vector<int>({text.m_hasFontClass, text.m_autoSize, text.m_hasLayout, text.m_noSelect,
                          text.m_border, text.m_wasStatic, text.m_html, text.m_useOutlines}),
        std::vector<int>({0, 1, 1, 0, 1, 0, 1, 1}));
    EXPECT_EQ(text.m_fontId, 5);
    EXPECT_EQ(text.m_fontHeight, 240);
    EXPECT_EQ(text.m_textColor, (SwfRgba{10, 20, 30, 200}));
    EXPECT_EQ(text.m_maxLength, 50);
    EXPECT_EQ(text.m_align, 2);
    EXPECT_EQ(text.m_leftMargin, 20);
    EXPECT_EQ(text.m_rightMargin, 40);
    EXPECT_EQ(text.m_indent, 10);
    // Written as the unsigned word of -5, and read back signed.
    EXPECT_EQ(text.m_leading, -5);
    EXPECT_EQ(text.m_variableName, "v");
    EXPECT_EQ(text.m_initialText, "<b>hello</b>");
    EXPECT_EQ(movie.FindDefinition(6), &text);
    // The second frame's PlaceObject2 (flags 0x02, depth 1, character 6) refers to the edit text.
    EXPECT_EQ(movie.m_frames[1]->m_places.at(0)->m_characterId, 6);

    ASSERT_EQ(movie.m_sprites.size(), 1u);
    const CFrame& inner = *movie.m_sprites[0]->m_frames.at(0);
    ASSERT_EQ(inner.m_controlTags.size(), 3u);
    // The sprite's head has format byte 0x04 rather than MP3, and has no latency seek word.
    EXPECT_EQ(TagOf<CCTFrameLabel>(inner, 0)->m_label, "inner");
    EXPECT_EQ(TagOf<CCTSoundStreamHead>(inner, 1)->m_code, kTagSoundStreamHead);
    EXPECT_EQ(TagOf<CCTSoundStreamHead>(inner, 1)->m_hasLatencySeek, 0);
    EXPECT_NE(TagOf<CCTSoundStreamBlock>(inner, 2), nullptr);
}

TEST(SwfReaderPlay, LabelsSoundsAndEditTextsWriteBackAsRead) {
    engine::CMovie movie;
    ASSERT_TRUE(ReadForPlay(SoundsLabelsAndEditTexts(), movie));
    const CFrame& first = *movie.m_frames.at(0);
    // The control tags of the first frame, in the order they were read.
    const Bytes expected[] = {Label("start"), StartSound(), StreamHead2(), StreamBlock()};
    for (size_t i = 0; i < 4; ++i) {
        auto writer = first.m_controlTags.at(i)->CreateWriter();
        EXPECT_EQ(WrittenTag(*writer), expected[i]) << i;
    }
    EXPECT_EQ(WrittenTag(*movie.m_sounds.at(0)->MakeWriter()), SoundMp3());
    EXPECT_EQ(WrittenTag(*movie.m_sounds.at(1)->MakeWriter()), SoundPcm());
    EXPECT_EQ(WrittenTag(*movie.m_buttons.at(0)->MakeSoundWriter()), ButtonSound());
    EXPECT_EQ(WrittenTag(*movie.m_editTexts.at(0)->MakeWriter()), EditText());
    const CFrame& inner = *movie.m_sprites.at(0)->m_frames.at(0);
    EXPECT_EQ(WrittenTag(*inner.m_controlTags.at(1)->CreateWriter()), StreamHead());
    // The whole movie goes out again, its definitions in the order of their first use
    // and so with new ids when read again; from then on it stays the same.
    const Bytes written = movie.WriteSwfToBytes();
    engine::CMovie again;
    ASSERT_TRUE(ReadForPlay(written, again));
    EXPECT_EQ(again.m_sounds.size(), 2u);
    EXPECT_EQ(again.m_editTexts.size(), 1u);
    ASSERT_EQ(again.m_buttons.size(), 1u);
    EXPECT_TRUE(again.m_buttons[0]->m_sounds.has_value());
    EXPECT_EQ(again.m_frames.at(0)->m_controlTags.size(), 4u);
    const Bytes renumbered = again.WriteSwfToBytes();
    // Renumbering changes ids but not sizes. The third read must give back the same bytes exactly.
    EXPECT_EQ(renumbered.size(), written.size());
    engine::CMovie third;
    ASSERT_TRUE(ReadForPlay(renumbered, third));
    EXPECT_EQ(third.WriteSwfToBytes(), renumbered);
}

TEST(SwfReaderPlay, TheImportOfTheSameFileKeepsNoneOfIt) {
    engine::CMovie movie;
    // Without a purpose the reader imports, and keeps none of what only playing needs.
    CSwfReader reader(movie, 1);
    const Bytes file = SoundsLabelsAndEditTexts();
    ASSERT_TRUE(reader.ReadBytes(file.data(), file.size()));
    // The shape, the button, the font and the sprite take ids; the sounds and the edit
    // text none.
    EXPECT_EQ(reader.NextId(), 5);
    EXPECT_TRUE(movie.m_sounds.empty());
    EXPECT_TRUE(movie.m_editTexts.empty());
    EXPECT_FALSE(movie.m_buttons.at(0)->m_sounds.has_value());
    ASSERT_EQ(movie.m_frames.size(), 2u);
    EXPECT_TRUE(movie.m_frames[0]->m_controlTags.empty());
    EXPECT_TRUE(movie.m_sprites.at(0)->m_frames.at(0)->m_controlTags.empty());
    // The header fields kept for playing stay zero in an import.
    EXPECT_EQ(movie.m_swfVersion, 0);
    EXPECT_EQ(movie.m_frameRate88, 0);
}

TEST(SwfReaderPlay, PlayOnlyTagsThatCannotBeReadArePassedOver) {
    const Bytes shape = Tag(2, Concat({Word(9), NoRect(), {0, 0, 0, 0}}));
    const Bytes broken[] = {
        Tag(43, {'a', 'b'}),                                          // label without terminator
        Tag(14, Concat({Word(1), {0x2F}, Word(3)})),                  // sample count cut short
        Tag(14, Concat({Word(1), {0x2F}, DWord(1), {0}})),            // MP3 without its seek word
        Tag(15, Concat({Word(1), {0x0F}, DWord(1)})),                 // sound info cut short
        Tag(45, {0x0F}),                                              // stream head cut short
        Tag(17, Concat({Word(3), Word(1)})),                          // button sounds cut short
        Tag(37, Concat({Word(5), NoRect(), {0x01, 0x00}, Word(4)})),  // no height
        Tag(37, Concat({Word(5), NoRect(), {0x00, 0x00}, {'v'}})),    // no terminator
    };
    for (const Bytes& tag : broken) {
        // The tag code is the upper ten bits of a short header's little-endian word, taken from
        // its first two bytes.
        SCOPED_TRACE(tag[0] >> 6 | tag[1] << 2);
        const Bytes file = Swf({Button(), tag, shape, ShowFrame()});
        for (const ReadPurpose purpose : kPurposes) {
            engine::CMovie movie;
            CSwfReader reader(movie, 1, purpose);
            ASSERT_TRUE(reader.ReadBytes(file.data(), file.size())) << PurposeName(purpose);
            // The button takes id 1 and the shape, whose file id is 9, takes id 2. Each broken tag
            // is passed over without taking an id.
            EXPECT_EQ(reader.NextId(), 3);  // the button and the shape
            EXPECT_EQ(movie.m_shapes.at(0)->m_id, 2);
            EXPECT_TRUE(movie.m_sounds.empty());
            EXPECT_TRUE(movie.m_editTexts.empty());
            // `Button()` is file id 4, and the broken ButtonSound names id 3. Either way the
            // button ends up with no sounds.
            EXPECT_FALSE(movie.m_buttons.at(0)->m_sounds.has_value());
            ASSERT_EQ(movie.m_frames.size(), 1u);
            EXPECT_TRUE(movie.m_frames[0]->m_controlTags.empty());
        }
    }
}

TEST(SwfReaderPlay, SoundsAndEditTextsGiveTheirIdsUpWhenTheIdsRunOut) {
    const Bytes shape = Tag(2, Concat({Word(9), NoRect(), {0, 0, 0, 0}}));
    // Two ids left: the import gives them to the shapes, and so must a read for playing.
    const Bytes file = Swf({SoundPcm(), shape, EditText(), shape});
    for (const ReadPurpose purpose : kPurposes) {
        SCOPED_TRACE(PurposeName(purpose));
        engine::CMovie movie;
        // Reading from 0xFFFD leaves only 0xFFFD and 0xFFFE.
        CSwfReader reader(movie, 0xFFFD, purpose);
        ASSERT_TRUE(reader.ReadBytes(file.data(), file.size()));
        ASSERT_EQ(movie.m_shapes.size(), 2u);
        EXPECT_NE(movie.m_shapes[0]->m_id, movie.m_shapes[1]->m_id);
        EXPECT_TRUE(movie.m_sounds.empty());
        EXPECT_TRUE(movie.m_editTexts.empty());
        EXPECT_EQ(reader.NextId(), 0xFFFF);
    }
    // With an id to spare the sound keeps it.
    engine::CMovie movie;
    // From 0xFFFC there are three ids, taken by the sound and the two shapes. The edit text still
    // gets none.
    ASSERT_TRUE(ReadForPlay(file, movie, 0xFFFC));
    EXPECT_EQ(movie.m_sounds.size(), 1u);
    EXPECT_TRUE(movie.m_editTexts.empty());
    // One more shape than ids: refused whatever the purpose.
    const Bytes tooMany = Swf({SoundPcm(), shape, shape, shape});
    for (const ReadPurpose purpose : kPurposes) {
        engine::CMovie refused;
        // Three shapes with two ids cannot all be kept, and the read fails for every purpose.
        EXPECT_FALSE(Read(tooMany, refused, 0xFFFD, purpose)) << PurposeName(purpose);
    }
}

TEST(SwfReaderPlay, WideLinesAndNonSmoothedFillsKeepWhatTheImportNarrows) {
    // DefineShape: non-smoothed repeating and clipped bitmap fills, a smoothed one, a
    // line 300 twips wide and one of 20.
    const Bytes styles = Concat({{3},
                                 {0x42},
                                 Word(1),
                                 NoMatrix(),
                                 {0x43},
                                 Word(0xFFFF),
                                 NoMatrix(),
                                 {0x40},
                                 Word(1),
                                 NoMatrix(),
                                 {2},
                                 Word(300),
                                 {7, 8, 9},
                                 Word(20),
                                 {1, 2, 3}});
    // The shape has file id 3 and ends with empty edges: a bit-count byte and an end record.
    const Bytes shape = Tag(2, Concat({Word(3), NoRect(), styles, {0x00, 0x00}}));
    // DefineMorphShape with one non-smoothed clipped bitmap fill and no lines.
    const Bytes morphStyles = Concat({{1}, {0x43}, Word(1), NoMatrix(), NoMatrix(), {0}});
    // The 32-bit offset skips the styles and the two bytes of the start edges to reach the end
    // edges.
    const Bytes morph = Tag(46, Concat({Word(4),
                                        NoRect(),
                                        NoRect(),
                                        DWord(static_cast<uint32_t>(morphStyles.size() + 2)),
                                        morphStyles,
                                        {0x00, 0x00},
                                        {0x00, 0x00}}));
    // Depth 1 places the shape (file id 3) and depth 2 the morph shape (file id 4).
    const Bytes file = Swf({shape, morph, Tag(26, Concat({{0x02}, Word(1), Word(3)})),
                            Tag(26, Concat({{0x02}, Word(2), Word(4)})), ShowFrame()});
    engine::CMovie movie, imported;
    ASSERT_TRUE(ReadForPlay(file, movie));
    ASSERT_TRUE(Read(file, imported));
    for (const engine::CMovie* m : {&movie, &imported}) {
        const bool play = m == &movie;
        SCOPED_TRACE(play ? "play" : "import");
        const CShapeWStyle& got = m->m_shapes.at(0)->m_styles;
        ASSERT_EQ(got.m_fillStyles.size(), 3u);
        EXPECT_EQ(got.m_fillStyles[0]->m_type, kFillRepeatingBitmap);
        EXPECT_EQ(got.m_fillStyles[0]->m_smoothed, play ? 0 : 1);
        EXPECT_EQ(got.m_fillStyles[1]->m_type, kFillClippedBitmap);
        EXPECT_EQ(got.m_fillStyles[1]->m_smoothed, play ? 0 : 1);
        EXPECT_EQ(got.m_fillStyles[2]->m_smoothed, 1);
        ASSERT_EQ(got.m_lineStyles.size(), 2u);
        // Both reads narrow 300 to 255 in `m_width`. Only the read for playing keeps 300 in
        // `m_fullWidth`, and `Width()` reports it.
        EXPECT_EQ(got.m_lineStyles[0]->m_width, 255);
        EXPECT_EQ(got.m_lineStyles[0]->m_fullWidth, play ? 300 : 0);
        EXPECT_EQ(got.m_lineStyles[0]->Width(), play ? 300 : 255);
        EXPECT_EQ(got.m_lineStyles[1]->Width(), 20);
        const CMorphFillStyle& fill = *m->m_morphShapes.at(0)->m_fillStyles.at(0);
        EXPECT_EQ(fill.m_type, kFillClippedBitmap);
        EXPECT_EQ(fill.m_repeat, 0);
        EXPECT_EQ(fill.m_smoothed, play ? 0 : 1);
    }
    // Written again, the kept values go out as the file had them.
    const Bytes written = movie.WriteSwfToBytes();
    engine::CMovie again;
    ASSERT_TRUE(ReadForPlay(written, again));
    EXPECT_EQ(again.m_shapes.at(0)->m_styles.m_fillStyles[0]->m_smoothed, 0);
    EXPECT_EQ(again.m_shapes.at(0)->m_styles.m_lineStyles[0]->m_fullWidth, 300);
    EXPECT_EQ(again.m_morphShapes.at(0)->m_fillStyles[0]->m_smoothed, 0);
    // Once kept values are written, a second read and write gives the same bytes.
    EXPECT_EQ(again.WriteSwfToBytes(), written);
}

TEST(SwfReaderPlay, HeaderKeepsVersionFrameRateFractionAndStageOffset) {
    Bytes file = Swf({ShowFrame()});
    // Fields of 16 bits for -30, 1000, 10 and 29 take 5 + 64 = 69 bits, or 9 bytes. The code below
    // replaces the 10 bytes of the rect at offset 8 with them.
    const Bytes rect = Bits().U(16, 5).S(-30, 16).S(1000, 16).S(10, 16).S(29, 16).Done();
    file.erase(file.begin() + 8, file.begin() + 18);
    file.insert(file.begin() + 8, rect.begin(), rect.end());
    // Byte 3 is the version.
    file[3] = 7;
    file[8 + rect.size()] = 0x80;  // 11.5 frames a second
    file[8 + rect.size() + 1] = 0x0B;
    // The rect changed the file's size, so the length at bytes 4 to 7 is written again.
    const Bytes length = DWord(static_cast<uint32_t>(file.size()));
    std::copy(length.begin(), length.end(), file.begin() + 4);
    engine::CMovie movie, imported;
    ASSERT_TRUE(ReadForPlay(file, movie));
    ASSERT_TRUE(Read(file, imported));
    EXPECT_EQ(movie.m_swfVersion, 7);
    // 11.5 frames a second is kept as the 8.8 value 0x0B80, with integer part 11.
    EXPECT_EQ(movie.m_frameRate88, 0x0B80);
    EXPECT_EQ(movie.m_stage, (SwfRect{-30, 1000, 10, 29}));
    for (const engine::CMovie* m : {&movie, &imported}) {
        EXPECT_EQ(m->m_frameRate, 11);
        // The expected 51 and 0 are the stage's 1030 and 19 twips divided by 20, with the fraction
        // dropped.
        EXPECT_EQ(m->m_width, 51);
        EXPECT_EQ(m->m_height, 0);
    }
    EXPECT_EQ(imported.m_swfVersion, 0);
    EXPECT_EQ(imported.m_frameRate88, 0);
    EXPECT_EQ(imported.m_stage, SwfRect{});
}

// The reader gives a file's pages back as it goes: what it keeps of the header, and the
// sound data it copies, must not come from pages given back.
TEST(SwfReaderPlay, LargeFileFromDiskKeepsItsVersionAndItsSound) {
    // Six MiB of varied samples, large enough that the reader gives pages back before it reaches
    // their end.
    Bytes samples(size_t{6} << 20);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7 + i / 4096);
    // Flag byte 0x34 is 8-bit mono PCM, and the sample count is the byte count.
    Bytes file = Swf({Tag(14, Concat({Word(1), {0x34}, DWord(static_cast<uint32_t>(samples.size())),
                                      samples})),
                      ShowFrame()});
    file[3] = 6;
    // The process id keeps parallel runs from writing the same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kinorama-play-" + std::to_string(::getpid()) + ".swf"))
                                 .string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }
    engine::CMovie movie;
    CSwfReader reader(movie, 1, ReadPurpose::Play);
    const bool read = reader.ReadFile(path);
    // The file is removed before the assertion, so it goes even when the read fails.
    std::filesystem::remove(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(movie.m_swfVersion, 6);
    ASSERT_EQ(movie.m_sounds.size(), 1u);
    // Compared with `==` so that a failure does not print six MiB of bytes.
    EXPECT_TRUE(movie.m_sounds[0]->m_data == samples);
}

// Our own movies read for playing write back byte for byte, sounds and labels included.
TEST(SwfReaderPlay, MoviesOfOurWriterWriteTheSameBytesAgain) {
    for (const SampleMovie& sample : SampleMovies()) {
        SCOPED_TRACE(sample.name);
        const Bytes file = sample.make()->WriteSwfToBytes();
        engine::CMovie movie;
        // Each sample states the first id it was made with, so the read gives back the same ids.
        ASSERT_TRUE(ReadForPlay(file, movie, sample.firstId));
        EXPECT_EQ(movie.WriteSwfToBytes(), file);
    }
    // A compile gives its sound an id after the others; read for playing, the sound
    // takes its id in file order, so the movie comes back renumbered, then stays so.
    const Bytes compiled = CompiledLikeMovie()->WriteSwfToBytes();
    engine::CMovie movie;
    ASSERT_TRUE(ReadForPlay(compiled, movie));
    const Bytes renumbered = movie.WriteSwfToBytes();
    // Renumbering changes ids, not sizes. The second read-back must then match byte for byte.
    EXPECT_EQ(renumbered.size(), compiled.size());
    EXPECT_EQ(movie.m_sounds.size(), 1u);
    EXPECT_EQ(movie.m_frames.at(0)->m_controlTags.size(), 2u);  // label and sound start
    engine::CMovie again;
    ASSERT_TRUE(ReadForPlay(renumbered, again));
    EXPECT_EQ(again.WriteSwfToBytes(), renumbered);
}

}  // namespace
}  // namespace kino::swfimport::test
