#include "app/propertiespage.h"

#include <QHBoxLayout>

#include "app/helpwindow.h"
#include "editing/objectpage.h"
#include "widgets/imagebutton.h"

namespace kino::app {

CPropertiesPage::CPropertiesPage(const QString& topic, IViewRequests& requests, IUserPrompts& prompts,
                                 QWidget* parent)
    : QWidget(parent),
      m_topic(topic),
      m_requests(requests),
      m_prompts(prompts),
      m_apply(new widgets::CImageButton(QStringLiteral("Apply"), this)),
      m_help(new widgets::CImageButton(QStringLiteral("Help"), this)) {
    m_apply->setObjectName("Apply");
    m_apply->setToolTip(QStringLiteral("Apply"));
    m_apply->setEnabled(false);
    // A click on Apply leaves the focus in the field being typed into, so that a field
    // which corrects its own text does not do so before Apply has read it.
    m_apply->setFocusPolicy(Qt::TabFocus);
    m_help->setObjectName("Help");
    m_help->setToolTip(QStringLiteral("Help on Current Content"));
    connect(m_apply, &QAbstractButton::clicked, this, [this] { Apply(); });
    connect(m_help, &QAbstractButton::clicked, this, [this] { ShowHelp(this, m_topic); });
}

void CPropertiesPage::SendObjectPage(const editing::CObjectPage& values) {
    if (const std::optional<editing::CUserMessage> refusal = values.Validate()) {
        m_prompts.Tell(*refusal);
        return;
    }
    m_apply->setEnabled(false);
    m_requests.ApplyObjectPage(values);
}

QBoxLayout* CPropertiesPage::MakeButtonRow() {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_help);
    row->addWidget(m_apply);
    return row;
}

}  // namespace kino::app
