#include "player/soundmixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

namespace kino::player {
namespace {

using Samples = std::vector<int16_t>;
using Bytes = std::vector<uint8_t>;

// A decoded sound holding values on both channels.
std::shared_ptr<const CPcmSound> Mono(const std::vector<int16_t>& values) {
    Samples samples;
    for (int16_t v : values) samples.insert(samples.end(), {v, v});
    return std::make_shared<const CPcmSound>(std::move(samples));
}

std::shared_ptr<const CPcmSound> Constant(int16_t value, size_t frames) {
    return Mono(std::vector<int16_t>(frames, value));
}

std::shared_ptr<const CPcmSound> Ramp(int16_t count) {
    std::vector<int16_t> values;
    for (int16_t i = 0; i < count; ++i) values.push_back(i);
    return Mono(values);
}

// The next frames of the mix, into a buffer that starts out holding noise.
Samples Play(CSoundMixer& mixer, size_t frames) {
    Samples out(2 * frames, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

Samples Left(const Samples& stereo) {
    Samples left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

swf::CSoundInfo Info() { return {}; }

swf::CSoundInfo Loops(int16_t count) {
    swf::CSoundInfo info;
    info.m_hasLoops = 1;
    info.m_loopCount = count;
    return info;
}

swf::CSoundInfo Sync(uint8_t flags) {
    swf::CSoundInfo info;
    info.m_syncFlags = flags;
    return info;
}

void AddPoint(swf::CSoundInfo& info, int32_t pos, int16_t left, int16_t right) {
    info.m_hasEnvelope = 1;
    auto point = std::make_unique<swf::CSoundEnvelope>();
    point->m_pos44 = pos;
    point->m_leftLevel = left;
    point->m_rightLevel = right;
    info.m_envelope.push_back(std::move(point));
}

// Full level, 32768, as the model's signed 16-bit field holds it.
constexpr int16_t kFull = -32768;

// 16-bit little-endian mono samples, as an uncompressed stream block holds them.
Bytes Block(std::initializer_list<int16_t> values) {
    Bytes out;
    for (int16_t v : values) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return out;
}

TEST(SoundMixerTest, WithNothingPlayingTheMixIsSilence) {
    CSoundMixer mixer;
    EXPECT_TRUE(mixer.IsSilent());
    EXPECT_EQ(Play(mixer, 600), Samples(1200, 0));
    mixer.StartEvent(1, nullptr, Info());
    mixer.StartEvent(2, Mono({}), Info());
    EXPECT_TRUE(mixer.IsSilent());
}

TEST(SoundMixerTest, AnEventSoundPlaysOnceThenTheMixFallsSilent) {
    CSoundMixer mixer;
    mixer.StartEvent(1, Mono({1, 2, 3}), Info());
    EXPECT_FALSE(mixer.IsSilent());
    EXPECT_EQ(Play(mixer, 5), (Samples{1, 1, 2, 2, 3, 3, 0, 0, 0, 0}));
    EXPECT_TRUE(mixer.IsSilent());
}

// Loops replay from the in point to the out point; points past the sound are cut to it.
TEST(SoundMixerTest, LoopsInPointsAndOutPoints) {
    auto inOut = [](int32_t in, int32_t out, int16_t loops) {
        swf::CSoundInfo info = Loops(loops);
        info.m_hasInPoint = in >= 0;
        info.m_inPoint = in;
        info.m_hasOutPoint = out >= 0;
        info.m_outPoint = out;
        return info;
    };
    const struct {
        const char* name;
        swf::CSoundInfo info;
        Samples left;
    } cases[] = {
        {"three loops", Loops(3), {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 0}},
        {"no loops", Loops(0), {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"loop count without the flag", [] { auto i = Loops(4); i.m_hasLoops = 0; return i; }(),
         {0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"in and out", inOut(1, 2, 4), {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"in only", inOut(2, -1, 2), {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"out past the end", inOut(-1, 1000, 2), {0, 1, 2, 0, 1, 2, 0, 0, 0, 0, 0}},
        {"in at the out point", inOut(2, 2, 3), Samples(11, 0)},
        {"in past the end", inOut(70000, -1, 1), Samples(11, 0)},
        {"65535 loops", Loops(-1), {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSoundMixer mixer;
        mixer.StartEvent(1, Ramp(3), c.info);
        EXPECT_EQ(Left(Play(mixer, 11)), c.left);
    }
}

// Levels go linearly from point to point, each channel on its own, holding the first
// level before the first point and the last one after the last point.
TEST(SoundMixerTest, TheEnvelopeScalesEachChannel) {
    CSoundMixer mixer;
    swf::CSoundInfo info;
    AddPoint(info, 200, kFull, 0);  // given out of order
    AddPoint(info, 100, 0, kFull);
    mixer.StartEvent(1, Constant(10000, 300), info);
    const Samples out = Play(mixer, 300);
    EXPECT_EQ(out[2 * 0], 0);
    EXPECT_EQ(out[2 * 0 + 1], 10000);
    EXPECT_EQ(out[2 * 100], 0);
    EXPECT_EQ(out[2 * 150], 5000);
    EXPECT_EQ(out[2 * 150 + 1], 5000);
    EXPECT_EQ(out[2 * 175], 7500);
    EXPECT_EQ(out[2 * 175 + 1], 2500);
    EXPECT_EQ(out[2 * 250], 10000);
    EXPECT_EQ(out[2 * 250 + 1], 0);

    // Without the envelope flag the points are not used.
    info.m_hasEnvelope = 0;
    mixer.StartEvent(2, Constant(10000, 10), info);
    EXPECT_EQ(Play(mixer, 1), (Samples{10000, 10000}));
}

// Envelope positions count what has played, so a fade runs on through the loops.
TEST(SoundMixerTest, TheEnvelopeRunsOnThroughLoops) {
    CSoundMixer mixer;
    swf::CSoundInfo info = Loops(2);
    AddPoint(info, 0, 0, 0);
    AddPoint(info, 200, kFull, kFull);
    mixer.StartEvent(1, Constant(10000, 100), info);
    const Samples left = Left(Play(mixer, 201));
    EXPECT_EQ(left[50], 2500);
    EXPECT_EQ(left[150], 7500);
    EXPECT_EQ(left[200], 0);
}

TEST(SoundMixerTest, NoMultipleSyncStopAndStopping) {
    CSoundMixer mixer;
    mixer.StartEvent(1, Constant(100, 1000), Info());
    mixer.StartEvent(1, Constant(100, 1000), Info());
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{200});
    mixer.StartEvent(1, Constant(100, 1000), Sync(swf::kSyncNoMultiple));
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{200});

    mixer.StartEvent(2, Constant(7, 1000), Info());
    mixer.StartEvent(1, Constant(100, 1000), Sync(swf::kSyncStop));
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{7});
    // With the sound stopped, no-multiple starts it again.
    mixer.StartEvent(1, Constant(100, 1000), Sync(swf::kSyncNoMultiple));
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{107});

    mixer.StopEvent(2);
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{100});
    mixer.StopAll();
    EXPECT_TRUE(mixer.IsSilent());
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{0});
}

TEST(SoundMixerTest, LoudSoundsSaturateInsteadOfWrapping) {
    CSoundMixer mixer;
    mixer.StartEvent(1, Mono({30000, -30000, 20000}), Info());
    mixer.StartEvent(2, Mono({30000, -30000, -20000}), Info());
    EXPECT_EQ(Left(Play(mixer, 3)), (Samples{32767, -32768, 0}));
}

TEST(SoundMixerTest, TheOldestVoiceGivesWayToTheThirtyThird) {
    CSoundMixer mixer;
    mixer.StartEvent(100, Constant(1000, 1000), Info());
    for (int i = 1; i < 32; ++i) mixer.StartEvent(i, Constant(1, 1000), Info());
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{1031});
    mixer.StartEvent(32, Constant(1, 1000), Info());
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{32});
    mixer.StartEvent(33, Mono({5}), Info());
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{31 + 5});
    // A voice that has ended makes room without ending another.
    mixer.StartEvent(34, Constant(1, 1000), Info());
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{32});
}

// The host pulls whatever sizes its device asks for: the mix does not depend on them.
TEST(SoundMixerTest, MixingInPiecesGivesTheSameSound) {
    auto start = [](CSoundMixer& mixer) {
        swf::CSoundInfo info = Loops(5);
        AddPoint(info, 0, kFull, 0);
        AddPoint(info, 2500, 0, kFull);
        mixer.StartEvent(1, Ramp(700), info);
        mixer.StartEvent(2, Constant(-300, 1900), Info());
    };
    CSoundMixer whole;
    start(whole);
    const Samples once = Play(whole, 4000);
    CSoundMixer pieces;
    start(pieces);
    Samples joined;
    for (size_t size : {1, 7, 511, 512, 513, 1000, 1456}) {
        const Samples part = Play(pieces, size);
        joined.insert(joined.end(), part.begin(), part.end());
    }
    EXPECT_EQ(joined, once);
}

// Blocks of a stream play one after another, the resampling running on across them;
// the last source frame waits for the next block.
TEST(SoundMixerTest, StreamBlocksPlayInOrder) {
    CSoundMixer mixer;
    mixer.StartStream(1, {kSoundRawLittle, 2, true, false, 0});
    mixer.QueueStreamBlock(1, Block({0, 1000}));
    mixer.QueueStreamBlock(1, Block({2000}));
    mixer.QueueStreamBlock(2, Block({5000}));  // no such stream
    EXPECT_EQ(Left(Play(mixer, 5)), (Samples{0, 500, 1000, 1500, 0}));
    EXPECT_TRUE(mixer.IsSilent());
    mixer.QueueStreamBlock(1, Block({3000}));
    EXPECT_EQ(Left(Play(mixer, 3)), (Samples{2000, 2500, 0}));

    mixer.QueueStreamBlock(1, Block({10, 20, 30}));
    mixer.StopStream(1);
    EXPECT_TRUE(mixer.IsSilent());
    mixer.QueueStreamBlock(1, Block({10, 20, 30}));
    EXPECT_EQ(Left(Play(mixer, 2)), (Samples{0, 0}));
}

TEST(SoundMixerTest, AStreamRestartsAfreshAndStopAllDropsWhatIsQueued) {
    const SoundFormat head{kSoundRawLittle, 3, true, false, 0};
    CSoundMixer mixer;
    mixer.StartStream(1, head);
    mixer.QueueStreamBlock(1, Block({1, 2, 3}));
    mixer.StartStream(1, head);
    mixer.QueueStreamBlock(1, Block({4}));
    EXPECT_EQ(Left(Play(mixer, 2)), (Samples{4, 0}));

    mixer.QueueStreamBlock(1, Block({5, 6}));
    mixer.StartEvent(3, Constant(100, 100), Info());
    mixer.StopAll();
    EXPECT_TRUE(mixer.IsSilent());
    mixer.QueueStreamBlock(1, Block({7}));
    EXPECT_EQ(Left(Play(mixer, 2)), (Samples{7, 0}));
}

// A stream that nobody plays keeps only its latest seconds.
TEST(SoundMixerTest, AStreamQueueKeepsItsLatestSeconds) {
    CSoundMixer mixer;
    mixer.StartStream(1, {kSoundRawLittle, 3, true, false, 0});
    const size_t blockFrames = kMixRate / 10;
    for (int16_t i = 1; i <= 80; ++i) {  // 8 seconds, each tenth its own value
        Bytes block;
        for (size_t k = 0; k < blockFrames; ++k) block.insert(block.end(), {static_cast<uint8_t>(i), 0});
        mixer.QueueStreamBlock(1, block);
    }
    const Samples left = Left(Play(mixer, 6 * kMixRate));
    EXPECT_EQ(left.front(), 31);
    EXPECT_EQ(left[CSoundMixer::kStreamQueueFrames - 1], 80);
    EXPECT_EQ(left[CSoundMixer::kStreamQueueFrames], 0);
}

TEST(SoundMixerTest, TheStreamStartedFirstGivesWayToTheSeventeenth) {
    CSoundMixer mixer;
    const SoundFormat head{kSoundRawLittle, 3, true, false, 0};
    for (int key = 0; key < 17; ++key) mixer.StartStream(key, head);
    for (int key = 0; key < 17; ++key) mixer.QueueStreamBlock(key, Block({1}));
    EXPECT_EQ(Left(Play(mixer, 1)), Samples{16});
    // Streams of formats that do not decode stay silent.
    mixer.StartStream(20, {kSoundNellymoser, 3, true, false, 0});
    mixer.QueueStreamBlock(20, Bytes(64, 0x55));
    EXPECT_TRUE(mixer.IsSilent());
}

// The host's audio thread mixes while the player starts and stops sounds.
TEST(SoundMixerTest, MixingGoesOnWhileThePlayerChangesSounds) {
    CSoundMixer mixer;
    std::atomic<bool> done{false};
    std::thread audio([&] {
        Samples out(2 * 256);
        while (!done) mixer.Mix(out.data(), 256);
    });
    const SoundFormat head{kSoundRawLittle, 1, false, true, 0};
    for (int i = 0; i < 300; ++i) {
        mixer.StartEvent(i % 40, Constant(10, 500), Loops(2));
        mixer.StartStream(i % 20, head);
        mixer.QueueStreamBlock(i % 20, Bytes(400, 0x90));
        if (i % 7 == 0) mixer.StopEvent(i % 40);
        if (i % 11 == 0) mixer.StopStream(i % 20);
        if (i % 50 == 0) mixer.StopAll();
    }
    done = true;
    audio.join();
    mixer.StopAll();
    for (int i = 0; i < 20; ++i) mixer.StopStream(i);
    EXPECT_TRUE(mixer.IsSilent());
}

}  // namespace
}  // namespace kino::player
