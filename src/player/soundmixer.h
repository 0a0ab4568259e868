#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "player/pcmsound.h"
#include "player/soundformat.h"
#include "player/soundvoice.h"
#include "swf/definesound.h"

namespace kino::player {

// Mixes a movie's sounds into interleaved stereo 16-bit frames at kMixRate: event
// sounds that StartSound tags start, and the stream sounds of timelines, fed block by
// block. Sums beyond the 16-bit range saturate. With nothing playing it gives silence.
//
// The host pulls Mix from its audio thread while the player calls the rest from its
// own: one lock guards what Mix reads, and decoding, allocating and freeing happen
// outside it where they can.
class CSoundMixer {
public:
    // Voices playing at once; starting another ends the oldest.
    static constexpr size_t kMaxVoices = 32;
    // Streams open at once; starting another ends the one started first.
    static constexpr size_t kMaxStreams = 16;
    // Decoded stream sound waiting to be mixed; beyond it the oldest frames go.
    static constexpr size_t kStreamQueueFrames = size_t{5} * kMixRate;

    CSoundMixer();
    ~CSoundMixer();
    CSoundMixer(const CSoundMixer&) = delete;
    CSoundMixer& operator=(const CSoundMixer&) = delete;

    // A StartSound of soundId with its SOUNDINFO. SyncStop ends every voice of that
    // sound and starts none; SyncNoMultiple starts nothing while one plays. A null or
    // empty sound starts nothing.
    void StartEvent(int soundId, std::shared_ptr<const CPcmSound> sound,
                    const swf::CSoundInfo& info);
    void StopEvent(int soundId);
    // The StopSounds action: every event sound ends and what the streams have queued
    // is dropped; a stream plays on with its next block.
    void StopAll();

    // A timeline's SoundStreamHead: stream is the player's key for that timeline. Starts
    // the stream afresh (nothing queued) when it is already open.
    void StartStream(int stream, const SoundFormat& head);
    // A SoundStreamBlock of an open stream, decoded on from the blocks before it.
    // Blocks of streams not open are ignored.
    void QueueStreamBlock(int stream, std::span<const uint8_t> block);
    // The timeline stopped or jumped: its queued sound is dropped.
    void StopStream(int stream);

    // Writes the next frames frames (2 * frames values) into out.
    void Mix(int16_t* out, size_t frames);
    // Nothing plays and nothing is queued.
    bool IsSilent() const;

private:
    struct Stream;

    // Both for the player's thread: ends finished voices outside the audio thread, and
    // finds an open stream.
    void TakeFinished(std::vector<CSoundVoice>& into);
    Stream* FindStream(int key) const;

    // Taken before m_mixMutex: the streams' decoders, which only the player's calls use.
    // Changing the list of streams takes both.
    std::mutex m_feedMutex;
    // What Mix reads: the voices, the stream queues and the list of streams.
    mutable std::mutex m_mixMutex;
    std::vector<CSoundVoice> m_voices;  // oldest first
    std::vector<std::unique_ptr<Stream>> m_streams;  // first started first
};

}  // namespace kino::player
