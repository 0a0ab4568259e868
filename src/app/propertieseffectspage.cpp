/*
 * Builds the special-effects page as a column of check boxes, one per switch of
 * editing::CEffectsPage, with captions from CEffectsPage::Captions. Switches maps each box index
 * to the bool it mirrors. A click writes that bool and applies the page at once. Load and
 * ShowValues copy the bools back into the boxes with signals blocked.
 */
#include "app/propertieseffectspage.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/effectpageparts.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

constexpr const char* kBoxNames[] = {"DropShadow", "Trail", "Pulse", "StarBurst", "Blur"};

}  // namespace

CPropertiesEffectsPage::CPropertiesEffectsPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("SfxProps.htm"), requests, prompts, parent) {
    setObjectName("EffectsPage");
    auto* layout = new QVBoxLayout(this);
    const std::vector<std::string> captions = editing::CEffectsPage::Captions();
    // The index i serves m_boxes, the captions, kBoxNames and Switches alike, so all four must
    // keep the same order. captions.at throws if Captions gives fewer than five.
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        auto* box = new QCheckBox(QString::fromStdString(captions.at(i)), this);
        box->setObjectName(QString::fromLatin1(kBoxNames[i]));
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
            *Switches()[i] = checked;
            Apply();
        });
        m_boxes[i] = box;
        layout->addWidget(box);
    }
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
    ShowValues();
}

std::array<bool*, 5> CPropertiesEffectsPage::Switches() {
    return {&m_values.dropShadow, &m_values.trail, &m_values.pulse, &m_values.starBurst, &m_values.blur};
}

void CPropertiesEffectsPage::Load(const editing::CEditorSession& session) {
    if (const model::CVFBObject* object = SelectedObject(session)) m_values.Load(*object);
    ShowValues();
}

void CPropertiesEffectsPage::ShowValues() {
    const std::array<bool*, 5> switches = Switches();
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const QSignalBlocker block(m_boxes[i]);
        m_boxes[i]->setChecked(*switches[i]);
    }
    // The boxes now match the values, so there is nothing left to apply.
    ApplyButton()->setEnabled(false);
}

void CPropertiesEffectsPage::Apply() { SendObjectPage(m_values); }

}  // namespace kino::app
