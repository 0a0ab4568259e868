#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kino::engine {

// Source formats of a stored sound.
inline constexpr uint16_t kAudioFormatMp3 = 0;
inline constexpr uint16_t kAudioFormatWav = 1;
// A file named neither ".mp3" nor ".wav": encodes to nothing.
inline constexpr uint16_t kAudioFormatUnknown = 0xFFFF;

// One sound of the project: the complete source file and the settings it is encoded to
// MP3 with when a movie is compiled. The sound definition of a compiled movie takes its
// id.
class CAudioObject {
public:
    int32_t m_loop = 0;       // stored with the sound; the compiler does not read it
    int32_t m_reservedB = 0;  // stored only
    int16_t m_id = -1;
    uint16_t m_format = kAudioFormatUnknown;
    std::string m_folder;    // folder of the source file, with its trailing separator
    std::string m_fileName;  // without folder: the library's key
    std::vector<uint8_t> m_data;
    int32_t m_length = 0;          // playing time in milliseconds; stored, not used
    int32_t m_reservedC = 0;       // stored only
    int32_t m_stereo = 0;          // non-zero = encode in stereo
    int32_t m_bitRate = 24;        // kbit/s of the MP3 encoding
    int32_t m_sampleRate = 22050;  // stored; the encoder takes the source's own rate
    int32_t m_bitsPerSample = 16;  // stored only
};

// The project's sounds, in the order they were added. Lookups by id give -1 or nullptr
// for an unknown id and setters ignore it; file names are compared without folder and
// without regard to case.
class CAudioLibrary {
public:
    // Takes ownership; returns the new index, or -1 for a null record (not stored).
    int32_t Append(std::unique_ptr<CAudioObject> audio);
    int32_t GetCount() const { return static_cast<int32_t>(m_sounds.size()); }
    // nullptr when index is outside the library.
    CAudioObject* GetAt(int32_t index) const;
    CAudioObject* FindAudio(int32_t id) const;
    // Only the file name of path counts.
    int32_t FindIdByFile(std::string_view path) const;
    // -1 when index is outside the library; SetIdAt returns the id stored (its low 16
    // bits, as the record keeps them).
    int32_t GetIdAt(int32_t index) const;
    int32_t SetIdAt(int32_t index, int32_t id);
    void SetBitRate(int32_t id, int32_t bitRate);
    void SetLoop(int32_t id, int32_t loop);

    // 0 when the sound was deleted, -1 when there is none of that id.
    int32_t RemoveAudio(int32_t id);
    void Clear() { m_sounds.clear(); }

    std::vector<std::unique_ptr<CAudioObject>> m_sounds;
};

}  // namespace kino::engine
