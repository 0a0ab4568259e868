/*
 * Looks up the session's selected object by its scene and object index. It gives nullptr for a
 * scene selection or for a scene index that GetScene does not resolve.
 */
#include "app/selectedobject.h"

#include "editing/editorsession.h"
#include "model/vfbframe.h"

namespace kino::app {

const model::CVFBObject* SelectedObject(const editing::CEditorSession& session) {
    const editing::CSelection& at = session.Selection();
    if (at.IsScene()) return nullptr;
    const model::CVFBFrame* scene = session.Project().GetScene(at.scene);
    return scene ? scene->GetObject(at.object) : nullptr;
}

}  // namespace kino::app
