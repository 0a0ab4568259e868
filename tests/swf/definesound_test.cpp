/*
 * Checks the sound model classes. CDefineSound keeps its own copy of the bytes it is built from.
 * CCTStartSound starts from fixed defaults, clones into a new object of its own class with
 * separate envelope entries, and writes only the SOUNDINFO fields its flags select. Each test
 * builds its own tag, sets fields directly, then compares fields or the bytes TagBytes returns.
 */
#include "swf/definesound.h"

#include <gtest/gtest.h>

#include "swf/ctstartsound.h"
#include "swfbytes.h"

using namespace kino::swf;

namespace {

TEST(DefineSoundTest, ConstructorCopiesTheBytes) {
    std::vector<uint8_t> mp3{0xFF, 0xFB, 0x90, 0x64, 0x00};
    const CDefineSound sound(kSoundFormatMp3, mp3.data(), mp3.size());
    // Overwriting the caller's buffer after construction shows that the sound holds its own copy,
    // since the expected data still starts with 0xFF.
    mp3[0] = 0;
    EXPECT_EQ(sound.m_format, 2);
    EXPECT_EQ(sound.m_data, (std::vector<uint8_t>{0xFF, 0xFB, 0x90, 0x64, 0x00}));
    // A sound that has not been given an id reports -1.
    EXPECT_EQ(sound.m_id, -1);

    // A null pointer with a size of 12 still yields empty data rather than bytes read through the
    // pointer.
    const CDefineSound none(0, nullptr, 12);
    EXPECT_TRUE(none.m_data.empty());
}

TEST(StartSoundTest, Defaults) {
    const CCTStartSound tag;
    EXPECT_EQ(tag.m_code, 15);
    EXPECT_EQ(tag.m_soundId, 0);
    const CSoundInfo& info = tag.m_soundInfo;
    EXPECT_EQ(info.m_syncFlags, 0);
    EXPECT_EQ(info.m_hasEnvelope, 0);
    EXPECT_EQ(info.m_hasLoops, 0);
    EXPECT_EQ(info.m_hasOutPoint, 0);
    EXPECT_EQ(info.m_hasInPoint, 0);
    EXPECT_EQ(info.m_inPoint, 0);
    EXPECT_EQ(info.m_outPoint, 0);
    // Loop count defaults to -1, while every flag and point defaults to 0.
    EXPECT_EQ(info.m_loopCount, -1);
    EXPECT_TRUE(info.m_envelope.empty());
    // The constructor argument becomes the sound id.
    EXPECT_EQ(CCTStartSound(7).m_soundId, 7);
}

TEST(StartSoundTest, CloneIsDeepAndKeepsTheClass) {
    CCTStartSound tag(33);
    tag.m_soundInfo.m_syncFlags = 2;
    tag.m_soundInfo.m_hasLoops = 1;
    tag.m_soundInfo.m_loopCount = 4;
    tag.m_soundInfo.m_inPoint = 44100;
    tag.m_soundInfo.m_envelope.push_back(
        std::make_unique<CSoundEnvelope>(CSoundEnvelope{100, 32768 / 2, 0}));

    const std::unique_ptr<CControlTag> clone = tag.Clone();
    // dynamic_cast through the base pointer shows that Clone returns a CCTStartSound, not just a
    // CControlTag.
    auto* copy = dynamic_cast<CCTStartSound*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_code, 15);
    EXPECT_EQ(copy->m_soundId, 33);
    EXPECT_EQ(copy->m_soundInfo.m_syncFlags, 2);
    EXPECT_EQ(copy->m_soundInfo.m_hasLoops, 1);
    EXPECT_EQ(copy->m_soundInfo.m_loopCount, 4);
    EXPECT_EQ(copy->m_soundInfo.m_inPoint, 44100);
    ASSERT_EQ(copy->m_soundInfo.m_envelope.size(), 1u);
    // Different addresses show that the envelope entry was allocated anew, not shared with the
    // original.
    ASSERT_NE(copy->m_soundInfo.m_envelope[0].get(), tag.m_soundInfo.m_envelope[0].get());
    EXPECT_EQ(copy->m_soundInfo.m_envelope[0]->m_pos44, 100);
    EXPECT_EQ(copy->m_soundInfo.m_envelope[0]->m_leftLevel, 16384);

    // Writing to the copy's entry must leave the original's position at 100.
    copy->m_soundInfo.m_envelope[0]->m_pos44 = 5;
    EXPECT_EQ(tag.m_soundInfo.m_envelope[0]->m_pos44, 100);

    CSoundInfo assigned;
    // Copy assignment of CSoundInfo also allocates new envelope entries, not only the Clone path.
    assigned = tag.m_soundInfo;
    ASSERT_EQ(assigned.m_envelope.size(), 1u);
    EXPECT_NE(assigned.m_envelope[0].get(), tag.m_soundInfo.m_envelope[0].get());
    EXPECT_EQ(assigned.m_loopCount, 4);
}

}  // namespace

// StartSound: id, then SOUNDINFO with the sync flags in the high nibble and only the
// fields whose flags are set. An envelope is never written, so its flag stays 0.
TEST(StartSoundTest, WritesTheIdAndTheSoundInfoFieldsItsFlagsSelect) {
    using kino::swf::test::Bytes;
    // Each case gives the sync flags, the four has-flags and the whole expected tag bytes, header
    // included.
    const struct {
        uint8_t sync;
        int32_t loops, out, in, envelope;
        Bytes expected;
    } cases[] = {
        {kino::swf::kSyncNoMultiple, 0, 0, 0, 0, {0xC3, 0x03, 0x05, 0x00, 0x10}},
        {kino::swf::kSyncNoMultiple, 1, 0, 0, 0, {0xC5, 0x03, 0x05, 0x00, 0x14, 0xFF, 0xFF}},
        {kino::swf::kSyncStop, 0, 1, 1, 1,
         {0xCB, 0x03, 0x05, 0x00, 0x23, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        kino::swf::CCTStartSound tag(5);
        tag.m_soundInfo.m_syncFlags = c.sync;
        tag.m_soundInfo.m_hasLoops = c.loops;
        tag.m_soundInfo.m_hasOutPoint = c.out;
        tag.m_soundInfo.m_hasInPoint = c.in;
        tag.m_soundInfo.m_hasEnvelope = c.envelope;
        // In and out points are the same in every case, so a case's bytes differ only in whether
        // its flags let those fields be written.
        tag.m_soundInfo.m_inPoint = 0x10;
        tag.m_soundInfo.m_outPoint = 0x20;
        auto writer = tag.CreateWriter();
        // The message prints the sync flags and the loop flag so a failing case can be told apart.
        EXPECT_EQ(kino::swf::test::TagBytes(*writer), c.expected) << int(c.sync) << c.loops;
    }
}
