#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/canvaspage.h"
#include "editing/commandresult.h"
#include "editing/copyscenedialog.h"
#include "editing/objectclipboard.h"
#include "editing/objectpage.h"
#include "editing/optionspage.h"
#include "editing/scenetree.h"
#include "editing/selection.h"
#include "editing/treemenu.h"
#include "editing/undostack.h"
#include "model/kinoramadoc.h"

namespace kino::model {
class CVFBTextObject;
}  // namespace kino::model

namespace kino::editing {

class CImagePage;
class CQuickEffects;
class CTextPage;

// The editor's working state and its structural commands, without any window: the open
// project, the selected scene or object, the object clipboard and the history of
// commands. Every command that changes the project is one undo step named after it; the
// document counts as modified whenever the history is away from where it was saved.
// Messages the user must see come back in the results; questions are put to the
// caller's confirm function, which answers Yes (true) or No.
class CEditorSession {
public:
    using Confirm = std::function<bool(const CUserMessage& question)>;
    using MessageSink = model::CKinoramaDoc::MessageSink;

    static constexpr const char* kLastSceneMessage =
        "At least one scene must exist in a movie, cannot delete scene.";
    static constexpr const char* kDeleteSceneQuestion =
        "Are you sure you want to delete the current scene from your presentation?";
    static constexpr const char* kDuplicateLabelMessage =
        "A Scene already exists with that label.  Please select another label.";
    static constexpr const char* kForeignPasteMessage =
        "The objects on the clipboard belong to another project and cannot be pasted into this one.";

    // Starts with a new project; file errors of the document go to sink.
    explicit CEditorSession(MessageSink sink = {});

    // Project life. A new or opened project has its unlabelled scenes labelled as the
    // tree shows them, selects its first scene and starts an empty history; the
    // clipboard stays.
    void NewProject();
    bool OpenProject(const std::string& path);
    // Opens the recovered copy of a project as that project: its file is originalPath
    // (empty when untitled) and it stays modified, undo or not, until it is saved.
    bool RestoreProject(const std::string& copyPath, const std::string& originalPath);
    // Saving marks the history clean.
    bool SaveProject();
    bool SaveProjectAs(const std::string& path);

    model::CKinoramaDoc& Document() { return m_doc; }
    model::CVFBData& Project() { return *m_doc.GetData(); }
    const model::CVFBData& Project() const { return *m_doc.GetData(); }
    bool IsModified() const { return m_doc.IsModified(); }

    // The tree rows (labelling scenes that have none) and the link pages' scene lists.
    std::vector<CSceneTreeRow> RebuildTree() { return BuildSceneTree(Project()); }
    std::vector<std::string> LinkSceneLabels() const { return SceneLabels(Project()); }

    const CSelection& Selection() const { return m_selection; }
    // The tree kind of the selected item, which decides the enabled tabs (ShowTabsFor).
    int SelectedKind() const;
    // The context menu of the selected item.
    CTreeMenu ContextMenu() const { return CTreeMenu::For(m_selection.IsScene(), m_clipboard.IsEmpty()); }
    int CurrentScene() const { return m_selection.scene; }
    // Selects a tree item; false, changing nothing, for one that does not exist.
    bool Select(int scene, int object = -1);

    // Scenes.
    CCommandResult InsertScene();
    // The Insert key: a new scene when a scene item is selected, nothing on an object.
    CCommandResult InsertKey();
    CCommandResult DeleteScene(const Confirm& confirm);
    CCopySceneDialog MakeCopySceneDialog() const;
    // A message means the dialog stays open.
    CCommandResult CopyScene(const CCopySceneDialog& dialog);
    // The scene page's Apply: a label that another scene has is refused with a message
    // (the page then shows the scene's label again) while the duration is still applied.
    CCommandResult ApplyScenePage(const std::string& label, double duration);
    CCommandResult SetAllDurations(double duration);
    // The duration as text with decimals, as the audio page sends it.
    CCommandResult SetSceneDuration(const std::string& durationText);

    // The Canvas page's Apply, one step "Movie Properties": canvas size, background kind
    // and colour; a chosen picture or graphic replaces the background's (a file that
    // cannot be read changes nothing and comes back as a message); the new size becomes
    // the background's scale against its source size.
    CCommandResult ApplyCanvasPage(const CCanvasPage::CValues& values);
    // The Options page's Apply, one step "Movie Properties": looping, the four address
    // texts, and a preloader or control panel by name: "" releases the current one, a
    // new name imports <folder>/<name>.swf from the settings' folder (an import that
    // fails leaves the identifier at -1 after its own message).
    CCommandResult ApplyOptionsPage(const COptionsPage::CValues& values);
    // The Background Audio page's Apply, one step "Movie Properties": the loop flag, and
    // the background sound set from the page's working file, or cleared when it has none.
    CCommandResult ApplyBackgroundAudioPage(bool loop, const std::string& workingFile);
    // The audio object page's Apply, one step "Apply Audio", on the selected sound:
    // nothing without a name or working file. The object's file name := name without
    // folder; the sound is the library's entry of that working file's name when it holds
    // one, else the file is added under a new identifier (a file that cannot be read
    // changes nothing and comes back as a message).
    CCommandResult ApplyAudioPage(const std::string& workingFile, const std::string& name);

    // Objects; each new object goes in front of the current scene and is selected.
    // A picture already in the library (same file name) shares its entry and size;
    // otherwise the file is read into the library. The path is remembered in the
    // setting "LastImagePath", a graphic's folder in "LastGraphicPath".
    CCommandResult AddImage(const std::string& path);
    CCommandResult AddText();
    // A graphic that cannot be imported leaves the project as it was.
    CCommandResult AddSprite(const std::string& path);
    CCommandResult AddAudio();
    // With a scene selected this deletes the scene.
    CCommandResult DeleteObject(const Confirm& confirm);

    // Clipboard.
    void Copy();
    CCommandResult Cut();
    CCommandResult Paste();
    const CObjectClipboard& Clipboard() const { return m_clipboard; }

    // Quick effects on the selected picture, text or graphic. Applying is one step,
    // "Apply Quick Effect", and changes nothing when there is no such effect; saving
    // stores the object's settings in the quick effects file and changes no project.
    CCommandResult ApplyQuickEffect(const CQuickEffects& effects, const std::string& name, bool additive);
    bool SaveQuickEffect(const CQuickEffects& effects, const std::string& name, const Confirm& confirm) const;

    // Saved font styles, found by their exact name; the text page lists them sorted.
    // Adding refuses a style equal to a saved one whatever its name, and a name that is
    // taken; replacing gives the style of that name another face, size, bold, italic
    // and colour; deleting asks first and needs a name.
    static constexpr const char* kFontNameTakenMessage =
        "There is already a font saved by this name.\n Please select another name.";
    static constexpr const char* kNoFontSelectedMessage = "Please select a font configuration to delete.";
    // "This font style is already saved as "<name>"" when an equal style is saved.
    std::optional<CUserMessage> FontStyleAlreadySaved(const model::CFontStyle& style) const;
    CCommandResult AddFontStyle(const model::CFontStyle& style, const std::string& name);
    CCommandResult ReplaceFontStyle(const std::string& name, const model::CFontStyle& style);
    CCommandResult DeleteFontStyle(const std::string& name, const Confirm& confirm);
    std::vector<std::string> FontStyleNames() const;
    const model::CFontStyle* FontStyle(const std::string& name) const;

    // In-place renaming of tree items: scene labels and texts only. An empty result
    // (edit cancelled) changes nothing. A refused or cancelled edit has changed false.
    CCommandResult RenameScene(int scene, const std::string& label);
    CCommandResult RenameText(int scene, int object, const std::string& text);
    bool CanRename(int scene, int object) const;

    // Drag and drop in the tree. An object dropped onto an object goes right before it;
    // onto a scene, to the top of that scene. A scene goes right before the target scene.
    CCommandResult MoveObject(int fromScene, int fromObject, int toScene, int toObject);
    CCommandResult MoveObjectToScene(int fromScene, int fromObject, int toScene);
    CCommandResult MoveScene(int fromScene, int toScene);

    // The Apply of a property page of the object containers: the page's values go into
    // the selected object as one step named after the page ("Apply Position", ...). A
    // field the page refuses comes back as the message and changes nothing. An effect
    // page also marks the object as no longer following a named quick effect.
    CCommandResult ApplyObjectPage(const CObjectPage& page);
    // The Image page's Apply, "Apply Image": the picture's shown size goes into the
    // selected image, the library's target size and every object showing that picture;
    // the page's quick effect name into the selected image.
    CCommandResult ApplyImagePage(const CImagePage& page);
    // The Text page's Apply, "Apply Text": text, face, size, colour, bold and italic go
    // into the selected text, its text record and every object sharing that record;
    // the page's quick effect name into the selected text.
    CCommandResult ApplyTextPage(const CTextPage& page);

    // History.
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    std::string UndoText() const { return m_history.UndoText(); }
    std::string RedoText() const { return m_history.RedoText(); }
    bool Undo();
    bool Redo();
    CUndoStack& History() { return m_history; }
    // A change the history does not hold, such as the publication record a publication
    // writes (a publication cannot be undone): the document stays modified until it is
    // saved, whatever is undone or redone meanwhile.
    void MarkChangedOutsideHistory();

private:
    // Runs body as the step name: a step is recorded when the project changed; a model
    // failure puts the project back and comes back as an error box.
    template <class Body>
    CCommandResult Execute(const std::string& name, Body body);
    void StartHistory();
    void FollowHistory();
    model::CVFBFrame& CurrentFrame() { return *Project().GetScene(m_selection.scene); }
    model::CVFBObject* SelectedObject();
    bool HasLabel(const std::string& label, int except) const;
    void InsertNewObject(std::unique_ptr<model::CVFBObject> object);
    // Gives every other object of from's text record from's text and look.
    void ShareTextLook(const model::CVFBTextObject& from);
    // Removes the asset of id from the libraries unless something still uses it, as the
    // project's release does, but keeps the removed records for the history.
    void ReleaseAsset(int32_t id);

    model::CKinoramaDoc m_doc;
    CSelection m_selection;
    CObjectClipboard m_clipboard;
    CUndoStack m_history;
    uint64_t m_projectSerial = 0;  // which opened project this is
};

}  // namespace kino::editing
