#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/audiolibrary.h"
#include "engine/imagelibrary.h"
#include "engine/movie.h"

namespace kino::editing {

// Media records (pictures, sounds, imported movies) that are out of the project's
// libraries but that an undo or redo step may put back. Records are kept whole and by
// identity, so putting one back restores exactly the bytes it had; the media are never
// copied.
class CDetachedAssets {
public:
    std::unordered_map<const engine::CImageData*, std::unique_ptr<engine::CImageData>> m_images;
    std::unordered_map<const engine::CAudioObject*, std::unique_ptr<engine::CAudioObject>> m_sounds;
    std::unordered_map<const engine::CMovie*, std::unique_ptr<engine::CMovie>> m_movies;

    // Frees every record that no remaining step refers to.
    void KeepOnly(const std::unordered_set<const void*>& referenced);

    size_t Count() const { return m_images.size() + m_sounds.size() + m_movies.size(); }
};

}  // namespace kino::editing
