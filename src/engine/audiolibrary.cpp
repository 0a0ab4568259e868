/*
 * Stores sounds read from files, found by id or by file name without folder, and hands them out
 * encoded as MP3. AddAudio reads each file name once and measures it, GetEncodedAudio builds an
 * encode request from the sound and the caller's overrides, and ExportAudio writes that encoding
 * to disk. File failures go to the caller's report function when one is given.
 */
#include "engine/audiolibrary.h"

#include <algorithm>
#include <utility>

#include "engine/assetfilename.h"
#include "engine/ownedlist.h"
#include "platform/files.h"
#include "platform/soundfile.h"

namespace kino::engine {

uint16_t AudioFormatOfName(std::string_view fileName) {
    std::string lower(fileName);
    // Only ASCII letters are lowered; other bytes stay as they are.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    // The names are searched, not suffix-matched, and MP3 is tried first: "a.mp3.wav" counts as
    // MP3.
    if (lower.find(".mp3") != std::string::npos) return kAudioFormatMp3;
    if (lower.find(".wav") != std::string::npos) return kAudioFormatWav;
    return kAudioFormatUnknown;
}

std::optional<CMp3EncodeRequest> EncodeRequestFor(const CAudioObject& sound, int32_t bitRate,
                                                  int32_t stereo) {
    CMp3EncodeRequest request;
    if (sound.m_format == kAudioFormatMp3) {
        request.input = EncoderInput::Mp3;
    } else if (sound.m_format == kAudioFormatWav) {
        request.input = EncoderInput::Wav;
    } else {
        return std::nullopt;
    }
    request.source = sound.m_data;
    // A bit rate of -1 keeps the sound's own; stereo 0 keeps the sound's setting, and any other
    // value, negative included, turns stereo on.
    request.bitRate = bitRate == -1 ? sound.m_bitRate : bitRate;
    request.stereo = (stereo == 0 ? sound.m_stereo : stereo) != 0;
    return request;
}

int32_t CAudioLibrary::Append(std::unique_ptr<CAudioObject> audio) {
    return detail::AppendOwned(m_sounds, std::move(audio));
}

CAudioObject* CAudioLibrary::GetAt(int32_t index) const { return detail::OwnedAt(m_sounds, index); }

CAudioObject* CAudioLibrary::FindAudio(int32_t id) const {
    return detail::FindOwnedById(m_sounds, id);
}

int32_t CAudioLibrary::FindIdByFile(std::string_view path) const {
    const std::string_view name = AssetFileName(path);
    // The first sound whose stored name matches wins; folders are never compared.
    for (const auto& sound : m_sounds) {
        if (SameAssetFileName(sound->m_fileName, name)) return sound->m_id;
    }
    return -1;
}

int32_t CAudioLibrary::GetIdAt(int32_t index) const { return detail::IdAt(m_sounds, index); }

int32_t CAudioLibrary::SetIdAt(int32_t index, int32_t id) {
    CAudioObject* sound = GetAt(index);
    if (sound == nullptr) return -1;
    // The id is kept in 16 bits, and the stored value is what is returned.
    sound->m_id = static_cast<int16_t>(id);
    return sound->m_id;
}

void CAudioLibrary::SetBitRate(int32_t id, int32_t bitRate) {
    if (CAudioObject* sound = FindAudio(id)) sound->m_bitRate = bitRate;
}

void CAudioLibrary::SetLoop(int32_t id, int32_t loop) {
    if (CAudioObject* sound = FindAudio(id)) sound->m_loop = loop;
}

int32_t CAudioLibrary::AddAudio(const std::string& path, int32_t id, int32_t loop,
                                const ReportFn& report) {
    // A file name already stored, even from another folder, returns that sound's id without
    // reading the file; id and loop are then ignored.
    if (const int32_t stored = FindIdByFile(path); stored != -1) return stored;
    std::vector<uint8_t> bytes;
    if (const auto kind = platform::ReadWholeFile(path, bytes); kind != platform::FileErrorKind::None) {
        if (report) report(platform::FileErrorMessage(kind, path));
        return -1;
    }
    auto sound = std::make_unique<CAudioObject>();
    const std::string_view name = AssetFileName(path);
    // For "C:\snd\a.wav" the folder is "C:\snd\" with its separator, and the name is "a.wav".
    sound->m_folder = path.substr(0, path.size() - name.size());
    sound->m_fileName = std::string(name);
    sound->m_format = AudioFormatOfName(name);
    sound->m_id = static_cast<int16_t>(id);
    sound->m_loop = loop;
    // Measured from the contents, whatever the name says; a file of unknown format is
    // not measured.
    if (sound->m_format != kAudioFormatUnknown) sound->m_length = platform::SoundLengthMs(bytes);
    sound->m_data = std::move(bytes);
    Append(std::move(sound));
    // The requested id is returned as given, unchecked against ids already in the library.
    return id;
}

int32_t CAudioLibrary::GetEncodedAudio(int32_t id, std::vector<uint8_t>& out, int32_t bitRate,
                                       int32_t /*sampleRate*/, int32_t stereo,
                                       const ReportFn& report) const {
    const CAudioObject* sound = FindAudio(id);
    if (sound == nullptr) return -1;
    const std::optional<CMp3EncodeRequest> request = EncodeRequestFor(*sound, bitRate, stereo);
    if (!request) return 1;
    std::optional<std::vector<uint8_t>> mp3 = EncodeToMp3(*request, report);
    // An encoding failure clears out and returns -1.
    if (!mp3) {
        out.clear();
        return -1;
    }
    out = std::move(*mp3);
    return 1;
}

int32_t CAudioLibrary::ExportAudio(int32_t id, const std::string& path,
                                   const ReportFn& report) const {
    std::vector<uint8_t> mp3;
    // Passing -1 and 0 asks for the sound's own bit rate and stereo setting.
    if (GetEncodedAudio(id, mp3, -1, -1, 0, report) != 1) return -1;
    // A write failure is reported with the path and returns -1.
    if (const auto kind = platform::WriteFileAtomically(path, mp3); kind != platform::FileErrorKind::None) {
        if (report) report(platform::FileErrorMessage(kind, path));
        return -1;
    }
    return 1;
}

int32_t CAudioLibrary::RemoveAudio(int32_t id) {
    // 0 when the removal helper reports success, else -1.
    return detail::RemoveOwnedById(m_sounds, id) ? 0 : -1;
}

}  // namespace kino::engine
