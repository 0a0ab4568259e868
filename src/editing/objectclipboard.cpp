/*
 * Makes deep copies of scene objects for the clipboard through each object's own CreateSameKind
 * and CopyTo.
 */
#include "editing/objectclipboard.h"

namespace kino::editing {

std::unique_ptr<model::CVFBObject> CopyObject(const model::CVFBObject& object, model::CVFBData& owner) {
    std::unique_ptr<model::CVFBObject> copy = object.CreateSameKind();
    object.CopyTo(*copy, &owner, true, false);
    return copy;
}

void CObjectClipboard::Add(const model::CVFBObject& object, model::CVFBData& project, uint64_t sourceProject) {
    m_objects.push_back(CopyObject(object, project));
    // Each Add overwrites the source serial, so it names the project of the latest copy; Clear
    // leaves it unchanged.
    m_sourceProject = sourceProject;
}

}  // namespace kino::editing
