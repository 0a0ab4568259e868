#pragma once

#include <memory>

#include <QList>
#include <QMainWindow>

#include "app/userprompts.h"
#include "editing/editorsession.h"
#include "editing/recentfilelist.h"

class QAction;
class QMenu;
class QToolBar;

namespace kino::app {

class CAutosave;
class CMainView;
class CWidgetMap;

// KRM3's main window: one project at a time, its menus, toolbar and status bar around
// the main view. The window title follows the document ("Untitled - Kinorama" for a new
// project, with a '*' while it has unsaved changes); a modified project is offered for
// saving before it is replaced or the program ends.
class CMainWindow : public QMainWindow {
    Q_OBJECT

public:
    struct Options {
        // Compile scenes into the preview window.
        bool preview = true;
        // Offer the demonstration at start, and keep and offer back recovery copies.
        bool shell = true;
    };

    explicit CMainWindow(IUserPrompts& prompts, Options options, QWidget* parent = nullptr);
    explicit CMainWindow(IUserPrompts& prompts) : CMainWindow(prompts, Options{}) {}
    ~CMainWindow() override;

    // Start-up: the project file named by the first argument, else a new project. False
    // when the named project cannot be opened (the message was shown), and the program ends.
    bool Start(const QStringList& arguments);
    // Once the window shows: the first scene's preview and the demonstration prompt.
    void AfterShow();

    // The "&File" commands; each asks to save a modified project first. False when
    // cancelled or failed, leaving the previous project as it was.
    bool NewProject();
    bool OpenProject();
    bool OpenProjectFile(const QString& path);
    bool Save();
    bool SaveAs();
    void Undo();
    void Redo();

    editing::CEditorSession& Session() { return m_session; }
    CMainView* View() const { return m_view; }
    QAction* UndoAction() const { return m_undo; }
    QAction* RedoAction() const { return m_redo; }
    // The document's name in the title: "Untitled" or the file name.
    QString DocumentName();

signals:
    // The window closed, the project saved or given up: the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    // The save prompt: true when the project may be replaced.
    bool SaveModified();
    // A new or opened project is shown.
    void ProjectShown();
    // After a command, undo or redo: title, Edit menu, autosave.
    void ProjectChanged();
    // The project's file holds the project (saved, opened or new).
    void ProjectSaved();
    void ShowHelpForTab();
    void UpdateTitle();
    void UpdateEditMenu();
    void Remember(const QString& path);
    void FillRecentFiles();

    IUserPrompts& m_prompts;
    Options m_options;
    editing::CEditorSession m_session;
    editing::CRecentFileList m_recent;
    CMainView* m_view = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentSeparator = nullptr;
    QAction* m_exit = nullptr;
    QList<QAction*> m_recentActions;
    QToolBar* m_toolBar = nullptr;
    CWidgetMap* m_widgetMap = nullptr;
    CAutosave* m_autosave = nullptr;
};

}  // namespace kino::app
