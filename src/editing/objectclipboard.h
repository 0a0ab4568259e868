#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/vfbdata.h"
#include "model/vfbobject.h"

namespace kino::editing {

// The editor's object clipboard: deep copies of scene objects, owned here, and which
// opened project they were copied from. It outlives a project; its objects name assets
// by the character ids of the project they came from.
class CObjectClipboard {
public:
    bool IsEmpty() const { return m_objects.empty(); }
    size_t Count() const { return m_objects.size(); }
    const model::CVFBObject& At(size_t index) const { return *m_objects[index]; }
    uint64_t SourceProject() const { return m_sourceProject; }

    void Clear() { m_objects.clear(); }
    // Appends a copy of object (settings, effects and asset id), taken from project,
    // which the opened project serial sourceProject identifies.
    void Add(const model::CVFBObject& object, model::CVFBData& project, uint64_t sourceProject);

private:
    std::vector<std::unique_ptr<model::CVFBObject>> m_objects;
    uint64_t m_sourceProject = 0;
};

// A copy of object for owner, with its effects and without continuing from its end.
std::unique_ptr<model::CVFBObject> CopyObject(const model::CVFBObject& object, model::CVFBData& owner);

}  // namespace kino::editing
