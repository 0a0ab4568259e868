#pragma once

#include <QString>
#include <QWidget>

#include "app/userprompts.h"
#include "app/viewrequests.h"

class QBoxLayout;

namespace kino::editing {
class CEditorSession;
class CObjectPage;
}  // namespace kino::editing

namespace kino::widgets {
class CImageButton;
}  // namespace kino::widgets

namespace kino::app {

// What every property page shares: its Apply button ("Apply", disabled until something
// is edited) and its Help button ("Help", "Help on Current Content") opening the page's
// help topic. A page keeps its own values and never writes the project: it sends its
// values to the view through the requests, and the view loads it again from the session.
class CPropertiesPage : public QWidget {
public:
    // topic: the page's help document, such as "PositionProps.htm".
    CPropertiesPage(const QString& topic, IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    // Shows what the session holds for this page (the selected object, the current
    // scene or the movie); Apply disabled.
    virtual void Load(const editing::CEditorSession& session) = 0;

    widgets::CImageButton* ApplyButton() const { return m_apply; }
    widgets::CImageButton* HelpButton() const { return m_help; }
    const QString& HelpTopic() const { return m_topic; }

protected:
    // The row with Help and Apply at the right, for the bottom of the page's layout.
    QBoxLayout* MakeButtonRow();
    // Called by the Apply button.
    virtual void Apply() = 0;
    // The Apply of an object container's page: values that do not validate are refused
    // with the message and nothing is sent; otherwise Apply is disabled and the view
    // stores them into the selected object and loads the pages again, which shows the
    // enabling that follows from them.
    void SendObjectPage(const editing::CObjectPage& values);
    IViewRequests& Requests() const { return m_requests; }
    IUserPrompts& Prompts() const { return m_prompts; }

private:
    QString m_topic;
    IViewRequests& m_requests;
    IUserPrompts& m_prompts;
    widgets::CImageButton* m_apply;
    widgets::CImageButton* m_help;
};

}  // namespace kino::app
