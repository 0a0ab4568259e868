/*
 * Builds the main window around the main view and routes the file, edit, view and help commands to
 * the editor session, which this window owns and hands to the view. Every command that would
 * replace the project passes SaveModified first. The result is then shown through ProjectShown or
 * ProjectSaved, which refresh the title, the Edit menu's undo and redo labels and the autosave.
 * Edits made in the view arrive through the view's ProjectChanged signal and take the same path.
 * The recent-file list is written to the settings after every change and mirrored into a fixed set
 * of File menu entries that are hidden when unused.
 */
#include "app/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "app/aboutboxes.h"
#include "app/autosave.h"
#include "app/demoprompt.h"
#include "app/helptopics.h"
#include "app/helpwindow.h"
#include "app/mainview.h"
#include "app/preferencessheet.h"
#include "app/tutorial.h"
#include "app/website.h"
#include "app/qtext.h"
#include "app/widgetmap.h"
#include "platform/appsettings.h"
#include "widgets/tabcontrol.h"

namespace kino::app {

namespace {

// Save As offers only this filter, so saves are always steered to ".krm"; the open dialog also
// accepts the older format and any file.
const QString kProjectFilter = "Kinorama Files (*.krm)";
const QStringList kOpenFilters = {kProjectFilter, "Kinorama 2 Files (*.VFB *.vfb)", "All Files (*)"};

// The project files a drop may open: ".krm", and ".VFB" of the older program.
bool IsProjectFile(const QString& path) {
    // suffix() is the text after the last dot, so "a.b.KRM" gives "KRM", which matches
    // case-insensitively; a name without a dot gives an empty suffix and no match.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare("krm", Qt::CaseInsensitive) == 0 || suffix.compare("vfb", Qt::CaseInsensitive) == 0;
}

// Returns the first local URL that names a project file and skips the rest, so a drag of
// "notes.txt" and "film.krm" together yields film.krm. An empty string means the drop is not a
// project.
QString DroppedProject(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && IsProjectFile(url.toLocalFile())) return url.toLocalFile();
    return {};
}

// An action with "status text\ntool tip", as the commands describe themselves.
void Describe(QAction* action, const QString& status, const QString& tip) {
    // The tip is also the icon text, so BuildToolBar's copies of these actions take it as their
    // label.
    action->setStatusTip(status);
    action->setToolTip(tip);
    action->setIconText(tip);
}

}  // namespace

// The session's message callback converts its text from project text and shows it with the program
// caption; m_prompts is declared before m_session, so it is bound before the session is built.
CMainWindow::CMainWindow(IUserPrompts& prompts, Options options, QWidget* parent)
    : QMainWindow(parent),
      m_prompts(prompts),
      m_options(options),
      m_session([this](const std::string& message) {
          m_prompts.Tell({editing::kProgramCaption, ToProjectText(QString::fromStdString(message))});
      }) {
    setObjectName("MainWindow");
    setAcceptDrops(true);
    // Loaded before BuildMenus so that FillRecentFiles shows the stored entries at once.
    m_recent.Load(platform::CAppSettings());

    // The view is built before the menus and toolbar because the toolbar's Preview Movie connects
    // straight to it.
    m_view = new CMainView(m_session, m_prompts, m_options.preview, this);
    setCentralWidget(m_view);
    connect(m_view, &CMainView::ProjectChanged, this, &CMainWindow::ProjectChanged);

    BuildMenus();
    BuildToolBar();
    auto* ready = new QLabel("Ready", this);
    ready->setObjectName("MessagePane");
    statusBar()->addWidget(ready, 1);
    resize(980, 660);

    // Without the shell option m_autosave stays null, and every use below checks for that.
    if (m_options.shell) m_autosave = new CAutosave(m_session, this);
    const QByteArray mapPath = qgetenv("KINORAMA_WIDGET_MAP");
    // A widget map over the window and view is made only when the environment variable is set and
    // not empty.
    if (!mapPath.isEmpty()) m_widgetMap = new CWidgetMap(*this, *m_view, QFile::decodeName(mapPath));
}

CMainWindow::~CMainWindow() = default;

void CMainWindow::BuildMenus() {
    menuBar()->setObjectName("MenuBar");
    m_fileMenu = menuBar()->addMenu("&File");
    QAction* action = m_fileMenu->addAction("&New", QKeySequence::New, this, &CMainWindow::NewProject);
    // Object names let BuildToolBar and the tutorial-facing lookups find these actions with
    // findChild.
    action->setObjectName("New");
    Describe(action, "Create a new document", "New");
    action = m_fileMenu->addAction("&Open...", QKeySequence::Open, this, &CMainWindow::OpenProject);
    action->setObjectName("Open");
    Describe(action, "Open an existing document", "Open");
    action = m_fileMenu->addAction("&Save", QKeySequence::Save, this, &CMainWindow::Save);
    action->setObjectName("Save");
    Describe(action, "Save the active document", "Save");
    action = m_fileMenu->addAction("Save &As...", this, &CMainWindow::SaveAs);
    Describe(action, "Save the active document with a new name", "Save As");
    // Kept so that FillRecentFiles can hide it when the list is empty.
    m_recentSeparator = m_fileMenu->addSeparator();
    // All kSize entries are created up front and hidden. Each one opens the path held in its data
    // at the moment it is triggered, so refilling the list changes what it opens without
    // reconnecting.
    for (size_t i = 0; i < editing::CRecentFileList::kSize; ++i) {
        QAction* entry = m_fileMenu->addAction(QString());
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, entry] { OpenProjectFile(entry->data().toString()); });
        m_recentActions.append(entry);
    }
    m_fileMenu->addSeparator();
    // Exit closes the window, so it passes through closeEvent and its save prompt.
    m_exit = m_fileMenu->addAction("E&xit", this, &QWidget::close);
    Describe(m_exit, "Quit the application; prompts to save documents", "Exit");
    FillRecentFiles();

    QMenu* edit = menuBar()->addMenu("&Edit");
    m_undo = edit->addAction("&Undo", this, &CMainWindow::Undo);
    m_undo->setShortcut(QKeySequence::Undo);
    m_undo->setObjectName("Undo");
    m_redo = edit->addAction("&Redo", this, &CMainWindow::Redo);
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    m_redo->setObjectName("Redo");
    edit->addSeparator();
    action = edit->addAction("&Preferences", this, [this] { ShowPreferences(this); });
    action->setObjectName("Preferences");
    // Called only here, after m_undo and m_redo exist, because it dereferences both.
    UpdateEditMenu();

    QMenu* view = menuBar()->addMenu("&View");
    action = view->addAction("&Toolbar");
    action->setObjectName("ShowToolbar");
    action->setCheckable(true);
    action->setChecked(true);
    Describe(action, "Show or hide the toolbar", "Toggle ToolBar");
    // m_toolBar is created after BuildMenus; the lambda only runs on a toggle, by which time it is
    // set.
    connect(action, &QAction::toggled, this, [this](bool on) { m_toolBar->setVisible(on); });
    action = view->addAction("&Status Bar");
    action->setObjectName("ShowStatusBar");
    action->setCheckable(true);
    action->setChecked(true);
    Describe(action, "Show or hide the status bar", "Toggle StatusBar");
    connect(action, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("&Help Contents", this, [this] { ShowHelp(this, QString()); })->setObjectName("HelpContents");
    help->addAction("Tutorial", this, [] { StartTutorial(); })->setObjectName("Tutorial");
    help->addAction("&Visit Vantri Online", this, [] { VisitWebSite(); })->setObjectName("VisitOnline");
    help->addSeparator();
    help->addAction("&About Kinorama", this, [this] { ShowAboutKinorama(this); })->setObjectName("AboutKinorama");
    help->addAction("About Lame", this, [this] { ShowAboutLame(this); })->setObjectName("AboutLame");
    // F1: the help page of the main tab that shows.
    auto* tabHelp = new QAction(this);
    tabHelp->setShortcut(QKeySequence::HelpContents);
    connect(tabHelp, &QAction::triggered, this, &CMainWindow::ShowHelpForTab);
    addAction(tabHelp);
}

void CMainWindow::BuildToolBar() {
    m_toolBar = addToolBar("Toolbar");
    m_toolBar->setObjectName("ToolBar");
    m_toolBar->setMovable(false);
    // Each tool copies the menu action's label and tips and forwards its trigger, so tool and menu
    // run the same slot. The names looked up below are set in BuildMenus, which must run first.
    const auto add = [this](QStyle::StandardPixmap icon, QAction* command) {
        QAction* tool = m_toolBar->addAction(style()->standardIcon(icon), command->iconText());
        tool->setStatusTip(command->statusTip());
        tool->setToolTip(command->toolTip());
        connect(tool, &QAction::triggered, command, &QAction::trigger);
        return tool;
    };
    add(QStyle::SP_FileIcon, findChild<QAction*>("New"));
    add(QStyle::SP_DialogOpenButton, findChild<QAction*>("Open"));
    add(QStyle::SP_DialogSaveButton, findChild<QAction*>("Save"));
    m_toolBar->addSeparator();
    // Preview Movie has no menu counterpart and calls the view directly.
    QAction* preview = m_toolBar->addAction(style()->standardIcon(QStyle::SP_MediaPlay), "Preview Movie");
    Describe(preview, "Preview the entire Movie", "Preview Movie");
    connect(preview, &QAction::triggered, m_view, &CMainView::PreviewMovie);
    QAction* visit = findChild<QAction*>("VisitOnline");
    // Described on the menu action before add() so that the toolbar copy takes over these tips.
    Describe(visit, "Visit Vantri Online", "Visit Vantri Online");
    add(QStyle::SP_DriveNetIcon, visit);
    m_toolBar->addSeparator();
    QAction* contents = findChild<QAction*>("HelpContents");
    Describe(contents, "Open Help Contents", "Help");
    add(QStyle::SP_DialogHelpButton, contents);
}

// --- Project life --------------------------------------------------------------------

bool CMainWindow::Start(const QStringList& arguments) {
    // An empty first argument counts as none. On a failed open this returns before ProjectShown,
    // so nothing is shown.
    if (!arguments.isEmpty() && !arguments.constFirst().isEmpty()) {
        if (!m_session.OpenProject(ToPath(arguments.constFirst()))) return false;
        Remember(FromPath(m_session.Document().GetPathName()));
    }
    // Runs for both the opened project and the session's initial new one.
    ProjectShown();
    return true;
}

void CMainWindow::AfterShow() {
    m_view->PreviewScene();
    if (!m_options.shell) return;
    // If a recovery copy is restored, it replaces the project that was just previewed, so the view
    // starts over.
    if (CAutosave::OfferRecovery(this, m_session)) {
        // The restored copy is the project now, with its changes not yet saved.
        m_view->InitialUpdate();
        // ProjectChanged rather than ProjectSaved, so the title shows the modified mark and the
        // autosave treats the changes as unsaved.
        ProjectChanged();
    }
    // The editor that the demonstration started shows the tutorial already; asking there
    // would only start yet another one.
    if (!IsTutorialProject(m_session.Document().GetPathName())) OfferDemonstration(this);
}

// The help topic follows the index of the main tab that is currently showing.
void CMainWindow::ShowHelpForTab() { ShowHelp(this, HelpTopicForMainTab(m_view->Tabs()->CurrentIndex())); }

QString CMainWindow::DocumentName() {
    const std::string& path = m_session.Document().GetPathName();
    // Used both in the window title and in the save prompt.
    return path.empty() ? QString("Untitled") : QFileInfo(FromPath(path)).fileName();
}

bool CMainWindow::SaveModified() {
    // An unmodified project may be replaced without asking.
    if (!m_session.IsModified()) return true;
    switch (m_prompts.AskSave(DocumentName())) {
    // Yes returns Save's own result, so a cancelled Save As or a failed save keeps the project;
    // Cancel falls through to false.
    case IUserPrompts::SaveAnswer::Yes: return Save();
    case IUserPrompts::SaveAnswer::No: return true;
    case IUserPrompts::SaveAnswer::Cancel: break;
    }
    return false;
}

bool CMainWindow::NewProject() {
    if (!SaveModified()) return false;
    m_session.NewProject();
    ProjectShown();
    return true;
}

bool CMainWindow::OpenProject() {
    const std::string& current = m_session.Document().GetPathName();
    // The dialog opens in the current project's folder; a never-saved project gives an empty
    // start.
    const QString start = current.empty() ? QString() : QFileInfo(FromPath(current)).absolutePath();
    const std::optional<QString> path = m_prompts.OpenFileName("Open", start, kOpenFilters);
    if (!path) return false;
    return OpenProjectFile(*path);
}

bool CMainWindow::OpenProjectFile(const QString& path) {
    // Shared by the Open dialog, the recent-file entries and dropped files.
    if (!SaveModified()) return false;
    // A project that cannot be opened was reported by the document and leaves the
    // previous one in place, unchanged.
    if (!m_session.OpenProject(ToPath(path))) {
        // The path that failed is dropped from the recent list, made absolute to match the form in
        // which Remember stores it.
        m_recent.Remove(ToPath(QFileInfo(path).absoluteFilePath()));
        m_recent.Store(platform::CAppSettings());
        FillRecentFiles();
        return false;
    }
    Remember(FromPath(m_session.Document().GetPathName()));
    ProjectShown();
    return true;
}

bool CMainWindow::Save() {
    // A never-saved project has no path, so it goes to Save As.
    if (m_session.Document().GetPathName().empty()) return SaveAs();
    if (!m_session.SaveProject()) return false;
    ProjectSaved();
    return true;
}

bool CMainWindow::SaveAs() {
    const std::string& current = m_session.Document().GetPathName();
    // Suggests "Untitled.krm" for a new project, otherwise the current full path.
    const QString start = current.empty() ? QString("Untitled.krm") : FromPath(current);
    const std::optional<QString> path = m_prompts.SaveFileName("Save As", start, kProjectFilter);
    if (!path) return false;
    if (!m_session.SaveProjectAs(ToPath(*path))) return false;
    Remember(FromPath(m_session.Document().GetPathName()));
    ProjectSaved();
    return true;
}

void CMainWindow::Undo() {
    // Nothing is refreshed when there was nothing to undo.
    if (!m_session.Undo()) return;
    m_view->Refresh();
    ProjectChanged();
}

void CMainWindow::Redo() {
    if (!m_session.Redo()) return;
    m_view->Refresh();
    ProjectChanged();
}

void CMainWindow::ProjectShown() {
    m_view->InitialUpdate();
    // A new or freshly opened project matches its file, so it is treated as saved.
    ProjectSaved();
}

void CMainWindow::ProjectChanged() {
    UpdateTitle();
    UpdateEditMenu();
    if (m_autosave != nullptr) m_autosave->ProjectChanged();
}

void CMainWindow::ProjectSaved() {
    UpdateTitle();
    UpdateEditMenu();
    if (m_autosave != nullptr) m_autosave->ProjectSaved();
}

void CMainWindow::UpdateTitle() {
    // "[*]" shows as '*' only while windowModified is set, so "Untitled[*]" reads "Untitled*" for
    // a changed new project.
    setWindowTitle(DocumentName() + "[*] - Kinorama");
    setWindowModified(m_session.IsModified());
}

void CMainWindow::UpdateEditMenu() {
    // Prefixes '&' for the mnemonic: a session text "X" gives "&X", and an empty text gives the
    // plain "&Undo" or "&Redo".
    const auto label = [](const std::string& text, const char* none) {
        return "&" + (text.empty() ? QString(none) : FromProjectText(text));
    };
    m_undo->setText(label(m_session.UndoText(), "Undo"));
    m_undo->setEnabled(m_session.CanUndo());
    m_redo->setText(label(m_session.RedoText(), "Redo"));
    m_redo->setEnabled(m_session.CanRedo());
}

void CMainWindow::Remember(const QString& path) {
    // Stored as an absolute path, the same form that the failure branch of OpenProjectFile
    // removes.
    m_recent.Add(ToPath(QFileInfo(path).absoluteFilePath()));
    m_recent.Store(platform::CAppSettings());
    FillRecentFiles();
}

void CMainWindow::FillRecentFiles() {
    const std::vector<std::string>& files = m_recent.Files();
    // Walks all kSize entries; those past the end of the list are hidden.
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction* entry = m_recentActions[i];
        const bool used = static_cast<size_t>(i) < files.size();
        entry->setVisible(used);
        if (!used) continue;
        const QString path = FromPath(files[static_cast<size_t>(i)]);
        // The first entry reads "&1 film.krm": the number is the mnemonic, and the full path goes
        // to the status tip and the data.
        entry->setText(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setStatusTip(path);
        entry->setData(path);
    }
    m_recentSeparator->setVisible(!files.empty());
}

// --- Window events -------------------------------------------------------------------

void CMainWindow::closeEvent(QCloseEvent* event) {
    // Cancel or a failed save keeps the window open.
    if (!SaveModified()) {
        event->ignore();
        return;
    }
    // Runs only after the save prompt allowed closing.
    if (m_autosave != nullptr) m_autosave->CleanExit();
    m_view->ClosePreview();
    event->accept();
    // Emitted only once the close is accepted.
    emit Closed();
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry a project file are accepted.
    if (!DroppedProject(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedProject(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // The save prompt and any message box must not run inside the drop itself.
    QMetaObject::invokeMethod(this, [this, path] { OpenProjectFile(path); }, Qt::QueuedConnection);
}

}  // namespace kino::app
