/*
 * Builds the page for imported graphics, which holds only a CQuickEffectControls above the button
 * row. Load fills editing::CGraphicPage from the selected object and hands its quick-effect name
 * to the controls. Apply reads the name back from the controls before sending the values.
 */
#include "app/propertiesgraphicpage.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/quickeffectcontrols.h"
#include "app/selectedobject.h"
#include "model/vfbobject.h"
#include "widgets/imagebutton.h"

namespace kino::app {

CPropertiesGraphicPage::CPropertiesGraphicPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("GraphicProps.htm"), requests, prompts, parent),
      m_quickEffects(new CQuickEffectControls(requests, prompts, this)) {
    setObjectName("GraphicPropertiesPage");
    auto* row = new QHBoxLayout;
    row->addWidget(m_quickEffects);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
}

void CPropertiesGraphicPage::Load(const editing::CEditorSession& session) {
    const model::CVFBObject* object = SelectedObject(session);
    // With no selection, or a selected object that is not a graphic, the page keeps its previous
    // values and controls.
    if (object == nullptr || object->m_type != model::kObjectGraphic) return;
    m_values.Load(*object);
    m_quickEffects->Load(m_values.quickEffectName);
    ApplyButton()->setEnabled(false);
}

void CPropertiesGraphicPage::Apply() {
    m_values.quickEffectName = m_quickEffects->Name();
    SendObjectPage(m_values);
}

}  // namespace kino::app
