/*
 * Names the page by its object name and keeps the view's requests for it.
 */
#include "app/tabpage.h"

namespace kino::app {

CTabPage::CTabPage(const QString& name, IViewRequests& requests, QWidget* parent)
    : QWidget(parent), m_requests(requests) {
    setObjectName(name);
}

}  // namespace kino::app
