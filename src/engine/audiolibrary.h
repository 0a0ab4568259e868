#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mp3encoder.h"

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

// The format of a sound file by its name: MP3 when ".mp3" appears anywhere in it, else
// WAV when ".wav" does, else unknown. Letter case does not count, so "Song.MP3" is MP3.
uint16_t AudioFormatOfName(std::string_view fileName);

// The encoding that makes a movie's MP3 data of sound: bitRate -1 means the stored bit
// rate, stereo 0 the stored stereo setting (a call cannot force mono on a stereo
// sound). Empty for a sound of unknown format, which encodes to nothing. The request
// views sound's data.
std::optional<CMp3EncodeRequest> EncodeRequestFor(const CAudioObject& sound, int32_t bitRate,
                                                  int32_t stereo);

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

    // Stores the sound file at path under id with the loop flag, its length measured
    // from the file itself, and returns id. When a sound of the same file name is
    // stored already, returns that sound's id and reads nothing. -1 when the file
    // cannot be read (reported).
    int32_t AddAudio(const std::string& path, int32_t id, int32_t loop,
                     const ReportFn& report = {});

    // The MP3 bytes of sound id, made by the encoder (see EncodeRequestFor; sampleRate
    // is not used). 1 on success, also for a sound of unknown format, which leaves out
    // as it is; -1 for an unknown id, and for a failed encoding, which empties out.
    int32_t GetEncodedAudio(int32_t id, std::vector<uint8_t>& out, int32_t bitRate,
                            int32_t sampleRate, int32_t stereo, const ReportFn& report = {}) const;

    // Encodes sound id with its stored settings and writes the MP3 bytes to a file at
    // path. 1 on success; -1 when the encoding failed or the file could not be written
    // (reported).
    int32_t ExportAudio(int32_t id, const std::string& path, const ReportFn& report = {}) const;

    // 0 when the sound was deleted, -1 when there is none of that id.
    int32_t RemoveAudio(int32_t id);
    void Clear() { m_sounds.clear(); }

    std::vector<std::unique_ptr<CAudioObject>> m_sounds;
};

}  // namespace kino::engine
