#include "engine/audiolibrary.h"

#include <utility>

#include "engine/assetfilename.h"
#include "engine/ownedlist.h"

namespace kino::engine {

int32_t CAudioLibrary::Append(std::unique_ptr<CAudioObject> audio) {
    return detail::AppendOwned(m_sounds, std::move(audio));
}

CAudioObject* CAudioLibrary::GetAt(int32_t index) const { return detail::OwnedAt(m_sounds, index); }

CAudioObject* CAudioLibrary::FindAudio(int32_t id) const {
    return detail::FindOwnedById(m_sounds, id);
}

int32_t CAudioLibrary::FindIdByFile(std::string_view path) const {
    const std::string_view name = AssetFileName(path);
    for (const auto& sound : m_sounds) {
        if (SameAssetFileName(sound->m_fileName, name)) return sound->m_id;
    }
    return -1;
}

int32_t CAudioLibrary::GetIdAt(int32_t index) const { return detail::IdAt(m_sounds, index); }

int32_t CAudioLibrary::SetIdAt(int32_t index, int32_t id) {
    CAudioObject* sound = GetAt(index);
    if (sound == nullptr) return -1;
    sound->m_id = static_cast<int16_t>(id);
    return sound->m_id;
}

void CAudioLibrary::SetBitRate(int32_t id, int32_t bitRate) {
    if (CAudioObject* sound = FindAudio(id)) sound->m_bitRate = bitRate;
}

void CAudioLibrary::SetLoop(int32_t id, int32_t loop) {
    if (CAudioObject* sound = FindAudio(id)) sound->m_loop = loop;
}

int32_t CAudioLibrary::RemoveAudio(int32_t id) {
    return detail::RemoveOwnedById(m_sounds, id) ? 0 : -1;
}

}  // namespace kino::engine
