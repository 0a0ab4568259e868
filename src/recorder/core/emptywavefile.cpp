/*
 * Builds and writes a WAV file with no samples: 16-bit mono PCM at 44,100 Hz, with fmt, fact and
 * data chunks. A small writer class puts tags and little-endian integers into a fixed array in
 * sequence. WriteEmptyWaveFile creates the file only if nothing exists at the path yet, and
 * deletes it again if writing or closing fails.
 */
#include "recorder/core/emptywavefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kino::recorder {

namespace {

class CLittleEndian {
public:
    explicit CLittleEndian(std::array<uint8_t, kEmptyWaveFileSize>& bytes) : m_bytes(bytes) {}
    // Takes a four-character literal; its terminating zero is not written.
    void Tag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) m_bytes[m_at++] = static_cast<uint8_t>(tag[i]);
    }
    void U16(uint16_t value) {
        m_bytes[m_at++] = static_cast<uint8_t>(value);
        m_bytes[m_at++] = static_cast<uint8_t>(value >> 8);
    }
    void U32(uint32_t value) {
        U16(static_cast<uint16_t>(value));
        U16(static_cast<uint16_t>(value >> 16));
    }

private:
    std::array<uint8_t, kEmptyWaveFileSize>& m_bytes;
    // The write position advances with each call and is not checked against the array's size.
    size_t m_at = 0;
};

}  // namespace

std::array<uint8_t, kEmptyWaveFileSize> EmptyWaveFile() {
    std::array<uint8_t, kEmptyWaveFileSize> bytes{};
    CLittleEndian out(bytes);
    out.Tag("RIFF");
    // The RIFF size leaves out the 8 bytes of the "RIFF" tag and this field. The calls below write
    // 58 bytes in all, which the array must hold.
    out.U32(kEmptyWaveFileSize - 8);
    out.Tag("WAVE");
    out.Tag("fmt ");
    // 18 bytes: the 16 bytes of the PCM fields plus the 2-byte extra-size field written last.
    out.U32(18);
    out.U16(1);      // PCM
    out.U16(1);      // mono
    out.U32(44100);  // samples per second
    // 44100 samples × 1 channel × 2 bytes per sample; the block alignment below is 1 channel × 16
    // bits / 8.
    out.U32(88200);  // bytes per second
    out.U16(2);      // block alignment
    out.U16(16);     // bits per sample
    out.U16(0);      // no extra format bytes
    out.Tag("fact");
    out.U32(4);
    out.U32(0);  // samples
    out.Tag("data");
    out.U32(0);
    return bytes;
}

bool WriteEmptyWaveFile(const std::string& path) {
    // O_EXCL: a file that appeared meanwhile is the user's, not ours to overwrite.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const auto bytes = EmptyWaveFile();
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write ends the loop, and the short count below then removes the file.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    if (done == bytes.size() && closed) return true;
    std::remove(path.c_str());
    return false;
}

}  // namespace kino::recorder
