#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QHash>
#include <QWidget>

#include "app/userprompts.h"
#include "app/viewrequests.h"
#include "editing/editorsession.h"
#include "editing/maintabs.h"
#include "editing/quickeffects.h"
#include "editing/treekind.h"

namespace kino::preview {
class CPreviewController;
}  // namespace kino::preview

namespace kino::publish {
class CPresentationLauncher;
}  // namespace kino::publish

namespace kino::widgets {
class CImageButton;
class CTabControl;
}  // namespace kino::widgets

namespace kino::app {

class CPageContainer;
class CPropertiesPage;
class CScenePage;
class CSceneTreeWidget;

// The main window's view: the command buttons, the scene tree and the six main tabs.
// Every command goes through the editing session; afterwards the tree is filled again
// from the project, so it always lists scenes and objects in the project's order, and
// the item the session selected is selected. Questions and messages go to the prompts.
class CMainView : public QWidget, public IViewRequests {
    Q_OBJECT

public:
    // The command buttons, in the left column and then across the top right.
    static const std::vector<QString>& ButtonNames();

    // preview: whether scenes are compiled and shown in the preview window.
    CMainView(editing::CEditorSession& session, IUserPrompts& prompts, bool preview, QWidget* parent = nullptr);
    ~CMainView() override;

    // A new or opened project is shown: its first scene current, the object tabs
    // disabled, the "Movie" tab showing, the tree filled and the first scene previewed.
    void InitialUpdate();
    // The project changed behind the view (undo, redo, a restored project): the tree,
    // tabs and preview follow the session.
    void Refresh();

    // Commands of the buttons, the context menu and the keys.
    void InsertScene();
    void DeleteScene();
    void CopyScene();
    void AddImage();
    void AddText();
    void AddSprite();
    void AddAudio();
    void DeleteObject();
    void PreviewScene();
    void PreviewMovie();
    // The publishing wizard, modal over the main window.
    void Publish();
    void Cut();
    void Copy();
    void Paste();
    void InsertKey();
    void DeleteKey();
    // A tree item chosen by the person.
    void ChooseItem(int scene, int object);
    // In-place renaming of a scene or text item.
    void Rename(int scene, int object, const QString& text);
    // The item at from dropped onto the item at to (object -1 for a scene).
    void Drop(int fromScene, int fromObject, int toScene, int toObject);
    // A click on a main tab, as the tab control reports it.
    void ClickTab(int index);

    // IViewRequests.
    void ApplyObjectPage(const editing::CObjectPage& page) override;
    void ApplyImagePage(const editing::CImagePage& page) override;
    void ApplyTextPage(const editing::CTextPage& page) override;
    void ApplyScene(const QString& label, double duration) override;
    void SetAllDurations(double duration) override;
    void SetSceneDuration(const QString& durationText) override;
    void ApplyCanvasPage(const editing::CCanvasPage::CValues& values) override;
    void ApplyOptionsPage(const editing::COptionsPage::CValues& values) override;
    void ApplyBackgroundAudioPage(bool loop, const QString& workingFile) override;
    void ApplyAudioPage(const QString& workingFile, const QString& name) override;
    std::vector<QString> QuickEffectNames() const override;
    void QuickEffectApply(const QString& name, bool additive) override;
    void QuickEffectSave(const QString& name) override;
    void QuickEffectDelete(const QString& name) override;
    void SaveFontStyle(const model::CFontStyle& style) override;
    void DeleteFontStyle(const QString& name) override;

    CSceneTreeWidget* Tree() const { return m_tree; }
    widgets::CTabControl* Tabs() const { return m_tabWidget; }
    widgets::CImageButton* Button(const QString& name) const { return m_buttons.value(name); }
    const editing::CMainTabs& MainTabs() const { return m_tabs; }
    CScenePage* ScenePage() const { return m_scenePage; }
    // The inner tabs of the "Movie", "Image", "Text" and "Graphic" tabs (nullptr for the
    // others), and the "Audio" tab's page.
    CPageContainer* Container(int tab) const { return m_containers[static_cast<size_t>(tab)]; }
    CPropertiesPage* AudioPage() const { return m_audioPage; }
    // The quick effects file the pages use.
    editing::CQuickEffects& QuickEffects() { return m_quickEffects; }
    // The preview window, or nullptr when none is open.
    QWidget* PreviewWindow() const;
    // The main window closes: the preview window goes with it.
    void ClosePreview();

signals:
    // A command, undo or redo changed the project.
    void ProjectChanged();
    // The tree, the selection or the open windows changed.
    void LayoutChanged();

private:
    void BuildButtons();
    void BuildTabs();
    // The property pages of the containers, in their tab order.
    void BuildPages();
    void Lay();
    void ShowContextMenu(const QPoint& globalPos);
    // Shows the result of a command: its message, and for a change the tree, the tabs of
    // a new selection, the preview (unless preview is false) and ProjectChanged.
    void Finish(const editing::CCommandResult& result, bool preview = true);
    void FillTree();
    void ShowTabs();
    // Shows the tabs of the session's selection when it is another item than shown.
    void FollowSelection();
    bool Confirm(const editing::CUserMessage& question);
    // The current scene's label and duration into the scene page.
    void LoadScenePage();
    // The pages of the selected object's tab, from the session.
    void LoadObjectPages();
    void LoadMoviePages();
    // A new object's container opens on its main page.
    void ShowMainPage(const editing::CCommandResult& result);
    // A page's request done: its result shown and the pages loaded again.
    void FinishPage(const editing::CCommandResult& result);
    // Compiles the current scene, or the whole movie, into the preview window.
    void ShowPreview(bool wholeMovie);

    editing::CEditorSession& m_session;
    IUserPrompts& m_prompts;
    editing::CMainTabs m_tabs;
    QHash<QString, widgets::CImageButton*> m_buttons;
    CSceneTreeWidget* m_tree = nullptr;
    widgets::CTabControl* m_tabWidget = nullptr;
    CScenePage* m_scenePage = nullptr;
    std::array<CPageContainer*, editing::kTabCount> m_containers{};
    CPropertiesPage* m_audioPage = nullptr;
    editing::CQuickEffects m_quickEffects;
    bool m_previewEnabled;
    std::unique_ptr<preview::CPreviewController> m_preview;
    // Shows publications in the browser; the servers of published folders live as long as
    // the view, so that launched pages keep playing.
    std::unique_ptr<publish::CPresentationLauncher> m_launcher;
    // The selection the tree and tabs show, and its kind.
    editing::CSelection m_shown;
    int m_shownKind = editing::kTreeScene;
};

}  // namespace kino::app
