/*
 * Keeps the event voices and the open streams that Mix sums. The player's calls build voices,
 * decoders and PCM before taking m_mixMutex, move anything that ends into local holders, and let
 * those go after the lock is released. Stream decoding runs under m_feedMutex alone, so Mix waits
 * only for short changes to the lists and queues. Both lists keep capacity reserved, so nothing
 * reallocates under the lock.
 */
#include "player/soundmixer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "player/pcmqueue.h"
#include "player/sounddecoder.h"

namespace kino::player {

namespace {

// Frames summed at a time, in a buffer on the stack.
constexpr size_t kMixPiece = 512;

int16_t Saturate(int32_t value) { return static_cast<int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

// decoder is used only under m_feedMutex, queue only under m_mixMutex.
struct CSoundMixer::Stream {
    Stream(int streamKey, const SoundFormat& head)
        : key(streamKey), decoder(head), queue(kStreamQueueFrames) {}

    int key;
    CSoundDecoder decoder;  // the player's side
    CPcmQueue queue;        // the mixer's side
};

CSoundMixer::CSoundMixer() {
    // Adding a voice or a stream under the lock never has to grow these.
    m_voices.reserve(kMaxVoices + 1);
    m_streams.reserve(kMaxStreams + 1);
}

CSoundMixer::~CSoundMixer() = default;

// erase keeps the remaining voices in their order, so m_voices stays oldest first.
void CSoundMixer::TakeFinished(std::vector<CSoundVoice>& into) {
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (it->Finished()) {
            into.push_back(std::move(*it));
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
}

CSoundMixer::Stream* CSoundMixer::FindStream(int key) const {
    for (const auto& stream : m_streams)
        if (stream->key == key) return stream.get();
    return nullptr;
}

void CSoundMixer::StartEvent(int soundId, std::shared_ptr<const CPcmSound> sound,
                             const swf::CSoundInfo& info) {
    const bool stop = (info.m_syncFlags & swf::kSyncStop) != 0;
    const bool noMultiple = (info.m_syncFlags & swf::kSyncNoMultiple) != 0;
    // Voices that end here are freed after the lock is given back (declared first, they
    // are destroyed last): the last hold on a long sound may be one of them.
    std::vector<CSoundVoice> ended;
    ended.reserve(kMaxVoices + 1);
    std::vector<CSoundVoice> voice;
    // The voice, and its one slot, are made before the lock. A voice that is finished from the
    // start is dropped.
    if (!stop && sound && !sound->Empty()) {
        voice.reserve(1);
        voice.emplace_back(soundId, std::move(sound), info);
        if (voice.front().Finished()) voice.clear();
    }
    std::lock_guard lock(m_mixMutex);
    // Finished voices leave first, so they neither block SyncNoMultiple nor count toward
    // kMaxVoices.
    TakeFinished(ended);
    if (stop) {
        for (auto it = m_voices.begin(); it != m_voices.end();) {
            if (it->SoundId() == soundId) {
                ended.push_back(std::move(*it));
                it = m_voices.erase(it);
            } else {
                ++it;
            }
        }
        return;
    }
    if (voice.empty()) return;
    if (noMultiple && std::any_of(m_voices.begin(), m_voices.end(), [&](const CSoundVoice& v) {
            return v.SoundId() == soundId;
        }))
        return;
    // At the limit the oldest voice leaves before the push, so the size never passes kMaxVoices
    // and the reserved room always suffices.
    if (m_voices.size() >= kMaxVoices) {
        ended.push_back(std::move(m_voices.front()));
        m_voices.erase(m_voices.begin());
    }
    m_voices.push_back(std::move(voice.front()));
}

void CSoundMixer::StopEvent(int soundId) {
    swf::CSoundInfo stop;
    stop.m_syncFlags = swf::kSyncStop;
    StartEvent(soundId, nullptr, stop);
}

void CSoundMixer::StopAll() {
    std::vector<CSoundVoice> ended;
    ended.reserve(kMaxVoices + 1);
    std::lock_guard lock(m_mixMutex);
    // The swap also hands m_voices the empty buffer reserved for ended, so its reservation holds.
    // Streams stay open and keep their decoders' state.
    ended.swap(m_voices);
    for (auto& stream : m_streams) stream->queue.Clear();
}

void CSoundMixer::StartStream(int stream, const SoundFormat& head) {
    auto fresh = std::make_unique<Stream>(stream, head);
    std::unique_ptr<Stream> ended;
    // scoped_lock takes both mutexes without deadlock. ended, declared before it, frees a replaced
    // or evicted stream only after they are released.
    std::scoped_lock lock(m_feedMutex, m_mixMutex);
    for (auto& open : m_streams) {
        if (open->key == stream) {
            ended = std::exchange(open, std::move(fresh));
            return;
        }
    }
    if (m_streams.size() >= kMaxStreams) {
        ended = std::move(m_streams.front());
        m_streams.erase(m_streams.begin());
    }
    m_streams.push_back(std::move(fresh));
}

void CSoundMixer::QueueStreamBlock(int stream, std::span<const uint8_t> block) {
    std::lock_guard feed(m_feedMutex);
    // The pointer stays valid while m_feedMutex is held, because every change to the stream list
    // takes that mutex as well.
    Stream* open = FindStream(stream);
    if (open == nullptr || !open->decoder.CanDecode()) return;
    std::vector<int16_t> pcm;
    // Decoding runs with only m_feedMutex held, so Mix is not held up. One block gives at most
    // kStreamQueueFrames frames.
    open->decoder.DecodeStreamBlock(block, pcm, kStreamQueueFrames);
    if (pcm.empty()) return;
    std::lock_guard mix(m_mixMutex);
    open->queue.Push(std::move(pcm));
}

void CSoundMixer::StopStream(int stream) {
    std::unique_ptr<Stream> ended;
    std::scoped_lock lock(m_feedMutex, m_mixMutex);
    for (auto it = m_streams.begin(); it != m_streams.end(); ++it) {
        if ((*it)->key == stream) {
            ended = std::move(*it);
            // Returning right after erase means the invalidated iterator is never used again.
            m_streams.erase(it);
            return;
        }
    }
}

void CSoundMixer::Mix(int16_t* out, size_t frames) {
    // 32-bit sums give headroom above 16 bits and are clipped once per value at the end. Example:
    // 1200 frames are mixed as 512, 512, then 176.
    std::array<int32_t, 2 * kMixPiece> acc;
    std::lock_guard lock(m_mixMutex);
    while (frames > 0) {
        const size_t piece = std::min(frames, kMixPiece);
        std::fill_n(acc.begin(), 2 * piece, 0);
        for (CSoundVoice& voice : m_voices) voice.AddTo(acc.data(), piece);
        for (auto& stream : m_streams) stream->queue.AddTo(acc.data(), piece);
        for (size_t i = 0; i < 2 * piece; ++i) out[i] = Saturate(acc[i]);
        out += 2 * piece;
        frames -= piece;
    }
}

bool CSoundMixer::IsSilent() const {
    std::lock_guard lock(m_mixMutex);
    // Finished voices that are still in the list count as silent.
    return std::all_of(m_voices.begin(), m_voices.end(),
                       [](const CSoundVoice& v) { return v.Finished(); }) &&
           std::all_of(m_streams.begin(), m_streams.end(),
                       [](const auto& s) { return s->queue.Frames() == 0; });
}

}  // namespace kino::player
