#pragma once

#include <vector>

#include <QString>
#include <QWidget>

namespace kino::editing {
class CEditorSession;
}  // namespace kino::editing

namespace kino::widgets {
class CTabControl;
}  // namespace kino::widgets

namespace kino::app {

class CPropertiesPage;

// A main tab's inner tabs: the pages of an object container ("Image", "Position", ...,
// "Special Effects") or of the movie ("Canvas", "Background Audio", "Options"). Loading
// the container loads every page it holds.
class CPageContainer : public QWidget {
public:
    // name: the object name of the inner tab control, such as "ImageTabs".
    explicit CPageContainer(const QString& name, QWidget* parent = nullptr);

    // Appends a tab showing page, which the container takes over.
    void AddPage(CPropertiesPage* page, const QString& text);
    void Load(const editing::CEditorSession& session);
    // Shows the page at index (the main page of an object container is 0).
    void SelectPage(int index);

    widgets::CTabControl* Tabs() const { return m_tabs; }
    const std::vector<CPropertiesPage*>& Pages() const { return m_pages; }

private:
    widgets::CTabControl* m_tabs;
    std::vector<CPropertiesPage*> m_pages;
};

}  // namespace kino::app
