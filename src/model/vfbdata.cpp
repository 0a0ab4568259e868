#include "model/vfbdata.h"

#include <algorithm>

namespace kino::model {

CVFBFrame* CVFBData::GetScene(int index) const {
    if (index < 0 || index >= GetSceneCount()) return nullptr;
    return m_scenes[static_cast<size_t>(index)].get();
}

int CVFBData::AppendScene(std::unique_ptr<CVFBFrame> scene) {
    m_scenes.push_back(std::move(scene));
    return GetSceneCount() - 1;
}

int CVFBData::InsertScene(int index, std::unique_ptr<CVFBFrame> scene) {
    const int at = std::clamp(index, 0, GetSceneCount());
    m_scenes.insert(m_scenes.begin() + at, std::move(scene));
    return at;
}

bool CVFBData::RemoveScene(int index) {
    if (index < 0 || index >= GetSceneCount()) return false;
    m_scenes.erase(m_scenes.begin() + index);
    return true;
}

}  // namespace kino::model
