/*
 * Frees detached media records whose address no longer appears in the referenced set, pruning the
 * picture, sound and movie maps alike.
 */
#include "editing/detachedassets.h"

namespace kino::editing {

namespace {

template <class Map>
void Prune(Map& records, const std::unordered_set<const void*>& referenced) {
    std::erase_if(records, [&](const auto& entry) { return !referenced.contains(entry.first); });
}

}  // namespace

void CDetachedAssets::KeepOnly(const std::unordered_set<const void*>& referenced) {
    Prune(m_images, referenced);
    Prune(m_sounds, referenced);
    Prune(m_movies, referenced);
}

}  // namespace kino::editing
