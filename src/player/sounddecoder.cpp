/*
 * Turns coded sound data into stereo 16-bit frames at kMixRate. MP3 goes straight to the MP3
 * decoder together with the resampler, while ADPCM and uncompressed data are decoded into m_source
 * in pieces of up to kPieceFrames and handed to the resampler by PushSource. m_sourceFramesLeft
 * carries the cap on source frames across calls. Finish comes last, to release the frame the
 * resampler still holds.
 */
#include "player/sounddecoder.h"

#include <algorithm>

#include "player/soundadpcmreader.h"
#include "player/soundmp3decoder.h"
#include "player/soundrawpcm.h"

namespace kino::player {

namespace {

// Source frames decoded at a time before they go through the resampler.
constexpr size_t kPieceFrames = 4096;

// out holds interleaved left and right values, so its size divided by 2 is its frame count.
bool Full(const std::vector<int16_t>& out, size_t maxFrames) { return out.size() / 2 >= maxFrames; }

}  // namespace

CSoundDecoder::CSoundDecoder(const SoundFormat& format) : m_format(format) {
    // Rates in half-hertz: 5.5 kHz is 5512.5 Hz.
    m_resampler.SetRates(SoundRateHalfHz(format.rate), 2 * kMixRate);
    if (format.format == kSoundMp3) m_mp3 = std::make_unique<CSoundMp3Decoder>();
    m_source.reserve(2 * kPieceFrames);
}

CSoundDecoder::~CSoundDecoder() = default;

bool CSoundDecoder::CanDecode(uint8_t format) {
    return format == kSoundRawNative || format == kSoundRawLittle || format == kSoundAdpcm ||
           format == kSoundMp3;
}

void CSoundDecoder::SkipMp3Frames(size_t frames) {
    if (m_mp3) m_mp3->Skip(frames);
}

void CSoundDecoder::PushSource(std::vector<int16_t>& out, size_t maxFrames) {
    // Counted before the clear. Read and DecodeRawPcm never give more than want, so this cannot go
    // below zero.
    m_sourceFramesLeft -= m_source.size() / 2;
    m_resampler.Push(m_source, out, maxFrames);
    m_source.clear();
}

void CSoundDecoder::Decode(std::span<const uint8_t> data, std::vector<int16_t>& out,
                           size_t maxFrames) {
    switch (m_format.format) {
        case kSoundMp3:
            m_mp3->Feed(data, m_resampler, out, maxFrames);
            break;
        case kSoundAdpcm: {
            // A new reader on each call: every piece starts with its own code size and packet
            // header.
            CSoundAdpcmReader reader(data, m_format.stereo);
            while (!Full(out, maxFrames) && m_sourceFramesLeft > 0) {
                // Example: with 10000 frames left, the pieces are 4096, 4096 and then 1808, after
                // which the loop ends at zero.
                const size_t want =
                    static_cast<size_t>(std::min<uint64_t>(kPieceFrames, m_sourceFramesLeft));
                if (reader.Read(m_source, want) == 0) break;
                PushSource(out, maxFrames);
            }
            break;
        }
        case kSoundRawNative:
        case kSoundRawLittle: {
            // Samples are taken for little-endian whatever the writer's byte order was:
            // SWF files come from little-endian machines.
            const size_t frameBytes = (m_format.is16Bit ? 2u : 1u) * (m_format.stereo ? 2u : 1u);
            const size_t pieceBytes = kPieceFrames * frameBytes;
            // A trailing part of a frame is never read. For 16-bit stereo, each piece is 4096 * 4
            // = 16384 bytes.
            for (size_t at = 0; at + frameBytes <= data.size(); at += pieceBytes) {
                if (Full(out, maxFrames) || m_sourceFramesLeft == 0) break;
                const size_t want =
                    static_cast<size_t>(std::min<uint64_t>(kPieceFrames, m_sourceFramesLeft));
                DecodeRawPcm(data.subspan(at, std::min(pieceBytes, data.size() - at)),
                             m_format.is16Bit, m_format.stereo, m_source, want);
                PushSource(out, maxFrames);
            }
            break;
        }
        // Nellymoser and unknown codes add nothing to out.
        default:
            break;
    }
}

void CSoundDecoder::DecodeStreamBlock(std::span<const uint8_t> block, std::vector<int16_t>& out,
                                      size_t maxFrames) {
    if (m_format.format == kSoundMp3) {
        // The seek of a block only matters when playback starts inside the stream; the
        // player restarts a stream at a block and decodes on from there.
        if (block.size() <= 4) return;
        block = block.subspan(4);
    }
    Decode(block, out, maxFrames);
}

void CSoundDecoder::Finish(std::vector<int16_t>& out, size_t maxFrames) {
    m_resampler.Flush(out, maxFrames);
}

std::shared_ptr<const CPcmSound> DecodeSound(const SoundFormat& format,
                                             std::span<const uint8_t> data, size_t maxFrames) {
    if (!CSoundDecoder::CanDecode(format.format)) return nullptr;
    CSoundDecoder decoder(format);
    std::vector<int16_t> samples;
    if (format.format == kSoundMp3) {
        // Only a positive seekSamples skips anything, and the cap on source frames is never set
        // for MP3.
        if (format.seekSamples > 0) decoder.SkipMp3Frames(static_cast<size_t>(format.seekSamples));
    } else if (format.sampleCount > 0) {
        decoder.LimitSourceFrames(format.sampleCount);
    }
    decoder.Decode(data, samples, maxFrames);
    decoder.Finish(samples, maxFrames);
    // Growth by push_back leaves spare capacity, which a kept sound would otherwise hold for its
    // whole life.
    samples.shrink_to_fit();
    return std::make_shared<const CPcmSound>(std::move(samples));
}

}  // namespace kino::player
