/*
 * Checks the stored forms of sound definitions and start-sound control tags, and how the reader
 * handles forged lengths, codes and counts. Expected bytes are built with OldWriter and passed to
 * CheckForm with a comparator over the model fields. ReadFailure returns the Cause a forged stream
 * raises, or nullopt when the stream reads. A start-sound tag stores its control-tag part and
 * sound id, then its CSoundInfo inline, with each envelope point as its own CSoundEnvelope object.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "formcheck.h"
#include "swf/ctstartsound.h"
#include "swf/definesound.h"

namespace kino::model {
namespace {

using namespace formcheck;

void ExpectSameSound(const swf::CDefineSound& a, const swf::CDefineSound& b) {
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_written, b.m_written);
    EXPECT_EQ(a.m_format, b.m_format);
    EXPECT_EQ(a.m_extra1, b.m_extra1);
    EXPECT_EQ(a.m_extra2, b.m_extra2);
    EXPECT_EQ(a.m_extra3, b.m_extra3);
    EXPECT_EQ(a.m_data, b.m_data);
}

// A sound definition travels under the class record of its base, "CDefineObject".
TEST(SoundFormTest, SoundDefinitionsWriteTheirForm) {
    const std::vector<uint8_t> mp3{0xFF, 0xFB, 0x00, 0x90, 0x64};
    swf::CDefineSound sound(swf::kSoundFormatMp3, mp3.data(), mp3.size());
    sound.m_id = 0x0A0B;
    sound.m_written = 1;
    sound.m_extra1 = 0x11;
    sound.m_extra2 = 0x22;
    sound.m_extra3 = 0x33;

    swf::CDefineSound empty;
    empty.m_format = 0;
    empty.m_id = 3;

    OldWriter soundBytes;
    soundBytes.NewObject("CDefineObject", 1).I32(1).I32(1).U16(0x0A0B);  // CDefineObject part
    // Own version 1, format byte 2 for kSoundFormatMp3, m_extra1, the data length 5, m_extra2 and
    // m_extra3, and only then the five data bytes.
    soundBytes.I32(1).U8(2).U8(0x11).I32(5).U8(0x22).U8(0x33).Raw(mp3);
    OldWriter emptyBytes;
    emptyBytes.NewObject("CDefineObject", 1).I32(1).I32(0).U16(3);
    // With no data the length is 0, and nothing follows the two extra bytes.
    emptyBytes.I32(1).U8(0).U8(0).I32(0).U8(0).U8(0);

    struct Case {
        const char* name;
        const swf::CDefineSound* sound;
        Bytes bytes;
    };
    const Case cases[] = {{"MP3 bytes", &sound, soundBytes.Get()},
                          {"no data", &empty, emptyBytes.Get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckForm<swf::CDefineSound>(*c.sound, c.bytes, ExpectSameSound);
    }
}

TEST(SoundFormTest, ForgedDataLengthsThrowWithoutAllocating) {
    // Builds a valid sound record with the given value in its length field, followed by exactly
    // two data bytes.
    const auto withLength = [](int32_t length) {
        OldWriter w;
        w.NewObject("CDefineObject", 1).I32(1).I32(0).U16(1);
        w.I32(1).U8(2).U8(0).I32(length).U8(0).U8(0);
        w.U8(0xFF).U8(0xFB);  // two bytes of data follow
        return w.Get();
    };
    // Negative lengths are refused as BadFormat, while an oversized positive length runs out of
    // bytes and gives EndOfFile.
    EXPECT_EQ(ReadFailure<swf::CDefineSound>(withLength(-1)), Cause::BadFormat);
    EXPECT_EQ(ReadFailure<swf::CDefineSound>(withLength(INT32_MIN)), Cause::BadFormat);
    EXPECT_EQ(ReadFailure<swf::CDefineSound>(withLength(0x7FFFFFFF)), Cause::EndOfFile);
    // One byte more than is present fails; a length of exactly 2 reads, which nullopt reports as
    // no failure.
    EXPECT_EQ(ReadFailure<swf::CDefineSound>(withLength(3)), Cause::EndOfFile);
    EXPECT_EQ(ReadFailure<swf::CDefineSound>(withLength(2)), std::nullopt);
}

void EnvelopeBytes(OldWriter& w, const swf::CSoundEnvelope& e) {
    // Version, then the left and right levels as 16-bit values, then the position as a 32-bit
    // value.
    w.NewObject("CSoundEnvelope", 1).I32(1);
    I16(w, e.m_leftLevel);
    I16(w, e.m_rightLevel);
    w.I32(e.m_pos44);
}

void ExpectSameInfo(const swf::CSoundInfo& a, const swf::CSoundInfo& b) {
    EXPECT_EQ(a.m_syncFlags, b.m_syncFlags);
    EXPECT_EQ(a.m_hasEnvelope, b.m_hasEnvelope);
    EXPECT_EQ(a.m_hasLoops, b.m_hasLoops);
    EXPECT_EQ(a.m_hasOutPoint, b.m_hasOutPoint);
    EXPECT_EQ(a.m_hasInPoint, b.m_hasInPoint);
    EXPECT_EQ(a.m_inPoint, b.m_inPoint);
    EXPECT_EQ(a.m_outPoint, b.m_outPoint);
    EXPECT_EQ(a.m_loopCount, b.m_loopCount);
    // The sizes are asserted first, so the loop never indexes past the shorter list.
    ASSERT_EQ(a.m_envelope.size(), b.m_envelope.size());
    for (size_t i = 0; i < a.m_envelope.size(); ++i) {
        EXPECT_EQ(a.m_envelope[i]->m_pos44, b.m_envelope[i]->m_pos44);
        EXPECT_EQ(a.m_envelope[i]->m_leftLevel, b.m_envelope[i]->m_leftLevel);
        EXPECT_EQ(a.m_envelope[i]->m_rightLevel, b.m_envelope[i]->m_rightLevel);
    }
}

TEST(SoundFormTest, StartSoundsWriteTheirFormWithTheSoundInfoInline) {
    swf::CCTStartSound looped(0x0A0B);
    swf::CSoundInfo& info = looped.m_soundInfo;
    info.m_syncFlags = 0x03;
    info.m_hasEnvelope = 1;
    // Each flag gets a different value, so swapping any two of them changes the bytes.
    info.m_hasLoops = 2;
    info.m_hasOutPoint = 3;
    info.m_hasInPoint = 4;
    info.m_inPoint = 1152;
    info.m_outPoint = -1;
    info.m_loopCount = 5;
    const swf::CSoundEnvelope first{0, 0x7FFF, -1}, second{0x123456, 0, 0x4000};
    info.m_envelope.push_back(std::make_unique<swf::CSoundEnvelope>(first));
    info.m_envelope.push_back(std::make_unique<swf::CSoundEnvelope>(second));

    OldWriter loopedBytes;
    loopedBytes.NewObject("CCTStartSound", 1).I32(1).U16(15);  // CControlTag part
    loopedBytes.I32(1).U16(0x0A0B);
    // The inline sound info: version, the sync flags byte, then the four flags and the in and out
    // points as 32-bit values, then the loop count 5 as 16 bits.
    loopedBytes.I32(1).U8(0x03).I32(1).I32(2).I32(3).I32(4).I32(1152).I32(-1).U16(5);
    // Envelope count 2.
    loopedBytes.U16(2);
    EnvelopeBytes(loopedBytes, first);
    EnvelopeBytes(loopedBytes, second);

    const swf::CCTStartSound plain;
    OldWriter plainBytes;
    plainBytes.NewObject("CCTStartSound", 1).I32(1).U16(15).I32(1).U16(0);
    // A default tag writes sound id 0 and loop count 0xFFFF, with an empty envelope array.
    plainBytes.I32(1).U8(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).U16(0xFFFF).U16(0);

    struct Case {
        const char* name;
        const swf::CCTStartSound* tag;
        Bytes bytes;
    };
    const Case cases[] = {{"looped with envelope", &looped, loopedBytes.Get()},
                          {"defaults", &plain, plainBytes.Get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CControlTag is given as the second type, the same base type the forged cases below read
        // through.
        CheckForm<swf::CCTStartSound, swf::CControlTag>(
            *c.tag, c.bytes, [](const swf::CCTStartSound& a, const swf::CCTStartSound& b) {
                EXPECT_EQ(a.m_code, b.m_code);
                EXPECT_EQ(a.m_soundId, b.m_soundId);
                ExpectSameInfo(a.m_soundInfo, b.m_soundInfo);
            });
    }
}

TEST(SoundFormTest, ForgedStartSoundsThrow) {
    // A StartSound record that claims another tag code.
    OldWriter frameLabelCode;
    // Code 43 where a start sound writes 15 is refused as BadFormat, though the rest of the record
    // matches the default form.
    frameLabelCode.NewObject("CCTStartSound", 1).I32(1).U16(43).I32(1).U16(0);
    frameLabelCode.I32(1).U8(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).U16(0xFFFF).U16(0);
    EXPECT_EQ(ReadFailure<swf::CControlTag>(frameLabelCode.Get()), Cause::BadFormat);

    // An envelope count far beyond the bytes that follow.
    OldWriter hugeEnvelope;
    hugeEnvelope.NewObject("CCTStartSound", 1).I32(1).U16(15).I32(1).U16(0);
    hugeEnvelope.I32(1).U8(0).I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).U16(0xFFFF);
    // After loop count 0xFFFF, an envelope count of 0xFFFFFFFF is sent as 0xFFFF plus a 32-bit
    // value, with only two bytes left behind it.
    hugeEnvelope.U16(0xFFFF).U32(0xFFFFFFFF).U16(0);
    EXPECT_EQ(ReadFailure<swf::CControlTag>(hugeEnvelope.Get()), Cause::EndOfFile);

    // An envelope slot left empty.
    OldWriter emptySlot;
    emptySlot.NewObject("CCTStartSound", 1).I32(1).U16(15).I32(1).U16(0);
    emptySlot.I32(1).U8(0).I32(1).I32(0).I32(0).I32(0).I32(0).I32(0).U16(0xFFFF);
    // Count 1, then a zero where the envelope object should begin.
    emptySlot.U16(1).U16(0);
    EXPECT_EQ(ReadFailure<swf::CControlTag>(emptySlot.Get()), Cause::BadFormat);
}

}  // namespace
}  // namespace kino::model
