#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The operations every asset library performs on its owned, ordered array: indices
// are 32-bit as in the project file, lookups give nullptr or -1 for what is absent, and
// the array never holds an empty slot.

namespace kino::engine::detail {

// Takes ownership; returns the new index, or -1 for a null element (not stored).
template <class T>
int32_t AppendOwned(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> element) {
    if (!element) return -1;
    list.push_back(std::move(element));
    return static_cast<int32_t>(list.size() - 1);
}

// nullptr when index is outside the array.
template <class T>
T* OwnedAt(const std::vector<std::unique_ptr<T>>& list, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// The first element whose m_id equals id, or nullptr.
template <class T>
T* FindOwnedById(const std::vector<std::unique_ptr<T>>& list, int32_t id) {
    for (const auto& element : list) {
        if (element->m_id == id) return element.get();
    }
    return nullptr;
}

// Deletes the first element whose m_id equals id; false when there is none.
template <class T>
bool RemoveOwnedById(std::vector<std::unique_ptr<T>>& list, int32_t id) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->m_id == id) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

// The id of the element at index, or -1 outside the array.
template <class T>
int32_t IdAt(const std::vector<std::unique_ptr<T>>& list, int32_t index) {
    const T* element = OwnedAt(list, index);
    return element == nullptr ? -1 : element->m_id;
}

}  // namespace kino::engine::detail
