/*
 * Holds a tab control that fills this widget edge to edge and a list of the pages added to it, in
 * the order they were added. Load passes the session to each page in that order.
 */
#include "app/pagecontainer.h"

#include <QVBoxLayout>

#include "app/propertiespage.h"
#include "widgets/tabcontrol.h"

namespace kino::app {

CPageContainer::CPageContainer(const QString& name, QWidget* parent)
    : QWidget(parent), m_tabs(new widgets::CTabControl(this)) {
    // The name goes on the inner tab control, not on this container widget.
    m_tabs->setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

void CPageContainer::AddPage(CPropertiesPage* page, const QString& text) {
    m_pages.push_back(page);
    m_tabs->AddTab(page, text);
}

void CPageContainer::Load(const editing::CEditorSession& session) {
    for (CPropertiesPage* page : m_pages) page->Load(session);
}

void CPageContainer::SelectPage(int index) { m_tabs->SelectTab(index); }

}  // namespace kino::app
