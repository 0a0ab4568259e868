#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "editing/detachedassets.h"
#include "engine/textlibrary.h"
#include "model/vfbdata.h"

namespace kino::editing {

// Everything of a project that the editing commands change, as it was at one moment:
// the scenes with their objects, the movie-wide settings and the saved font styles in
// their archive form, the scene-number and character-id counters, the text records
// (small) by value, and the picture, sound and imported-movie records by identity
// (large: their media stay where they are). Putting a state back makes the project
// save to the same bytes as when it was taken.
class CProjectState {
public:
    static CProjectState Capture(const model::CVFBData& project);

    // Makes project as it was. Records the project holds but the state does not go to
    // detached; those the state names are taken from the project or from detached.
    void RestoreInto(model::CVFBData& project, CDetachedAssets& detached) const;

    // The media records the state names.
    void CollectRecords(std::unordered_set<const void*>& out) const;

    // Bytes the state itself takes, without the records it names.
    size_t OwnBytes() const;

    bool operator==(const CProjectState& other) const;

private:
    std::vector<uint8_t> m_scenes;
    std::vector<uint8_t> m_fontStyles;
    std::vector<uint8_t> m_movie;  // the movie-wide settings
    int32_t m_sceneCounter = 1;
    int32_t m_nextCharId = 1;
    std::vector<engine::CTextObject> m_texts;
    std::vector<const engine::CImageData*> m_images;
    // The pictures' target sizes change in place, so they are kept by value, in the
    // order of m_images.
    std::vector<std::pair<int32_t, int32_t>> m_imageSizes;
    std::vector<const engine::CAudioObject*> m_sounds;
    std::vector<const engine::CMovie*> m_movies;
};

}  // namespace kino::editing
