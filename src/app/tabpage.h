#pragma once

#include <QWidget>

#include "app/viewrequests.h"

namespace kino::app {

// The page one main tab shows ("MoviePage", "ScenePage", "ImagePage", "TextPage",
// "GraphicPage", "AudioPage"): the container the property pages go into. Pages reach the
// view only through its requests.
class CTabPage : public QWidget {
public:
    CTabPage(const QString& name, IViewRequests& requests, QWidget* parent = nullptr);

    IViewRequests& Requests() const { return m_requests; }

private:
    IViewRequests& m_requests;
};

}  // namespace kino::app
