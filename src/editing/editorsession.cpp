/*
 * Runs each project edit as an undoable command, and keeps the document's modified flag, the
 * selection and the detached media in step with the undo history. Execute captures the project
 * before a command body and restores it and the selection if the body throws. It pushes one step
 * only when the state captured afterwards differs. Undo and Redo restore those captured states
 * through the history's detached-asset store, and ReleaseAsset moves a picture or sound that is no
 * longer used into that store rather than deleting it. Creating, opening or restoring a project
 * clears the history and bumps a serial that Paste checks.
 */
#include "editing/editorsession.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "editing/imagepage.h"
#include "editing/quickeffects.h"
#include "editing/scenelinks.h"
#include "editing/textpage.h"
#include "editing/transitionlist.h"
#include "editing/treekind.h"
#include "engine/audiolibrary.h"
#include "engine/imagelibrary.h"
#include "model/filename.h"
#include "model/fontstylelist.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"
#include "platform/appsettings.h"
#include "platform/programfolders.h"

namespace kino::editing {

namespace {

// Takes the first record of that id out of records into detached, as the libraries'
// removal would delete it.
template <class T, class Id>
void Detach(std::vector<std::unique_ptr<T>>& records, Id id,
            std::unordered_map<const T*, std::unique_ptr<T>>& detached) {
    // Only the first match moves. The loop returns right after the erase, because erasing
    // invalidates the iterator, and the key is read before the move, while the pointer is still
    // set.
    for (auto it = records.begin(); it != records.end(); ++it) {
        if ((*it)->m_id != id) continue;
        const T* key = it->get();
        detached.emplace(key, std::move(*it));
        records.erase(it);
        return;
    }
}

}  // namespace

// The session starts on a new project, so the history, selection and tree are set up before any
// other call.
CEditorSession::CEditorSession(MessageSink sink) : m_doc(std::move(sink)) { NewProject(); }

void CEditorSession::StartHistory() {
    // Showing a project fills the tree, which labels the scenes that have no label.
    BuildSceneTree(Project());
    // The selection returns to its default and the history is emptied, since old steps would
    // restore states of the previous project.
    m_selection = {};
    m_history.Clear();
    // The new serial makes clipboard contents from the previous project foreign, so Paste refuses
    // them.
    ++m_projectSerial;
}

// The document shows as modified whenever the history stands away from its clean point.
void CEditorSession::FollowHistory() { m_doc.SetModifiedFlag(!m_history.IsClean()); }

void CEditorSession::NewProject() {
    m_doc.NewDocument();
    StartHistory();
}

bool CEditorSession::OpenProject(const std::string& path) {
    if (!m_doc.OpenDocument(path)) return false;
    StartHistory();
    return true;
}

bool CEditorSession::RestoreProject(const std::string& copyPath, const std::string& originalPath) {
    if (!m_doc.OpenRecovered(copyPath, originalPath)) return false;
    StartHistory();
    // A recovered copy matches no saved file, so no undo or redo may count as clean, and the flag
    // is set at once.
    m_history.SetNeverClean();
    FollowHistory();
    return true;
}

void CEditorSession::MarkChangedOutsideHistory() {
    // Changes made outside Execute cannot be undone, so no history position may count as clean any
    // more.
    m_history.SetNeverClean();
    FollowHistory();
}

bool CEditorSession::SaveProject() {
    if (!m_doc.Save()) return false;
    // The history's clean point moves only after the document has saved; a failed save leaves it
    // where it was.
    m_history.SetClean();
    return true;
}

bool CEditorSession::SaveProjectAs(const std::string& path) {
    if (!m_doc.SaveAs(path)) return false;
    m_history.SetClean();
    return true;
}

bool CEditorSession::Select(int scene, int object) {
    const model::CVFBFrame* frame = Project().GetScene(scene);
    // A negative object selects the scene itself and is stored as −1; an object index at or past
    // the scene's object count is refused.
    if (frame == nullptr || object >= frame->GetObjectCount()) return false;
    m_selection = {scene, object < 0 ? -1 : object};
    return true;
}

template <class Body>
CCommandResult CEditorSession::Execute(const std::string& name, Body body) {
    model::CVFBData& project = Project();
    // The before state is captured ahead of the body so that a body that throws can be rolled
    // back, and so the two states can be compared.
    std::shared_ptr<const CProjectState> before = m_history.Share(CProjectState::Capture(project));
    const CSelection selectionBefore = m_selection;
    CCommandResult result;
    try {
        result = body();
    } catch (const std::exception& e) {
        // On an exception, the project and selection go back to how they were and no step is
        // pushed; the exception's text becomes the message, captioned with the command name.
        before->RestoreInto(project, m_history.Detached());
        m_selection = selectionBefore;
        return {false, CUserMessage{ErrorCaption(name), e.what()}};
    }
    CProjectState after = CProjectState::Capture(project);
    // A change is decided by comparing whole states, so a body that returns a message but alters
    // nothing pushes no step (for example, a refused duplicate label with an unchanged duration).
    result.changed = !(after == *before);
    if (result.changed) {
        // Each step keeps both states and both selections, so Undo and Redo can restore either
        // side without running the command again.
        m_history.Push({name, before, std::make_shared<const CProjectState>(std::move(after)), selectionBefore,
                        m_selection});
        FollowHistory();
    }
    return result;
}

bool CEditorSession::Undo() {
    const CUndoStack::Step* step = m_history.Undo();
    if (step == nullptr) return false;
    // Restoring the before state may take media records back out of the detached store, which is
    // why the store is passed in.
    step->before->RestoreInto(Project(), m_history.Detached());
    m_selection = step->selectionBefore;
    FollowHistory();
    return true;
}

bool CEditorSession::Redo() {
    const CUndoStack::Step* step = m_history.Redo();
    if (step == nullptr) return false;
    step->after->RestoreInto(Project(), m_history.Detached());
    m_selection = step->selectionAfter;
    FollowHistory();
    return true;
}

int CEditorSession::SelectedKind() const {
    if (m_selection.IsScene()) return kTreeScene;
    // An object index with no object behind it reports the scene kind.
    const model::CVFBObject* object = Project().GetScene(m_selection.scene)->GetObject(m_selection.object);
    return object != nullptr ? TreeKindOf(*object) : kTreeScene;
}

model::CVFBObject* CEditorSession::SelectedObject() {
    if (m_selection.IsScene()) return nullptr;
    return CurrentFrame().GetObject(m_selection.object);
}

// The scene at except is skipped, so a scene never clashes with its own label; an except of −1
// matches no scene, so every scene is checked.
bool CEditorSession::HasLabel(const std::string& label, int except) const {
    for (int i = 0; i < Project().GetSceneCount(); ++i)
        if (i != except && Project().GetScene(i)->m_label == label) return true;
    return false;
}

// --- Scenes ---------------------------------------------------------------------------

CCommandResult CEditorSession::InsertScene() {
    return Execute("Insert Scene", [&] {
        model::CVFBData& project = Project();
        auto scene = std::make_unique<model::CVFBFrame>();
        // The counter only grows, so a deleted scene's number is not given out again.
        scene->m_label = DefaultSceneLabel(++project.m_sceneCounter);
        // The new scene goes right after the selected one, and the index InsertScene returns
        // becomes the selected scene.
        m_selection = {project.InsertScene(m_selection.scene + 1, std::move(scene)), -1};
        return CCommandResult{};
    });
}

// Insert Key inserts a scene only while a scene, not an object, is selected; otherwise nothing
// changes.
CCommandResult CEditorSession::InsertKey() { return m_selection.IsScene() ? InsertScene() : CCommandResult{}; }

CCommandResult CEditorSession::DeleteScene(const Confirm& confirm) {
    // The last scene cannot be deleted, and this refusal comes before any confirmation.
    if (Project().GetSceneCount() <= 1)
        return {false, CUserMessage{ErrorCaption("Delete Scene"), kLastSceneMessage}};
    // A missing confirm callback counts as a "no".
    if (!confirm || !confirm({kProgramCaption, kDeleteSceneQuestion})) return {};
    return Execute("Delete Scene", [&] {
        model::CVFBData& project = Project();
        // The label is copied before the removal destroys the frame, and links naming it are then
        // cleared.
        const std::string label = CurrentFrame().m_label;
        project.RemoveScene(m_selection.scene);
        ClearSceneLinks(project, label);
        // The selection keeps its index unless the last scene went: deleting index 4 of 5 scenes
        // leaves 4 scenes and selects index 3.
        m_selection = {std::min(m_selection.scene, project.GetSceneCount() - 1), -1};
        return CCommandResult{};
    });
}

CCopySceneDialog CEditorSession::MakeCopySceneDialog() const {
    return CCopySceneDialog(Project().GetSceneCount(), m_selection.scene);
}

CCommandResult CEditorSession::CopyScene(const CCopySceneDialog& dialog) {
    // An invalid dialog returns its message without touching the project or the history.
    if (auto error = dialog.Validate()) return {false, std::move(error)};
    return Execute("Copy Scene", [&] {
        model::CVFBData& project = Project();
        // FROM counts from 1. The reference stays valid while scenes are appended, because the
        // vector holds owning pointers, not the frames themselves.
        const model::CVFBFrame& source = *project.GetScene(dialog.m_from - 1);
        // A place past the end is reached through empty scenes.
        while (project.GetSceneCount() < dialog.m_to - 1) {
            // With 3 scenes and a TO of 6, scenes 4 and 5 are appended empty, and the copy is
            // inserted at index 5, becoming scene 6.
            auto empty = std::make_unique<model::CVFBFrame>();
            empty->m_label = DefaultSceneLabel(++project.m_sceneCounter);
            project.AppendScene(std::move(empty));
        }
        auto copy = std::make_unique<model::CVFBFrame>();
        source.CopyTo(*copy, &project, dialog.CopyEffects(), dialog.ContinueFromEnd());
        // The copy gets its own new default label rather than the source's label.
        copy->m_label = DefaultSceneLabel(++project.m_sceneCounter);
        m_selection = {project.InsertScene(dialog.m_to - 1, std::move(copy)), -1};
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::ApplyScenePage(const std::string& label, double duration) {
    return Execute("Scene Properties", [&] {
        CCommandResult result;
        model::CVFBFrame& scene = CurrentFrame();
        // A changed label is refused when another scene already has it, but the duration below is
        // still set in the same step; a rename also updates the links that named the old label.
        if (label != scene.m_label) {
            if (HasLabel(label, m_selection.scene)) {
                result.message = CUserMessage{kProgramCaption, kDuplicateLabelMessage};
            } else {
                const std::string old = scene.m_label;
                scene.m_label = label;
                RenameSceneLinks(Project(), old, label);
            }
        }
        scene.m_duration = duration;
        return result;
    });
}

CCommandResult CEditorSession::SetAllDurations(double duration) {
    return Execute("Set All Durations", [&] {
        for (const auto& scene : Project().m_scenes) scene->m_duration = duration;
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::SetSceneDuration(const std::string& durationText) {
    double duration = 0.0;
    const char* end = durationText.data() + durationText.size();
    // The whole text must parse as a number: a partial parse such as "2.5s", or an empty text,
    // changes nothing and reports nothing.
    const auto [stop, error] = std::from_chars(durationText.data(), end, duration);
    if (error != std::errc{} || stop != end) return {};
    return Execute("Set Scene Duration", [&] {
        CurrentFrame().m_duration = duration;
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::ApplyCanvasPage(const CCanvasPage::CValues& values) {
    return Execute("Movie Properties", [&] {
        model::CVFBData& project = Project();
        project.m_width = values.width;
        project.m_height = values.height;
        // The kind is stored as the enum's number. Only the colour kind stores the chosen colour,
        // so the old colour stays while a picture or graphic is shown.
        project.m_bgKind = static_cast<int32_t>(values.kind);
        if (values.kind == CCanvasPage::Kind::Color) project.m_bgColor = values.color;
        if (values.kind == CCanvasPage::Kind::Image) {
            // A newly chosen picture that cannot be read throws, which rolls back the whole apply,
            // size and kind included.
            if (!values.chosenImage.empty() && !project.SetBackgroundImage(values.chosenImage))
                throw std::runtime_error("The picture " + values.chosenImage + " could not be read.");
            const engine::CImageLibrary& images = project.m_manager.GetImageLibrary();
            const int32_t sourceWidth = images.GetPixelWidth(project.m_bgImage.m_charId);
            const int32_t sourceHeight = images.GetPixelHeight(project.m_bgImage.m_charId);
            // The new size becomes a scale against the library's pixel size: 600 wide on a
            // 300-pixel source gives 2.0. Without a known source size, the scales stay as they
            // were.
            if (sourceWidth > 0 && sourceHeight > 0) {
                project.m_bgImage.m_scaleHorzB = static_cast<float>(values.newWidth) / static_cast<float>(sourceWidth);
                project.m_bgImage.m_scaleVertB = static_cast<float>(values.newHeight) / static_cast<float>(sourceHeight);
            }
        }
        if (values.kind == CCanvasPage::Kind::Graphic) {
            model::CVFBSpriteObject& graphic = project.m_bgGraphic;
            if (!values.chosenGraphic.empty()) {
                // An import that fails, or that leaves no character id, throws and rolls back the
                // apply.
                if (!project.SetBackgroundGraphic(values.chosenGraphic) || graphic.m_charId == -1)
                    throw std::runtime_error("The graphic " + values.chosenGraphic + " could not be imported.");
                project.m_bgGraphicName = model::FileNamePart(values.chosenGraphic);
                // A new graphic starts at its own size.
                graphic.m_scaleHorzB = 1.0f;
                graphic.m_scaleVertB = 1.0f;
            } else if (graphic.m_width > 0 && graphic.m_height > 0) {
                // The graphic's size is in twips, 20 to a pixel, so × 0.05 gives pixels: a
                // 6000-twip width is 300 pixels, and a new width of 600 gives a scale of 2.0.
                graphic.m_scaleHorzB = static_cast<float>(values.newWidth / (graphic.m_width * 0.05));
                graphic.m_scaleVertB = static_cast<float>(values.newHeight / (graphic.m_height * 0.05));
            }
        }
        // The aspect flag and the resize choice are stored for every kind, colour included.
        project.m_fixAspect = values.fixAspect ? 1 : 0;
        project.m_resizeMode = static_cast<int32_t>(values.resize);
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::ApplyOptionsPage(const COptionsPage::CValues& values) {
    return Execute("Movie Properties", [&] {
        model::CVFBData& project = Project();
        CCommandResult result;
        project.m_loopMovie = values.loopMovie ? 1 : 0;
        // Handles one movie slot. An empty name clears the slot and releases its asset; a name
        // equal to the current one does nothing; and a new name imports folder/name.swf.
        const auto choose = [&](const std::string& name, std::string& current, model::CVFBSpriteObject& movie,
                                const std::string& folder) {
            if (name.empty()) {
                current.clear();
                if (movie.m_charId != -1) ReleaseAsset(movie.m_charId);
                movie.m_charId = -1;
            } else if (name != current) {
                current = name;
                std::string instance;
                int32_t width = 0;
                int32_t height = 0;
                // Problems are reported through the callback, whose last message is returned. The
                // new name is kept even when the id comes back as −1, and the size is only updated
                // on success.
                movie.m_charId = project.ImportGraphic(folder + "/" + name + ".swf", instance, width, height,
                                                       [&](const std::string& m) {
                                                           result.message = CUserMessage{kProgramCaption, m};
                                                       });
                if (movie.m_charId != -1) {
                    movie.m_width = width;
                    movie.m_height = height;
                }
            }
        };
        choose(values.controlPanelName, project.m_controlPanelName, project.m_controlPanel,
               platform::ControlPanelFolder());
        choose(values.preloaderName, project.m_preloaderName, project.m_preloader, platform::PreloaderFolder());
        project.m_movieUrl = values.movieUrl;
        project.m_movieTarget = values.movieTarget;
        project.m_redirectUrl = values.redirectUrl;
        project.m_redirectTarget = values.redirectTarget;
        return result;
    });
}

CCommandResult CEditorSession::ApplyBackgroundAudioPage(bool loop, const std::string& workingFile) {
    return Execute("Movie Properties", [&] {
        model::CVFBData& project = Project();
        if (workingFile.empty()) {
            // Released through the session so that undo finds the sound again.
            const int32_t previous = project.m_bgAudio.m_charId;
            project.m_bgAudio.m_charId = -1;
            project.ClearBackgroundSound();
            // The release comes after the id is cleared, so the background no longer counts as a
            // use of the sound.
            if (previous != -1) ReleaseAsset(previous);
        } else if (!project.SetBackgroundSound(workingFile))
            throw std::runtime_error("The sound " + workingFile + " could not be read.");
        // Looping is set after either branch, so it also applies when the sound was cleared.
        project.SetBackgroundSoundLoop(loop ? 1 : 0);
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::ApplyAudioPage(const std::string& workingFile, const std::string& name) {
    auto* audio = dynamic_cast<model::CVFBAudioObject*>(SelectedObject());
    // Only a selected audio object with both a working file and a name is applied; anything else
    // is ignored without a message.
    if (audio == nullptr || workingFile.empty() || name.empty()) return {};
    return Execute("Apply Audio", [&] {
        model::CVFBData& project = Project();
        engine::CAudioLibrary& sounds = project.m_manager.GetAudioLibrary();
        // A file already in the audio library is reused by its id, so objects playing the same
        // file share one record.
        int32_t id = sounds.FindIdByFile(workingFile);
        if (id == -1) {
            // The id counter is saved so that a sound that fails to load gives its id back before
            // the throw.
            const int32_t counter = project.m_manager.GetNextCharacterId();
            id = sounds.AddAudio(workingFile, project.m_manager.AllocateCharacterId(), 0);
            if (id == -1) {
                project.m_manager.SetNextCharacterId(counter);
                throw std::runtime_error("The sound " + workingFile + " could not be read.");
            }
        }
        const int32_t previous = audio->m_charId;
        // Only the file-name part of the given name is stored.
        audio->m_fileName = model::FileNamePart(name);
        audio->m_charId = id;
        // The sound the object played before goes unless something else plays it.
        if (previous != -1 && previous != id) ReleaseAsset(previous);
        return CCommandResult{};
    });
}

// --- Objects --------------------------------------------------------------------------

void CEditorSession::InsertNewObject(std::unique_ptr<model::CVFBObject> object) {
    CurrentFrame().InsertObjectAtFront(std::move(object));
    // New objects go to the front of the current scene, so index 0 becomes the selection.
    m_selection.object = 0;
}

CCommandResult CEditorSession::AddImage(const std::string& path) {
    // The next file dialog starts where this one ended, whatever becomes of the picture.
    platform::CAppSettings().WriteText("LastImagePath", path);
    return Execute("Add Image", [&] {
        model::CVFBData& project = Project();
        engine::CImageLibrary& images = project.m_manager.GetImageLibrary();
        // A picture file already in the library is reused, so objects showing the same file share
        // one record and one pair of ids.
        int32_t id = images.FindIdByFile(path);
        if (id == -1) {
            const int32_t counter = project.m_manager.GetNextCharacterId();
            // A picture takes two ids: the bitmap's below the shape's that names it.
            project.m_manager.AllocateCharacterId();
            id = images.AddImage(path, project.m_manager.AllocateCharacterId());
            if (id == -1) {
                // On a failed read, both ids are handed back, leaving the project as before, and
                // the message is returned without throwing.
                project.m_manager.SetNextCharacterId(counter);
                return CCommandResult{false, CUserMessage{ErrorCaption("Add Image"),
                                                          "The picture cannot be read: " + path}};
            }
        }
        auto image = std::make_unique<model::CVFBBitmapObject>();
        image->m_fileName = model::FileNamePart(path);
        image->m_charId = id;
        // The size comes from the library entry, which may be one that was reused.
        image->m_imageWidth = images.GetPixelWidth(id);
        image->m_imageHeight = images.GetPixelHeight(id);
        InsertNewObject(std::move(image));
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::AddText() {
    return Execute("Add Text", [&] {
        model::CVFBData& project = Project();
        auto text = std::make_unique<model::CVFBTextObject>();
        // The default text, font and size match the library entry built below, so an existing
        // equal record can be shared.
        text->m_text = "Text";
        text->m_fontName = "Arial";
        text->m_fontSize = 20;
        text->m_reservedInt = 20;
        engine::CTextLibrary& texts = project.m_manager.GetTextLibrary();
        auto entry = std::make_unique<engine::CTextObject>(int16_t{-1}, "Text", "Arial", 20, 0, 0);
        // An equal text record already in the library is shared instead of adding a new one.
        int32_t id = texts.FindEqualId(*entry);
        if (id == -1) {
            // A text takes two ids: the font's below the text's.
            project.m_manager.AllocateCharacterId();
            id = project.m_manager.AllocateCharacterId();
            // The text record keeps its id as 16 bits.
            entry->SetId(static_cast<int16_t>(id));
            texts.AddText(std::move(entry));
        }
        text->m_charId = id;
        InsertNewObject(std::move(text));
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::AddSprite(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    // Only the folder is remembered, and a path without a slash stores an empty folder; this is
    // written before Execute, so it stays even when the import fails.
    platform::CAppSettings().WriteText("LastGraphicPath", slash == std::string::npos ? "" : path.substr(0, slash));
    return Execute("Add Graphic", [&] {
        model::CVFBData& project = Project();
        const int32_t counter = project.m_manager.GetNextCharacterId();
        auto graphic = std::make_unique<model::CVFBSpriteObject>();
        std::string message;
        int32_t width = 0;
        int32_t height = 0;
        // The import fills in the object's file name and the size, and its callback keeps the last
        // message it sends.
        const int32_t id = project.ImportGraphic(path, graphic->m_fileName, width, height,
                                                 [&](const std::string& m) { message = m; });
        if (id == -1) {
            // The import took the file's ids; a refused graphic leaves the project as it was.
            project.m_manager.SetNextCharacterId(counter);
            return CCommandResult{false, CUserMessage{kProgramCaption, message}};
        }
        graphic->m_charId = id;
        graphic->m_width = width;
        graphic->m_height = height;
        InsertNewObject(std::move(graphic));
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::AddAudio() {
    return Execute("Add Audio", [&] {
        // New audio objects are inserted as default-built; the audio page assigns their sound.
        InsertNewObject(std::make_unique<model::CVFBAudioObject>());
        return CCommandResult{};
    });
}

void CEditorSession::ReleaseAsset(int32_t id) {
    model::CVFBData& project = Project();
    // Nothing is released while the project still reports the id as in use.
    if (project.IsAssetIdInUse(id)) return;
    // Sound and picture records are matched by the low 16 bits of the id, while the text record is
    // removed by the full id.
    const int32_t low = id & 0xFFFF;
    CDetachedAssets& detached = m_history.Detached();
    // Pictures and sounds move into the history's detached store rather than being deleted, so an
    // undo puts back the same records.
    Detach(project.m_manager.m_audioLibrary.m_sounds, low, detached.m_sounds);
    Detach(project.m_manager.m_imageLibrary.m_images, low, detached.m_images);
    // Text records are small and every state holds them by value.
    project.m_manager.m_textLibrary.RemoveText(id);
}

CCommandResult CEditorSession::DeleteObject(const Confirm& confirm) {
    model::CVFBObject* object = SelectedObject();
    // With no object selected, Delete acts on the current scene, with that command's own refusal
    // and confirmation.
    if (object == nullptr) return DeleteScene(confirm);
    const CUserMessage question{kProgramCaption,
                                "Are you sure you want to delete the selected object - " + ObjectItemText(*object) + "?"};
    if (!confirm || !confirm(question)) return {};
    return Execute("Delete Object", [&] {
        // The id is read before the removal destroys the object, and it is released afterwards, so
        // the removed object no longer counts as a use.
        const int32_t id = object->m_charId;
        CurrentFrame().RemoveObject(m_selection.object);
        m_selection.object = -1;
        ReleaseAsset(id);
        return CCommandResult{};
    });
}

// --- Property pages -------------------------------------------------------------------

CCommandResult CEditorSession::ApplyObjectPage(const CObjectPage& page) {
    // The page is validated before anything else, so a refused page changes nothing.
    if (std::optional<CUserMessage> refusal = page.Validate()) return {false, std::move(refusal)};
    if (SelectedObject() == nullptr) return {};
    return Execute(page.StepName(), [&] {
        model::CVFBObject& object = *SelectedObject();
        page.Store(object);
        // After the values are stored, such pages set the object's quick-effect name to the
        // customized entry.
        if (page.SelectsCustomized()) object.m_quickEffectName = kCustomizedEntry;
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::ApplyImagePage(const CImagePage& page) {
    if (std::optional<CUserMessage> refusal = page.Validate()) return {false, std::move(refusal)};
    auto* selected = dynamic_cast<model::CVFBBitmapObject*>(SelectedObject());
    if (selected == nullptr) return {};
    return Execute(CImagePage::kStepName, [&] {
        const int32_t id = selected->m_charId;
        const int32_t width = page.NewWidth();
        const int32_t height = page.NewHeight();
        engine::CImageLibrary& images = Project().m_manager.GetImageLibrary();
        // The export size is set on the library entry and then copied to every bitmap object with
        // that id, in all scenes.
        images.SetExportWidth(id, width);
        images.SetExportHeight(id, height);
        // Objects showing one picture share its library entry, so they share its size.
        for (const auto& scene : Project().m_scenes)
            for (const auto& object : scene->m_objects)
                if (auto* image = dynamic_cast<model::CVFBBitmapObject*>(object.get());
                    image != nullptr && image->m_charId == id) {
                    image->m_imageWidth = width;
                    image->m_imageHeight = height;
                }
        selected->m_quickEffectName = page.quickEffectName;
        return CCommandResult{};
    });
}

// Objects that share a text record show one text in one look, so they change together.
void CEditorSession::ShareTextLook(const model::CVFBTextObject& from) {
    for (const auto& scene : Project().m_scenes) {
        for (const auto& item : scene->m_objects) {
            auto* other = dynamic_cast<model::CVFBTextObject*>(item.get());
            // The source object itself, and text objects with another record, are skipped.
            if (other == nullptr || other == &from || other->m_charId != from.m_charId) continue;
            other->m_text = from.m_text;
            other->m_fontName = from.m_fontName;
            other->m_fontSize = from.m_fontSize;
            other->m_textColor = from.m_textColor;
            other->m_bold = from.m_bold;
            other->m_italic = from.m_italic;
        }
    }
}

CCommandResult CEditorSession::ApplyTextPage(const CTextPage& page) {
    auto* selected = dynamic_cast<model::CVFBTextObject*>(SelectedObject());
    if (selected == nullptr) return {};
    return Execute(CTextPage::kStepName, [&] {
        selected->m_text = page.text;
        selected->m_fontName = page.fontName;
        // The font size is taken from the page's FontSize for both the object and the record, so
        // they cannot differ.
        selected->m_fontSize = page.FontSize();
        selected->m_textColor = page.color;
        selected->m_bold = page.bold ? 1 : 0;
        selected->m_italic = page.italic ? 1 : 0;
        const int32_t id = selected->m_charId;
        // The library record and the other text objects sharing it change only when a record
        // exists for the id; without one, only the selected object changes.
        if (engine::CTextObject* entry = Project().m_manager.GetTextLibrary().FindText(id)) {
            entry->SetText(page.text);
            entry->SetFontName(page.fontName);
            entry->SetSize(page.FontSize());
            // The page colour is laid out as 0x00BBGGRR, so the low byte is red, then green, then
            // blue, with alpha fully opaque; the same colour goes into all three colour slots.
            const engine::CTextColour colour{static_cast<uint8_t>(page.color & 0xFF),
                                             static_cast<uint8_t>((page.color >> 8) & 0xFF),
                                             static_cast<uint8_t>((page.color >> 16) & 0xFF), 255};
            entry->SetColour1(colour);
            entry->SetColour2(colour);
            entry->SetColour3(colour);
            entry->SetBold(page.bold ? 1 : 0);
            entry->SetItalic(page.italic ? 1 : 0);
            ShareTextLook(*selected);
        }
        selected->m_quickEffectName = page.quickEffectName;
        return CCommandResult{};
    });
}

// --- Clipboard ------------------------------------------------------------------------

void CEditorSession::Copy() {
    // Copy always empties the clipboard first, so copying while a scene is selected leaves it
    // empty.
    m_clipboard.Clear();
    // The clipboard records the project serial, which Paste compares before inserting anything.
    if (const model::CVFBObject* object = SelectedObject()) m_clipboard.Add(*object, Project(), m_projectSerial);
}

CCommandResult CEditorSession::Cut() {
    // With no object selected, Cut only empties the clipboard and makes no step.
    if (SelectedObject() == nullptr) {
        Copy();
        return {};
    }
    return Execute("Cut", [&] {
        Copy();
        // The asset stays in the library: the clipboard still names it.
        CurrentFrame().RemoveObject(m_selection.object);
        m_selection.object = -1;
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::Paste() {
    if (m_clipboard.IsEmpty()) return {};
    // Their ids name assets of another project, which this one lacks or holds as
    // something else.
    if (m_clipboard.SourceProject() != m_projectSerial)
        return {false, CUserMessage{ErrorCaption("Paste"), kForeignPasteMessage}};
    return Execute("Paste", [&] {
        // Each object is inserted at the front in turn, so they end up in reverse order, with the
        // last one inserted selected at index 0.
        for (size_t i = 0; i < m_clipboard.Count(); ++i) InsertNewObject(CopyObject(m_clipboard.At(i), Project()));
        return CCommandResult{};
    });
}

// --- Renaming -------------------------------------------------------------------------

bool CEditorSession::CanRename(int scene, int object) const {
    const model::CVFBFrame* frame = Project().GetScene(scene);
    if (frame == nullptr) return false;
    // A negative object stands for the scene's label, which can always be renamed; among objects,
    // only text can be renamed.
    if (object < 0) return true;
    const model::CVFBObject* item = frame->GetObject(object);
    return item != nullptr && item->m_type == model::kObjectText;
}

CCommandResult CEditorSession::RenameScene(int scene, const std::string& label) {
    model::CVFBFrame* frame = Project().GetScene(scene);
    if (frame == nullptr || label.empty()) return {};
    // A label that another scene already has is refused before any step, while the scene's own
    // label passes and produces no change.
    if (HasLabel(label, scene)) return {false, CUserMessage{kProgramCaption, kDuplicateLabelMessage}};
    return Execute("Rename Scene", [&] {
        const std::string old = frame->m_label;
        frame->m_label = label;
        RenameSceneLinks(Project(), old, label);
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::RenameText(int scene, int object, const std::string& text) {
    if (!CanRename(scene, object) || object < 0 || text.empty()) return {};
    return Execute("Rename Text", [&] {
        model::CVFBData& project = Project();
        // CanRename has already checked that the object is text, which is what makes this static
        // cast hold.
        auto& renamed = static_cast<model::CVFBTextObject&>(*project.GetScene(scene)->GetObject(object));
        renamed.m_text = text;
        if (engine::CTextObject* entry = project.m_manager.GetTextLibrary().FindText(renamed.m_charId))
            entry->SetText(text);
        ShareTextLook(renamed);
        m_selection = {scene, object};
        return CCommandResult{};
    });
}

// --- Drag and drop --------------------------------------------------------------------

CCommandResult CEditorSession::MoveObject(int fromScene, int fromObject, int toScene, int toObject) {
    model::CVFBData& project = Project();
    if (project.GetScene(fromScene) == nullptr || project.GetScene(toScene) == nullptr) return {};
    if (project.GetScene(fromScene)->GetObject(fromObject) == nullptr ||
        project.GetScene(toScene)->GetObject(toObject) == nullptr)
        return {};
    // Both the source and the target must be existing objects, and dropping an object on itself is
    // ignored.
    if (fromScene == toScene && fromObject == toObject) return {};
    return Execute("Move Object", [&] {
        std::unique_ptr<model::CVFBObject> moved = project.GetScene(fromScene)->RemoveObject(fromObject);
        // Within one scene the target moved up when the dragged object left above it.
        const int at = (fromScene == toScene && fromObject < toObject) ? toObject - 1 : toObject;
        auto& objects = project.GetScene(toScene)->m_objects;
        // Moving object 1 onto object 3 of the same scene inserts it at index 2, right above the
        // former object 3.
        objects.insert(objects.begin() + at, std::move(moved));
        m_selection = {toScene, at};
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::MoveObjectToScene(int fromScene, int fromObject, int toScene) {
    model::CVFBData& project = Project();
    if (project.GetScene(fromScene) == nullptr || project.GetScene(toScene) == nullptr ||
        project.GetScene(fromScene)->GetObject(fromObject) == nullptr)
        return {};
    return Execute("Move Object", [&] {
        // The moved object goes to the front of the target scene, which may be the scene it came
        // from.
        project.GetScene(toScene)->InsertObjectAtFront(project.GetScene(fromScene)->RemoveObject(fromObject));
        m_selection = {toScene, 0};
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::MoveScene(int fromScene, int toScene) {
    model::CVFBData& project = Project();
    if (project.GetScene(fromScene) == nullptr || project.GetScene(toScene) == nullptr || fromScene == toScene)
        return {};
    return Execute("Move Scene", [&] {
        std::unique_ptr<model::CVFBFrame> moved = std::move(project.m_scenes[static_cast<size_t>(fromScene)]);
        project.m_scenes.erase(project.m_scenes.begin() + fromScene);
        // As with objects, removing a scene that comes before the target shifts the target down by
        // one: moving scene 0 to 3 inserts it at index 2.
        const int at = fromScene < toScene ? toScene - 1 : toScene;
        m_selection = {project.InsertScene(at, std::move(moved)), -1};
        return CCommandResult{};
    });
}

// --- Quick effects and saved font styles -------------------------------------------

CCommandResult CEditorSession::ApplyQuickEffect(const CQuickEffects& effects, const std::string& name, bool additive) {
    const model::CVFBObject* object = SelectedObject();
    // Audio objects take no quick effects, and a missing selection does nothing.
    if (object == nullptr || object->m_type == model::kObjectAudio) return {};
    return Execute("Apply Quick Effect", [&] {
        effects.ApplyTo(name, additive, *SelectedObject());
        return CCommandResult{};
    });
}

bool CEditorSession::SaveQuickEffect(const CQuickEffects& effects, const std::string& name,
                                     const Confirm& confirm) const {
    // The method is const and runs outside Execute, so saving a quick effect never makes an undo
    // step.
    if (m_selection.IsScene()) return false;
    const model::CVFBObject* object = Project().GetScene(m_selection.scene)->GetObject(m_selection.object);
    if (object == nullptr || object->m_type == model::kObjectAudio) return false;
    return effects.Save(name, *object, confirm);
}

std::optional<CUserMessage> CEditorSession::FontStyleAlreadySaved(const model::CFontStyle& style) const {
    // An equal style saved under any name is refused first, naming the saved style; a taken name
    // is checked second.
    const model::CFontStyle* equal = model::FindEqualFontStyle(Project().m_fontStyles, style);
    if (equal == nullptr) return std::nullopt;
    return CUserMessage{kProgramCaption, "This font style is already saved as \"" + equal->m_styleName + "\""};
}

CCommandResult CEditorSession::AddFontStyle(const model::CFontStyle& style, const std::string& name) {
    if (auto saved = FontStyleAlreadySaved(style)) return {false, std::move(saved)};
    if (model::FontStyleNameExists(Project().m_fontStyles, name))
        return {false, CUserMessage{kProgramCaption, kFontNameTakenMessage}};
    return Execute("Save Font Style", [&] {
        // A new style is filled field by field with the look and then given the chosen name.
        model::CFontStyle named;
        named.m_faceName = style.m_faceName;
        named.m_sizeText = style.m_sizeText;
        named.m_bold = style.m_bold;
        named.m_italic = style.m_italic;
        named.m_textColor = style.m_textColor;
        named.m_styleName = name;
        model::AddFontStyle(Project().m_fontStyles, named);
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::ReplaceFontStyle(const std::string& name, const model::CFontStyle& style) {
    // An unknown name does nothing, and the replaced style keeps its name.
    if (model::FindFontStyle(Project().m_fontStyles, name) == nullptr) return {};
    return Execute("Replace Font Style", [&] {
        model::CFontStyle& saved = *model::FindFontStyle(Project().m_fontStyles, name);
        saved.m_faceName = style.m_faceName;
        saved.m_sizeText = style.m_sizeText;
        saved.m_bold = style.m_bold;
        saved.m_italic = style.m_italic;
        saved.m_textColor = style.m_textColor;
        return CCommandResult{};
    });
}

CCommandResult CEditorSession::DeleteFontStyle(const std::string& name, const Confirm& confirm) {
    // An empty name means no style is selected and is reported, while an unknown name is ignored
    // without a message.
    if (name.empty()) return {false, CUserMessage{kProgramCaption, kNoFontSelectedMessage}};
    if (model::FindFontStyle(Project().m_fontStyles, name) == nullptr) return {};
    if (!confirm || !confirm({"Delete Font Configuration", "Are you sure you want to delete \"" + name + "\""}))
        return {};
    return Execute("Delete Font Style", [&] {
        model::RemoveFontStyle(Project().m_fontStyles, name);
        return CCommandResult{};
    });
}

std::vector<std::string> CEditorSession::FontStyleNames() const {
    return model::SortedFontStyleNames(Project().m_fontStyles);
}

const model::CFontStyle* CEditorSession::FontStyle(const std::string& name) const {
    return model::FindFontStyle(Project().m_fontStyles, name);
}

}  // namespace kino::editing
