#pragma once

namespace kino::editing {
class CEditorSession;
}  // namespace kino::editing

namespace kino::model {
class CVFBObject;
}  // namespace kino::model

namespace kino::app {

// The object selected in the session's tree; nullptr while a scene is selected.
const model::CVFBObject* SelectedObject(const editing::CEditorSession& session);

}  // namespace kino::app
