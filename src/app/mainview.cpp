/*
 * Holds the editor's main surface, made of the scene tree, the command buttons and the tabbed
 * property pages, all working on one editing session. Buttons, tree signals and page requests call
 * the session, and each result passes through Finish. Finish shows any message, refills the tree,
 * moves the tabs when the selection has changed, reloads the scene page and the preview, and emits
 * ProjectChanged and LayoutChanged. m_shown and m_shownKind hold the selection the tabs were last
 * set for, so tabs and object pages reload only when it moves. InitialUpdate selects the first
 * item and loads the pages at start.
 */
#include "app/mainview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include "app/effectpages.h"
#include "app/imagefilters.h"
#include "app/mainpages.h"
#include "app/pagecontainer.h"
#include "app/propertiesaudiopage.h"
#include "app/propertiescanvaspage.h"
#include "app/propertiesmovieaudiopage.h"
#include "app/propertiesoptionspage.h"
#include "app/propertiespage.h"
#include "app/publishwizard.h"
#include "app/qtext.h"
#include "app/scenepage.h"
#include "app/scenetreewidget.h"
#include "app/tabpage.h"
#include "editing/imagepage.h"
#include "editing/textpage.h"
#include "editing/treekind.h"
#include "model/fontstyle.h"
#include "platform/appsettings.h"
#include "platform/programfolders.h"
#include "preview/previewcontroller.h"
#include "publish/presentationlauncher.h"
#include "widgets/imagebutton.h"
#include "widgets/tabcontrol.h"

namespace kino::app {

namespace {

// The object name of a command button, which is also passed to CImageButton, and its tooltip.
struct CommandButton {
    const char* name;
    const char* toolTip;
};

// The left column first, then the three across the top right.
constexpr CommandButton kButtons[] = {
    {"InsertScene", "Insert Scene"},
    {"DeleteScene", "Delete Scene"},
    {"CopyScene", "Copy Scene"},
    {"AddImage", "Add Image to Scene"},
    {"AddText", "Add Text to Scene"},
    {"AddSprite", "Add Graphic to Scene"},
    {"AddAudio", "Add Audio to Scene"},
    {"DeleteObject", "Delete an Object from a Scene"},
    {"PreviewScene", "Preview Scene"},
    {"PreviewMovie", "Preview Movie"},
    {"Publish", "Publish Movie to Internet or Locally"},
};
// The first eight entries of kButtons go in the left column and the rest go across the top. Any
// reordering of kButtons needs the commands array in BuildButtons changed to match.
constexpr int kLeftButtons = 8;

// These arrays are indexed by tab: Movie 0, Scene 1, Image 2, Text 3, Graphic 4, Audio 5. The
// object tabs sit at their tree kind plus one.
constexpr const char* kTabTexts[editing::kTabCount] = {"Movie", "Scene", "Image", "Text", "Graphic", "Audio"};
constexpr const char* kPageNames[editing::kTabCount] = {"MoviePage", "ScenePage",   "ImagePage",
                                                         "TextPage",  "GraphicPage", "AudioPage"};
// The inner tab controls of the tabs that hold several pages.
constexpr const char* kContainerNames[editing::kTabCount] = {"MovieTabs", nullptr, "ImageTabs",
                                                              "TextTabs",  "GraphicTabs", nullptr};

const QColor kBackground(31, 95, 160);

}  // namespace

// Built once, on the first call, from kButtons in the same order; Lay relies on that order to
// split the left column from the top row.
const std::vector<QString>& CMainView::ButtonNames() {
    static const std::vector<QString> names = [] {
        std::vector<QString> list;
        for (const CommandButton& entry : kButtons) list.push_back(QString::fromLatin1(entry.name));
        return list;
    }();
    return names;
}

// preview decides whether ShowPreview ever opens a preview window. The tree is made before
// BuildButtons and BuildTabs, and all three run before Lay places their widgets.
CMainView::CMainView(editing::CEditorSession& session, IUserPrompts& prompts, bool preview, QWidget* parent)
    : QWidget(parent), m_session(session), m_prompts(prompts), m_previewEnabled(preview) {
    setObjectName("MainView");
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    setPalette(colours);
    setAutoFillBackground(true);

    m_tree = new CSceneTreeWidget(this);
    m_tree->setObjectName("SceneTree");
    BuildButtons();
    BuildTabs();
    Lay();

    // Choosing an item runs at once, because selecting does not refill the tree.
    connect(m_tree, &CSceneTreeWidget::ItemChosen, this, &CMainView::ChooseItem);
    // Renaming and dropping refill the tree, which must not happen inside the tree's own
    // editor and drop handling: they run once those have returned.
    connect(m_tree, &CSceneTreeWidget::RenameRequested, this, &CMainView::Rename, Qt::QueuedConnection);
    connect(m_tree, &CSceneTreeWidget::DropRequested, this, &CMainView::Drop, Qt::QueuedConnection);
    connect(m_tree, &CSceneTreeWidget::InsertKeyPressed, this, &CMainView::InsertKey);
    connect(m_tree, &CSceneTreeWidget::DeleteKeyPressed, this, &CMainView::DeleteKey);
    connect(m_tree, &CSceneTreeWidget::CutRequested, this, &CMainView::Cut);
    connect(m_tree, &CSceneTreeWidget::CopyRequested, this, &CMainView::Copy);
    connect(m_tree, &CSceneTreeWidget::PasteRequested, this, &CMainView::Paste);
    connect(m_tree, &CSceneTreeWidget::ContextMenuRequested, this, &CMainView::ShowContextMenu);
    // Expanding or collapsing an item is passed on as LayoutChanged, as every command does.
    connect(m_tree, &CSceneTreeWidget::itemExpanded, this, &CMainView::LayoutChanged);
    connect(m_tree, &CSceneTreeWidget::itemCollapsed, this, &CMainView::LayoutChanged);
}

CMainView::~CMainView() = default;

// Connects each kButtons entry to the command at the same index in commands. The two arrays must
// keep the same length and order, or a button runs the wrong command or the index runs past
// commands. m_buttons keeps each button by name for Lay.
void CMainView::BuildButtons() {
    using Command = void (CMainView::*)();
    const Command commands[] = {&CMainView::InsertScene, &CMainView::DeleteScene, &CMainView::CopyScene,
                                &CMainView::AddImage,    &CMainView::AddText,     &CMainView::AddSprite,
                                &CMainView::AddAudio,    &CMainView::DeleteObject, &CMainView::PreviewScene,
                                &CMainView::PreviewMovie, &CMainView::Publish};
    size_t i = 0;
    for (const CommandButton& entry : kButtons) {
        const QString name = QString::fromLatin1(entry.name);
        auto* button = new widgets::CImageButton(name, this);
        button->setObjectName(name);
        button->setToolTip(QString::fromLatin1(entry.toolTip));
        if (const Command command = commands[i]) connect(button, &QAbstractButton::clicked, this, command);
        m_buttons.insert(name, button);
        ++i;
    }
}

// Makes one CTabPage for each tab, each with a margin-free vertical layout. The Scene tab gets the
// scene page, and the tabs named in kContainerNames get an empty page container. The Audio tab
// gets only the layout, which BuildPages fills later.
void CMainView::BuildTabs() {
    m_tabWidget = new widgets::CTabControl(this);
    m_tabWidget->setObjectName("MainTabs");
    for (int i = 0; i < editing::kTabCount; ++i) {
        auto* page = new CTabPage(QString::fromLatin1(kPageNames[i]), *this);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        if (i == editing::CMainTabs::kScene) {
            m_scenePage = new CScenePage(page->Requests(), m_prompts, page);
            layout->addWidget(m_scenePage);
        } else if (kContainerNames[i]) {
            m_containers[static_cast<size_t>(i)] = new CPageContainer(QString::fromLatin1(kContainerNames[i]), page);
            layout->addWidget(m_containers[static_cast<size_t>(i)]);
        }
        // Tabs are added in index order, so their positions match kTabTexts and the tab constants.
        m_tabWidget->AddTab(page, QString::fromLatin1(kTabTexts[i]));
    }
    connect(m_tabWidget, &widgets::CTabControl::CurrentChanged, this, &CMainView::ClickTab);
    // Must come after the loop, because BuildPages uses the containers and the Audio tab's layout
    // made above.
    BuildPages();
}

void CMainView::BuildPages() {
    // Each object container: its main page, then "Position", "Scale", "Rotation",
    // "Color", "Links", "Special Effects".
    for (const int tab : {editing::kTreeImage + 1, editing::kTreeText + 1, editing::kTreeGraphic + 1}) {
        CPageContainer& container = *m_containers[static_cast<size_t>(tab)];
        AddMainPage(container, tab - 1, *this, m_prompts);
        AddEffectPages(container, *this, m_prompts);
        (void)container;
    }
    // The movie: "Canvas", "Background Audio", "Options"; "Canvas" shows.
    CPageContainer& movie = *m_containers[editing::CMainTabs::kMovie];
    movie.AddPage(new CPropertiesCanvasPage(*this, m_prompts), QStringLiteral("Canvas"));
    movie.AddPage(new CPropertiesMovieAudioPage(*this, m_prompts), QStringLiteral("Background Audio"));
    movie.AddPage(new CPropertiesOptionsPage(*this, m_prompts), QStringLiteral("Options"));
    movie.SelectPage(0);
    // The "Audio" tab: the audio object page in m_audioPage.
    QWidget* audioTab = m_tabWidget->Page(editing::kTreeAudio + 1);
    m_audioPage = new CPropertiesAudioPage(*this, m_prompts, audioTab);
    audioTab->layout()->addWidget(m_audioPage);
}

void CMainView::Lay() {
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    // Buttons are fetched by name in ButtonNames order. The stretch below pushes the left column
    // to the top.
    for (int i = 0; i < kLeftButtons; ++i) column->addWidget(m_buttons.value(ButtonNames()[static_cast<size_t>(i)]));
    column->addStretch(1);

    auto* top = new QHBoxLayout;
    // The stretch first pushes the top-row buttons to the right, above the tabs.
    top->addStretch(1);
    for (size_t i = kLeftButtons; i < ButtonNames().size(); ++i) top->addWidget(m_buttons.value(ButtonNames()[i]));

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(m_tabWidget, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(column);
    // The tree and the right-hand side share the spare width in the ratio 2 to 5.
    layout->addWidget(m_tree, 2);
    layout->addLayout(right, 5);
    m_tree->setMinimumWidth(200);
    // As wide as the pages want at least; as high as the tallest page needs, so that no
    // inner row of tabs is squeezed away.
    m_tabWidget->setMinimumWidth(440);
}

// --- Showing the session -------------------------------------------------------------

void CMainView::InitialUpdate() {
    // Selects the first item and resets the tab states. It sets each tab's enabled state and then
    // shows the Movie tab. m_shown and m_shownKind are recorded directly, so the first
    // FollowSelection compares against this selection. Only the scene and movie pages are loaded
    // here.
    m_session.Select(0);
    m_tabs.Reset();
    FillTree();
    for (int i = 0; i < editing::kTabCount; ++i) m_tabWidget->EnableTab(i, m_tabs.IsEnabled(i));
    m_tabWidget->SelectTab(editing::CMainTabs::kMovie);
    m_shown = m_session.Selection();
    m_shownKind = m_session.SelectedKind();
    LoadScenePage();
    LoadMoviePages();
    // At start-up the preview opens once the main window shows, beside it.
    if (window()->isVisible()) ShowPreview(false);
    emit LayoutChanged();
}

// Unlike Finish, this always reloads the object and movie pages and the scene preview, and it
// never emits ProjectChanged.
void CMainView::Refresh() {
    FillTree();
    FollowSelection();
    LoadScenePage();
    LoadObjectPages();
    LoadMoviePages();
    ShowPreview(false);
    emit LayoutChanged();
}

void CMainView::LoadScenePage() {
    // If GetScene returns null for the current index, the page is left as it was.
    if (const model::CVFBFrame* scene = m_session.Project().GetScene(m_session.CurrentScene()))
        m_scenePage->Load(*scene);
}

void CMainView::LoadObjectPages() {
    const int kind = m_session.SelectedKind();
    // Audio has a page of its own rather than a container. Kinds other than audio, image, text and
    // graphic load nothing.
    if (kind == editing::kTreeAudio) {
        if (m_audioPage) m_audioPage->Load(m_session);
    } else if (kind >= editing::kTreeImage && kind <= editing::kTreeGraphic) {
        // The object tabs follow the tree kinds: "Image" is the third tab.
        m_containers[static_cast<size_t>(kind + 1)]->Load(m_session);
    }
}

// After a command that changed the project, this turns the selected object's container back to its
// first page, the main one. An unchanged result leaves the page the user was on.
void CMainView::ShowMainPage(const editing::CCommandResult& result) {
    const int kind = m_session.SelectedKind();
    if (result.changed && kind >= editing::kTreeImage && kind <= editing::kTreeGraphic)
        m_containers[static_cast<size_t>(kind + 1)]->SelectPage(0);
}

void CMainView::LoadMoviePages() { m_containers[editing::CMainTabs::kMovie]->Load(m_session); }

// The tree is rebuilt from the session each time, with the session's selection marked.
void CMainView::FillTree() { m_tree->Fill(m_session.RebuildTree(), m_session.Selection()); }

void CMainView::FollowSelection() {
    // Tabs reset only when the selection or its kind differs from what was last shown, so the
    // user's current tab survives commands that keep the selection.
    if (m_session.Selection() != m_shown || m_session.SelectedKind() != m_shownKind) ShowTabs();
}

void CMainView::ShowTabs() {
    // Records the shown selection first. m_tabs then decides the enabled tabs and the current tab
    // for that kind, and the object pages of that kind are loaded.
    m_shown = m_session.Selection();
    m_shownKind = m_session.SelectedKind();
    m_tabs.ShowItem(m_shownKind);
    for (int i = 0; i < editing::kTabCount; ++i) m_tabWidget->EnableTab(i, m_tabs.IsEnabled(i));
    m_tabWidget->SelectTab(m_tabs.Current());
    LoadObjectPages();
}

// A message is shown whether or not the command changed anything. An unchanged result only refills
// the tree and reports the layout. A changed one also follows the selection, reloads the scene
// page and emits ProjectChanged. It refreshes the preview too, except when preview is false, as
// AddAudio passes.
void CMainView::Finish(const editing::CCommandResult& result, bool preview) {
    if (result.message) m_prompts.Tell(*result.message);
    if (!result.changed) {
        // A refused rename leaves the item's old text; the tree shows the project again.
        FillTree();
        emit LayoutChanged();
        return;
    }
    FillTree();
    FollowSelection();
    LoadScenePage();
    if (preview) ShowPreview(false);
    emit ProjectChanged();
    emit LayoutChanged();
}

bool CMainView::Confirm(const editing::CUserMessage& question) { return m_prompts.Ask(question); }

// Does nothing when the view was made without preview. The controller is made on first use with
// the main window as its parent, and its closing is reported as a layout change. wholeMovie
// chooses between the whole project and the current scene.
void CMainView::ShowPreview(bool wholeMovie) {
    if (!m_previewEnabled) return;
    if (!m_preview) {
        m_preview = std::make_unique<preview::CPreviewController>(window());
        connect(m_preview.get(), &preview::CPreviewController::Closed, this, &CMainView::LayoutChanged);
    }
    if (wholeMovie) {
        m_preview->PreviewMovie(m_session.Project());
    } else {
        m_preview->PreviewScene(m_session.Project(), m_session.CurrentScene());
    }
    emit LayoutChanged();
}

// Null until the first preview has been made.
QWidget* CMainView::PreviewWindow() const { return m_preview ? m_preview->Window() : nullptr; }

void CMainView::ClosePreview() {
    if (m_preview) m_preview->Close();
}

// --- Commands ------------------------------------------------------------------------

void CMainView::InsertScene() { Finish(m_session.InsertScene()); }

void CMainView::DeleteScene() {
    Finish(m_session.DeleteScene([this](const editing::CUserMessage& q) { return Confirm(q); }));
}

// The prompt's callback applies each attempt. A refused copy shows the session's message and
// returns false, and only an accepted result is kept in applied. If no attempt is accepted, Finish
// gets the default-built result.
void CMainView::CopyScene() {
    editing::CCopySceneDialog values = m_session.MakeCopySceneDialog();
    editing::CCommandResult applied;
    m_prompts.CopyScene(values, [&](const editing::CCopySceneDialog& dialog) {
        editing::CCommandResult result = m_session.CopyScene(dialog);
        if (result.message) {
            m_prompts.Tell(*result.message);
            return false;
        }
        applied = result;
        return true;
    });
    Finish(applied);
}

void CMainView::AddImage() {
    // The file dialog starts at the path saved under LastImagePath. A cancelled dialog ends the
    // command with nothing changed.
    const QString start = FromPath(platform::CAppSettings().ReadText("LastImagePath"));
    const std::optional<QString> path = m_prompts.OpenFileName("Add Image", start, ImageFileFilters());
    if (!path) return;
    const editing::CCommandResult result = m_session.AddImage(ToPath(*path));
    Finish(result);
    // Runs after Finish has moved the tabs to the new selection, then turns that container to its
    // main page.
    ShowMainPage(result);
}

void CMainView::AddText() {
    const editing::CCommandResult result = m_session.AddText();
    Finish(result);
    ShowMainPage(result);
}

void CMainView::AddSprite() {
    QString start = FromPath(platform::CAppSettings().ReadText("LastGraphicPath"));
    // With no remembered graphic path, the chooser starts in the program's sprite folder.
    if (start.isEmpty()) start = FromPath(platform::SpriteFolder());
    const std::optional<CGraphicChoice> choice = m_prompts.ChooseGraphic(start);
    if (!choice) return;
    const editing::CCommandResult result = m_session.AddSprite(ToPath(choice->file));
    Finish(result);
    ShowMainPage(result);
}

// A sound is chosen on the audio page later; until then there is nothing to preview.
void CMainView::AddAudio() { Finish(m_session.AddAudio(), false); }

void CMainView::DeleteObject() {
    const editing::CCommandResult result =
        m_session.DeleteObject([this](const editing::CUserMessage& q) { return Confirm(q); });
    Finish(result);
    // Finish skips the preview for an unchanged result, so it is shown here when nothing was
    // deleted.
    if (!result.changed) ShowPreview(false);
}

void CMainView::PreviewScene() { ShowPreview(false); }

void CMainView::PreviewMovie() { ShowPreview(true); }

void CMainView::Publish() {
    // The launcher is made on the first publish and kept for later ones; the wizard runs modally.
    if (!m_launcher) m_launcher = std::make_unique<publish::CPresentationLauncher>();
    // The publication record is no step of the history: the document only becomes modified.
    CPublishWizard wizard({m_session, m_prompts, *m_launcher, [this] { emit ProjectChanged(); }}, window());
    wizard.exec();
}

void CMainView::Cut() { Finish(m_session.Cut()); }

// Copying changes nothing in the project, so nothing is refreshed.
void CMainView::Copy() { m_session.Copy(); }

void CMainView::Paste() { Finish(m_session.Paste()); }

void CMainView::InsertKey() { Finish(m_session.InsertKey()); }

void CMainView::DeleteKey() {
    // The Delete key removes the selected scene or object, going through the same confirmation as
    // the buttons.
    if (m_session.Selection().IsScene()) DeleteScene();
    else DeleteObject();
}

// A refused selection changes nothing. The tabs always follow the chosen item, but the scene page
// and the preview reload only when the scene itself changes. Picking another object in the same
// scene therefore keeps the preview. Selecting is not a project change, so Finish is not called.
void CMainView::ChooseItem(int scene, int object) {
    const int previous = m_session.CurrentScene();
    if (!m_session.Select(scene, object)) return;
    ShowTabs();
    if (scene != previous) {
        LoadScenePage();
        ShowPreview(false);
    }
    emit LayoutChanged();
}

void CMainView::Rename(int scene, int object, const QString& text) {
    const std::string value = ToProjectText(text);
    // A negative object index renames the scene itself, and any other index renames a text object.
    // For example, (2, -1, "Intro") renames scene 2.
    Finish(object < 0 ? m_session.RenameScene(scene, value) : m_session.RenameText(scene, object, value));
}

void CMainView::Drop(int fromScene, int fromObject, int toScene, int toObject) {
    editing::CCommandResult result;
    // An object dropped on an object moves to that object's place, and one dropped on a scene row
    // (toObject negative) moves into that scene. A scene dropped within its own scene leaves
    // result default-built.
    if (fromObject >= 0) {
        result = toObject >= 0 ? m_session.MoveObject(fromScene, fromObject, toScene, toObject)
                               : m_session.MoveObjectToScene(fromScene, fromObject, toScene);
    } else if (toScene != fromScene) {
        // A scene goes before the target scene, also when dropped on one of its objects.
        result = m_session.MoveScene(fromScene, toScene);
    }
    Finish(result);
}

void CMainView::ClickTab(int index) { m_tabs.Click(index); }

void CMainView::ShowContextMenu(const QPoint& globalPos) {
    // The session decides which entries appear. Paste can appear greyed out when it is offered but
    // not enabled. The menu runs modally at the given screen position.
    const editing::CTreeMenu offered = m_session.ContextMenu();
    QMenu menu(this);
    menu.setObjectName("ScenesTreeMenu");
    if (offered.cut) menu.addAction("Cu&t", this, &CMainView::Cut);
    if (offered.copy) menu.addAction("&Copy", this, &CMainView::Copy);
    if (offered.paste) menu.addAction("&Paste", this, &CMainView::Paste)->setEnabled(offered.pasteEnabled);
    if (offered.remove) menu.addAction("&Delete", this, &CMainView::DeleteKey);
    menu.addSeparator();
    if (offered.insertScene) menu.addAction("&Insert Scene", this, &CMainView::InsertScene);
    if (offered.copyScene) menu.addAction("Copy &Scene", this, &CMainView::CopyScene);
    menu.exec(globalPos);
}

// --- Requests of the pages -----------------------------------------------------------

void CMainView::ApplyScene(const QString& label, double duration) {
    Finish(m_session.ApplyScenePage(ToProjectText(label), duration));
    // A refused label goes back to the scene's own, also when nothing else changed.
    LoadScenePage();
}

void CMainView::SetAllDurations(double duration) { Finish(m_session.SetAllDurations(duration)); }

// The length goes into the scene page's field and the page is applied, with what else
// was typed there.
void CMainView::SetSceneDuration(const QString& durationText) {
    m_scenePage->PutDuration(durationText);
    m_scenePage->Apply();
}

void CMainView::FinishPage(const editing::CCommandResult& result) {
    Finish(result);
    // A refused or unchanged apply still shows the project's values again.
    LoadObjectPages();
}

void CMainView::ApplyObjectPage(const editing::CObjectPage& page) { FinishPage(m_session.ApplyObjectPage(page)); }

void CMainView::ApplyImagePage(const editing::CImagePage& page) { FinishPage(m_session.ApplyImagePage(page)); }

void CMainView::ApplyTextPage(const editing::CTextPage& page) { FinishPage(m_session.ApplyTextPage(page)); }

// The movie pages reload after every apply, so a refused value shows the project's value again.
void CMainView::ApplyCanvasPage(const editing::CCanvasPage::CValues& values) {
    Finish(m_session.ApplyCanvasPage(values));
    LoadMoviePages();
}

void CMainView::ApplyOptionsPage(const editing::COptionsPage::CValues& values) {
    Finish(m_session.ApplyOptionsPage(values));
    LoadMoviePages();
}

void CMainView::ApplyBackgroundAudioPage(bool loop, const QString& workingFile) {
    Finish(m_session.ApplyBackgroundAudioPage(loop, ToPath(workingFile)));
    LoadMoviePages();
}

void CMainView::ApplyAudioPage(const QString& workingFile, const QString& name) {
    FinishPage(m_session.ApplyAudioPage(ToPath(workingFile), ToPath(name)));
}

std::vector<QString> CMainView::QuickEffectNames() const {
    std::vector<QString> names;
    // Names are converted from project text to display text, in the order the quick effects give
    // them.
    for (const std::string& name : m_quickEffects.Names()) names.push_back(FromProjectText(name));
    return names;
}

void CMainView::QuickEffectApply(const QString& name, bool additive) {
    // additive is passed through to the session unchanged. The object pages reload even when the
    // apply is refused.
    FinishPage(m_session.ApplyQuickEffect(m_quickEffects, ToProjectText(name), additive));
}

// Saving and deleting change the quick effects file, not the project: the lists of the
// pages are filled again.
void CMainView::QuickEffectSave(const QString& name) {
    if (m_session.SaveQuickEffect(m_quickEffects, ToProjectText(name),
                                  [this](const editing::CUserMessage& q) { return Confirm(q); }))
        LoadObjectPages();
}

// The page has asked already.
void CMainView::QuickEffectDelete(const QString& name) {
    // The callback answers yes to any question Delete asks.
    if (m_quickEffects.Delete(ToProjectText(name), [](const editing::CUserMessage&) { return true; }))
        LoadObjectPages();
}

// A style that is already saved shows its message and no name is asked for. Otherwise the name
// prompt's callback tries each name: a refused one shows its message and returns false, and an
// accepted result is kept. FinishPage then runs even when nothing was added, which reloads the
// object pages.
void CMainView::SaveFontStyle(const model::CFontStyle& style) {
    if (const std::optional<editing::CUserMessage> saved = m_session.FontStyleAlreadySaved(style)) {
        m_prompts.Tell(*saved);
        return;
    }
    editing::CCommandResult added;
    m_prompts.FontStyleName([&](const QString& name) {
        editing::CCommandResult result = m_session.AddFontStyle(style, ToProjectText(name));
        if (result.message) {
            m_prompts.Tell(*result.message);
            return false;
        }
        added = result;
        return true;
    });
    FinishPage(added);
}

// The session asks through Confirm before deleting. The object pages reload whether or not the
// style was removed.
void CMainView::DeleteFontStyle(const QString& name) {
    FinishPage(m_session.DeleteFontStyle(ToProjectText(name), [this](const editing::CUserMessage& q) { return Confirm(q); }));
}

}  // namespace kino::app
