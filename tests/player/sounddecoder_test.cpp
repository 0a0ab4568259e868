#include "player/sounddecoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "platform/process.h"
#include "platform/soundfile.h"
#include "player/soundmixer.h"
#include "swf/parsemp3.h"

namespace kino::player {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;

constexpr int kLeftHz = 441;
constexpr int kRightHz = 882;

// 16-bit PCM of ms milliseconds: a 441 Hz sine on the left, an 882 Hz sine on the right
// (stereo only).
Bytes SineSamples(uint32_t rate, bool stereo, uint32_t ms) {
    Bytes out;
    const uint32_t frames = rate * ms / 1000;
    auto put = [&out](double v) {
        const auto s = static_cast<int16_t>(std::lround(v));
        out.push_back(static_cast<uint8_t>(s & 0xFF));
        out.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    };
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        put(12000 * std::sin(2 * std::numbers::pi * kLeftHz * t));
        if (stereo) put(12000 * std::sin(2 * std::numbers::pi * kRightHz * t));
    }
    return out;
}

// MP3 bytes of those sines made by the lame program, at the given rate; made once per
// kind and kept for the other tests.
const Bytes& SineMp3(uint32_t rate, bool stereo, uint32_t ms = 500) {
    static std::map<std::tuple<uint32_t, bool, uint32_t>, Bytes> made;
    Bytes& mp3 = made[{rate, stereo, ms}];
    if (!mp3.empty()) return mp3;
    const std::string lame = platform::FindProgram("lame");
    if (lame.empty()) {
        ADD_FAILURE() << "the lame program is needed";
        return mp3;
    }
    const fs::path dir = fs::temp_directory_path() / ("kino-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path wav = dir / "in.wav";
    const fs::path out = dir / "out.mp3";
    const Bytes wave =
        platform::MakePcmWave(stereo ? 2 : 1, rate, 16, SineSamples(rate, stereo, ms));
    std::ofstream(wav, std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
    const std::string khz = rate == 44100 ? "44.1" : rate == 22050 ? "22.05" : "11.025";
    const auto status = platform::RunProgram(
        lame, {"--quiet", "-m", stereo ? "s" : "m", "-b", "64", "--resample", khz, wav.string(),
               out.string()});
    EXPECT_EQ(status, 0);
    std::ifstream in(out, std::ios::binary);
    mp3.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    EXPECT_FALSE(mp3.empty());
    return mp3;
}

// The header of a sound definition holding mp3.
SoundFormat Mp3Format(const Bytes& mp3, int16_t seek = 0) {
    const swf::CMp3Scan scan = swf::ParseMp3(mp3);
    return {kSoundMp3, scan.rate, true, scan.type == 1, scan.sampleCount, seek};
}

// Upward zero crossings per second of one channel over frames [from, to) at 44.1 kHz.
double Pitch(const CPcmSound& sound, int channel, size_t from, size_t to) {
    const auto s = sound.Samples();
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[2 * (i - 1) + channel] < 0 && s[2 * i + channel] >= 0) ++crossings;
    return crossings * static_cast<double>(kMixRate) / static_cast<double>(to - from);
}

// Any MP3 lame makes decodes at 44.1 kHz to the length of its frames (no shorter than
// the sound given to the encoder) and at its own pitch, mono on both channels and
// stereo with its channels kept apart.
TEST(SoundDecoderTest, Mp3AtEveryRateDecodesToItsLengthAndPitchAt44k) {
    const struct {
        uint32_t rate;
        bool stereo;
    } cases[] = {{11025, false}, {22050, false}, {44100, false},
                 {11025, true},  {22050, true},  {44100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + (c.stereo ? " stereo" : " mono"));
        const Bytes& mp3 = SineMp3(c.rate, c.stereo);
        const SoundFormat format = Mp3Format(mp3);
        ASSERT_EQ(format.stereo, c.stereo);
        const auto sound = DecodeSound(format, mp3);
        ASSERT_NE(sound, nullptr);
        const size_t ratio = kMixRate / c.rate;
        EXPECT_GE(sound->Frames(), c.rate / 2 * ratio);
        EXPECT_LE(sound->Frames(), size_t{format.sampleCount} * ratio);
        // Whole frames: 1152 samples each for MPEG-1 (44.1 kHz), 576 for the others.
        EXPECT_EQ(sound->Frames() % ((c.rate == 44100 ? 1152 : 576) * ratio), 0u);

        const size_t from = sound->Frames() / 4;
        const size_t to = sound->Frames() * 3 / 4;
        EXPECT_NEAR(Pitch(*sound, 0, from, to), kLeftHz, kLeftHz * 0.03);
        if (c.stereo) {
            EXPECT_NEAR(Pitch(*sound, 1, from, to), kRightHz, kRightHz * 0.03);
        } else {
            const auto s = sound->Samples();
            for (size_t i = 0; i < sound->Frames(); ++i) ASSERT_EQ(s[2 * i], s[2 * i + 1]) << i;
        }
    }
}

// SeekSamples counts samples at the MP3's own rate: 1000 at 22.05 kHz are 2000 frames
// at 44.1 kHz, and what is left is the rest of the same sound.
TEST(SoundDecoderTest, SeekSamplesAreLeftOutAtTheStart) {
    const Bytes& mp3 = SineMp3(22050, true);
    const SoundFormat format = Mp3Format(mp3);
    const auto whole = DecodeSound(format, mp3);
    const auto sought = DecodeSound(Mp3Format(mp3, 1000), mp3);
    ASSERT_EQ(sought->Frames() + 2000, whole->Frames());
    const auto a = whole->Samples();
    const auto b = sought->Samples();
    EXPECT_TRUE(std::equal(b.begin(), b.end(), a.begin() + 4000));
    // A seek that is not above 0 leaves nothing out.
    EXPECT_EQ(DecodeSound(Mp3Format(mp3, -5), mp3)->Frames(), whole->Frames());
}

// Damaged MP3 data is outside input: it decodes to less or nothing, never to a fault.
TEST(SoundDecoderTest, DamagedMp3GivesAShortOrEmptySound) {
    const Bytes& mp3 = SineMp3(22050, false);
    const SoundFormat format = Mp3Format(mp3);
    const size_t whole = DecodeSound(format, mp3)->Frames();

    const Bytes half(mp3.begin(), mp3.begin() + static_cast<ptrdiff_t>(mp3.size() / 2));
    const size_t cut = DecodeSound(format, half)->Frames();
    EXPECT_GT(cut, whole / 3);
    EXPECT_LT(cut, whole * 2 / 3);

    // Noise in the middle: the frames around it still decode.
    Bytes holed = mp3;
    for (size_t i = mp3.size() / 2; i < mp3.size() / 2 + 300; ++i) holed[i] = static_cast<uint8_t>(i * 37);
    const size_t hole = DecodeSound(format, holed)->Frames();
    EXPECT_GT(hole, whole * 2 / 3);
    EXPECT_LE(hole, whole + 2 * 576 * 2);

    // Noise with frame syncs strewn in, and data too short to hold a frame.
    Bytes noise(20000);
    uint32_t seed = 12345;
    for (size_t i = 0; i < noise.size(); ++i) {
        seed = seed * 1103515245 + 12345;
        noise[i] = i % 97 == 0 ? 0xFF : static_cast<uint8_t>(seed >> 16);
    }
    const auto fromNoise = DecodeSound(format, noise);
    ASSERT_NE(fromNoise, nullptr);
    EXPECT_LT(fromNoise->Frames(), whole);
    for (const Bytes& tiny : {Bytes{}, Bytes{0}, Bytes{0xFF, 0xFB}, Bytes{0xFF, 0xFB, 0x90, 0}}) {
        const auto sound = DecodeSound(format, tiny);
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->Empty());
    }
}

TEST(SoundDecoderTest, TheOutputStopsAtTheLimit) {
    const Bytes& mp3 = SineMp3(11025, true);
    EXPECT_EQ(DecodeSound(Mp3Format(mp3), mp3, 1000)->Frames(), 1000u);
    const Bytes pcm(5000, 0x80);
    EXPECT_EQ(DecodeSound({kSoundRawLittle, 0, false, false, 0}, pcm, 777)->Frames(), 777u);
}

Samples Decoded(const SoundFormat& format, const Bytes& data) {
    const auto sound = DecodeSound(format, data);
    if (!sound) return {};
    return Samples(sound->Samples().begin(), sound->Samples().end());
}

// Uncompressed samples of every size, channel count and rate, as left, right pairs at
// 44.1 kHz: 8-bit samples are unsigned, 16-bit ones little-endian in both uncompressed
// formats, lower rates are interpolated and their last sample is held for its time.
TEST(SoundDecoderTest, UncompressedSamplesInEveryLayout) {
    const struct {
        const char* name;
        SoundFormat format;
        Bytes data;
        Samples expected;
    } cases[] = {
        {"8-bit mono", {kSoundRawLittle, 3, false, false, 0}, {0x80, 0xFF, 0x00}, {0, 0, 32512, 32512, -32768, -32768}},
        {"8-bit stereo", {kSoundRawNative, 3, false, true, 0}, {0x81, 0x7F}, {256, -256}},
        {"16-bit stereo", {kSoundRawLittle, 3, true, true, 0}, {0x34, 0x12, 0xFF, 0xFF}, {0x1234, -1}},
        {"native order", {kSoundRawNative, 3, true, false, 0}, {0x00, 0x80}, {-32768, -32768}},
        {"odd byte", {kSoundRawLittle, 3, true, false, 0}, {1, 0, 2}, {1, 1}},
        {"22 kHz", {kSoundRawLittle, 2, true, false, 0}, {0, 0, 0xE8, 0x03}, {0, 0, 500, 500, 1000, 1000, 1000, 1000}},
        {"11 kHz stereo", {kSoundRawLittle, 1, false, true, 0}, {0x80, 0x90}, Samples{0, 4096, 0, 4096, 0, 4096, 0, 4096}},
        {"5.5 kHz", {kSoundRawLittle, 0, false, false, 0}, {0x80, 0x88}, {0, 0, 256, 256, 512, 512, 768, 768, 1024, 1024, 1280, 1280, 1536, 1536, 1792, 1792,
                                                                    2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048, 2048}},
        {"sample count", {kSoundRawLittle, 3, false, false, 2}, {0x80, 0x81, 0x82}, {0, 0, 256, 256}},
        {"empty", {kSoundRawLittle, 3, true, true, 0}, {1, 2, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decoded(c.format, c.data), c.expected);
    }
}

TEST(SoundDecoderTest, NellymoserAndUnknownFormatsAreNotDecoded) {
    for (uint8_t format : {kSoundNellymoser16k, kSoundNellymoser8k, kSoundNellymoser, uint8_t{7},
                           uint8_t{15}}) {
        EXPECT_EQ(DecodeSound({format, 3, true, false, 10}, Bytes(100, 1)), nullptr) << int{format};
    }
}

// Bits written from the most significant bit of each byte on, as ADPCM data holds them.
class BitWriter {
public:
    void Put(uint32_t value, unsigned bits) {
        for (unsigned i = bits; i-- > 0; ++m_bits) {
            if (m_bits % 8 == 0) m_bytes.push_back(0);
            if ((value >> i) & 1) m_bytes.back() |= static_cast<uint8_t>(0x80 >> (m_bits % 8));
        }
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
    size_t m_bits = 0;
};

// Step by step with 4-bit and 2-bit codes from the step table: each code moves the
// sample by the step's parts its magnitude bits name (plus the smallest part), down
// when the sign bit is set, and moves the step index.
TEST(SoundDecoderTest, AdpcmCodesMoveTheSampleByTheStep) {
    BitWriter four;
    four.Put(2, 2);  // 4 bits per code
    four.Put(1000, 16);
    four.Put(0, 6);  // step 7
    for (uint32_t code : {0x7u, 0x7u, 0xFu, 0x0u}) four.Put(code, 4);
    EXPECT_EQ(Decoded({kSoundAdpcm, 3, true, false, 0}, four.bytes()),
              (Samples{1000, 1000, 1011, 1011, 1041, 1041, 978, 978, 987, 987}));

    BitWriter two;
    two.Put(0, 2);  // 2 bits per code
    two.Put(0, 16);
    two.Put(10, 6);  // step 19
    for (uint32_t code : {1u, 3u, 2u, 0u, 1u}) two.Put(code, 2);
    EXPECT_EQ(Decoded({kSoundAdpcm, 3, true, false, 6}, two.bytes()),
              (Samples{0, 0, 28, 28, -6, -6, -20, -20, -8, -8, 26, 26}));
    // The last byte's 6 padding bits read as three more codes: the sample count ends
    // the sound before them.
    EXPECT_EQ(Decoded({kSoundAdpcm, 3, true, false, 0}, two.bytes()).size(), 2u * 9);
}

// Stereo packets hold both channels' headers, then codes in left, right pairs; a new
// packet starts after 4096 frames, straight after the last code without alignment.
TEST(SoundDecoderTest, AdpcmStereoPacketsFollowOneAnother) {
    BitWriter bits;
    bits.Put(2, 2);
    auto header = [&](int16_t left, int16_t right) {
        bits.Put(static_cast<uint16_t>(left), 16);
        bits.Put(0, 6);
        bits.Put(static_cast<uint16_t>(right), 16);
        bits.Put(0, 6);
    };
    header(100, -100);
    for (int i = 0; i < 4095; ++i) bits.Put(0, 8);  // the smallest step rounds to 0
    header(5000, -5000);
    bits.Put(0x19, 8);  // left +1, right -1
    Samples expected;
    for (int i = 0; i < 4096; ++i) expected.insert(expected.end(), {100, -100});
    expected.insert(expected.end(), {5000, -5000, 5001, -5001});
    EXPECT_EQ(Decoded({kSoundAdpcm, 3, true, true, 0}, bits.bytes()), expected);
    // Cut inside the second packet's header: the first packet stays whole.
    const Bytes cut(bits.bytes().begin(), bits.bytes().begin() + 4102);
    EXPECT_EQ(Decoded({kSoundAdpcm, 3, true, true, 0}, cut).size(), 2u * 4096);
}

// A stream's MP3 blocks, cut anywhere (a frame may end in the next block), decode to
// the same sound as the whole data of a definition.
TEST(SoundDecoderTest, Mp3StreamBlocksDecodeInOrderAcrossTheirBorders) {
    const Bytes& mp3 = SineMp3(11025, true);
    const SoundFormat format = Mp3Format(mp3);
    const auto whole = DecodeSound(format, mp3);

    CSoundMixer mixer;
    mixer.StartStream(7, format);
    for (size_t at = 0; at < mp3.size(); at += 301) {
        Bytes block{0x40, 0x02, 0, 0};  // sample count and seek
        const size_t end = std::min(mp3.size(), at + 301);
        block.insert(block.end(), mp3.begin() + static_cast<ptrdiff_t>(at),
                     mp3.begin() + static_cast<ptrdiff_t>(end));
        mixer.QueueStreamBlock(7, block);
    }
    Samples played(2 * (whole->Frames() + 100));
    mixer.Mix(played.data(), whole->Frames() + 100);
    EXPECT_TRUE(mixer.IsSilent());
    // The last source frame waits for a block that never comes.
    const size_t held = kMixRate / 11025;
    const auto expected = whole->Samples();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end() - 2 * held, played.begin()));
    EXPECT_TRUE(std::all_of(played.end() - 2 * (100 + held), played.end(),
                            [](int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace kino::player
