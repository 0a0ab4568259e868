#include "player/soundmp3decoder.h"

#include <mpg123.h>

#include <mutex>

#include "player/pcmsound.h"

namespace kino::player {

namespace {

// Input goes to the library in pieces of this size, so that its own buffers stay small.
constexpr size_t kFeedBytes = 16384;
// Samples of one read: 4096 stereo frames.
constexpr size_t kReadSamples = 8192;
// Reads in a row that give no samples before the decode is taken for stuck. The
// library changes format or skips a frame now and then; it never needs this many.
constexpr int kMaxIdleReads = 64;

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

CSoundMp3Decoder::CSoundMp3Decoder() {
    InitLibrary();
    m_handle = mpg123_new(nullptr, nullptr);
    if (m_handle == nullptr) {
        m_failed = true;
        return;
    }
    mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_param(m_handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
    // Stereo 16-bit at whatever rate the frames have: mono frames come out on both
    // channels, and the resampler takes the rate to kMixRate.
    mpg123_format_none(m_handle);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(m_handle, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(m_handle) != MPG123_OK) m_failed = true;
    m_pcm.resize(kReadSamples);
}

CSoundMp3Decoder::~CSoundMp3Decoder() {
    if (m_handle != nullptr) mpg123_delete(m_handle);
}

void CSoundMp3Decoder::Feed(std::span<const uint8_t> bytes, CPcmResampler& resampler,
                            std::vector<int16_t>& out, size_t maxFrames) {
    while (!m_failed && !bytes.empty() && out.size() / 2 < maxFrames) {
        const size_t piece = bytes.size() < kFeedBytes ? bytes.size() : kFeedBytes;
        if (mpg123_feed(m_handle, bytes.data(), piece) != MPG123_OK) {
            m_failed = true;
            return;
        }
        bytes = bytes.subspan(piece);
        if (!Drain(resampler, out, maxFrames)) m_failed = true;
    }
}

bool CSoundMp3Decoder::Drain(CPcmResampler& resampler, std::vector<int16_t>& out,
                             size_t maxFrames) {
    int idle = 0;
    while (out.size() / 2 < maxFrames) {
        size_t bytes = 0;
        const int result = mpg123_read(m_handle, m_pcm.data(), m_pcm.size() * sizeof(int16_t),
                                       &bytes);
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            if (mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK ||
                channels != 2 || encoding != MPG123_ENC_SIGNED_16 || rate <= 0)
                return false;
            resampler.SetRates(static_cast<uint32_t>(rate), kMixRate);
        } else if (result != MPG123_OK && result != MPG123_NEED_MORE) {
            return result == MPG123_DONE;
        }
        size_t frames = bytes / (2 * sizeof(int16_t));
        if (frames > m_pcm.size() / 2) frames = m_pcm.size() / 2;
        const size_t skipped = frames < m_skip ? frames : m_skip;
        m_skip -= skipped;
        if (frames > skipped) {
            resampler.Push(std::span<const int16_t>(m_pcm).subspan(2 * skipped,
                                                                    2 * (frames - skipped)),
                           out, maxFrames);
        }
        if (result == MPG123_NEED_MORE) return true;
        idle = frames == 0 ? idle + 1 : 0;
        if (idle > kMaxIdleReads) return false;
    }
    return true;
}

}  // namespace kino::player
