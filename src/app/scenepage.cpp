/*
 * Lays out the scene page's label and duration fields and routes every edit into an
 * editing::CScenePage. That object holds the values, decides whether Apply is enabled and checks
 * the values. Load fills the widgets with their signals blocked and leaves Apply disabled. Apply
 * and Set All Durations first copy the duration field's current text into the values. Each then
 * either shows a refusal through IUserPrompts or sends its request to IViewRequests.
 */
#include "app/scenepage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/helpwindow.h"
#include "app/qtext.h"
#include "model/vfbframe.h"
#include "widgets/imagebutton.h"
#include "widgets/numericedit.h"

namespace kino::app {

namespace {

using Values = editing::CScenePage;

}  // namespace

CScenePage::CScenePage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : QWidget(parent),
      m_requests(requests),
      m_prompts(prompts),
      m_label(new QLineEdit(this)),
      m_duration(new widgets::CNumericEdit(this)),
      // The spin box's own text field, which it keeps for itself.
      m_durationText(m_duration->findChild<QLineEdit*>()),
      m_setAll(new QPushButton(QStringLiteral("Set All Durations"), this)),
      m_apply(new widgets::CImageButton(QStringLiteral("Apply"), this)),
      m_help(new widgets::CImageButton(QStringLiteral("Help"), this)) {
    setObjectName("ScenePageValues");
    m_label->setObjectName("SceneLabel");
    m_duration->setObjectName("SceneDuration");
    // Range, step and decimals all come from the editing values class, so the spin box and the
    // checks use the same limits.
    m_duration->setRange(Values::kMinDuration, Values::kMaxDuration);
    m_duration->setSingleStep(Values::kDurationStep);
    m_duration->SetFormat(Values::kDurationDecimals, false);
    m_setAll->setObjectName("SetAllDurations");
    m_apply->setObjectName("Apply");
    m_apply->setToolTip(QStringLiteral("Apply"));
    m_apply->setEnabled(false);
    // A click on Apply leaves the focus in the field, so that the spin box does not put
    // a refused duration back before Apply has seen it.
    m_apply->setFocusPolicy(Qt::TabFocus);
    m_help->setObjectName("Help");
    m_help->setToolTip(QStringLiteral("Help on Current Content"));

    connect(m_label, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.EditLabel(ToProjectText(text));
        EnableApply();
    });
    // Typing and the spin arrows both count as editing; loading blocks the signals.
    connect(m_durationText, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.EditDuration(text.toStdString());
        EnableApply();
    });
    // Arrow steps change the value without emitting textEdited, so this reads the field's text as
    // well. A typed edit may arrive through both signals, which hands EditDuration the same text
    // twice.
    connect(m_duration, &QDoubleSpinBox::valueChanged, this, [this] {
        m_values.EditDuration(m_durationText->text().toStdString());
        EnableApply();
    });
    connect(m_setAll, &QPushButton::clicked, this, &CScenePage::SetAllDurations);
    connect(m_apply, &QAbstractButton::clicked, this, &CScenePage::Apply);
    connect(m_help, &QAbstractButton::clicked, this, [this] { ShowHelp(this, QStringLiteral("Scene.htm")); });

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Label:"), this), 0, 0);
    fields->addWidget(m_label, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Duration"), this), 1, 0);
    fields->addWidget(m_duration, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Secs"), this), 1, 2);
    fields->addWidget(m_setAll, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_help);
    buttons->addWidget(m_apply);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void CScenePage::Load(const model::CVFBFrame& scene) {
    m_values.Load(scene);
    const QSignalBlocker labelBlock(m_label);
    const QSignalBlocker durationBlock(m_duration);
    m_label->setText(FromProjectText(m_values.Label()));
    // The value is set first; the text from the values class then replaces the spin box's own
    // rendering, so the field shows DurationText exactly.
    m_duration->setValue(scene.m_duration);
    m_durationText->setText(QString::fromStdString(m_values.DurationText()));
    // The fields now match the scene, so Apply stays disabled until the next edit.
    m_apply->setEnabled(false);
}

void CScenePage::EnableApply() { m_apply->setEnabled(m_values.ApplyEnabled()); }

void CScenePage::PutDuration(const QString& text) {
    // textEdited is never emitted for setText, so only the spin box, which reacts to its field
    // changing, needs blocking here.
    const QSignalBlocker block(m_duration);
    m_durationText->setText(text);
    // EnableApply is not called, so the Apply button keeps whatever state it had.
    m_values.PutDuration(text.toStdString());
}

void CScenePage::Apply() {
    // The field may have been put back by the spin box since it was typed into.
    m_values.PutDuration(m_durationText->text().toStdString());
    // Apply yields either a refusal or the values. The button is disabled only on success, so a
    // refused duration can be corrected and applied again.
    const Values::CCollected collected = m_values.Apply();
    if (collected.refusal) {
        m_prompts.Tell(*collected.refusal);
        return;
    }
    m_apply->setEnabled(false);
    m_requests.ApplyScene(FromProjectText(collected.values->label), collected.values->duration);
}

void CScenePage::SetAllDurations() {
    m_values.PutDuration(m_durationText->text().toStdString());
    // Only the collected duration is used here; the label field plays no part in Set All
    // Durations.
    const Values::CCollected collected = m_values.CollectDuration();
    if (collected.refusal) {
        m_prompts.Tell(*collected.refusal);
        return;
    }
    const double duration = collected.values->duration;
    // Nothing is sent unless the person agrees to the question built from the duration.
    if (m_prompts.Ask(Values::SetAllDurationsQuestion(duration))) m_requests.SetAllDurations(duration);
}

}  // namespace kino::app
