/*
 * Drives the sound object's properties page: a sound-controls widget, a button that sets the
 * scene's duration from the sound's length, and the base page's Help/Apply row. Load finds the
 * selected object and, if it is a sound with a file and a library id, loads it into the controls;
 * otherwise it clears them. The controls' signals drive the enabling: a changed sound enables
 * Apply and a started recording disables it. Apply and the duration button only send requests to
 * the view.
 */
#include "app/propertiesaudiopage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qtext.h"
#include "app/soundcontrolswidget.h"
#include "editing/audiolength.h"
#include "editing/editorsession.h"
#include "model/vfbaudioobject.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

// Gives null when the selection is a whole scene, when the scene index has no scene, or when the
// selected object is not an audio object.
const model::CVFBAudioObject* SelectedSound(const editing::CEditorSession& session) {
    const editing::CSelection& selection = session.Selection();
    const model::CVFBFrame* scene = session.Project().GetScene(selection.scene);
    if (scene == nullptr || selection.IsScene()) return nullptr;
    return dynamic_cast<const model::CVFBAudioObject*>(scene->GetObject(selection.object));
}

}  // namespace

CPropertiesAudioPage::CPropertiesAudioPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("AudioProps.htm"), requests, prompts, parent),
      m_sound(new CSoundControlsWidget(prompts, this)),
      m_setDuration(new QPushButton(QStringLiteral("Set Scene Duration to Audio Length"), this)) {
    setObjectName("AudioObjectPage");
    m_setDuration->setObjectName("SetSceneDuration");

    connect(m_sound, &CSoundControlsWidget::SoundChanged, this, [this] { ApplyButton()->setEnabled(true); });
    connect(m_sound, &CSoundControlsWidget::RecordingStarted, this, [this] { ApplyButton()->setEnabled(false); });
    // The duration button follows the controls' own state, which is read again on each change.
    connect(m_sound, &CSoundControlsWidget::StateChanged, this,
            [this] { m_setDuration->setEnabled(m_sound->Controls().Buttons().setDuration); });
    connect(m_setDuration, &QPushButton::clicked, this, &CPropertiesAudioPage::SetSceneDuration);

    auto* durationRow = new QHBoxLayout;
    durationRow->addWidget(m_setDuration);
    durationRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sound);
    layout->addLayout(durationRow);
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
    // Takes the button's first enabling from the controls as they were built, without waiting for
    // a StateChanged.
    m_setDuration->setEnabled(m_sound->Controls().Buttons().setDuration);
}

void CPropertiesAudioPage::Load(const editing::CEditorSession& session) {
    const model::CVFBAudioObject* sound = SelectedSound(session);
    // A sound with an empty file name or a library id of -1 has nothing to load, so the controls
    // are cleared instead.
    if (sound != nullptr && !sound->m_fileName.empty() && sound->m_charId != -1)
        m_sound->Load(session.Project().m_manager.GetAudioLibrary(), sound->m_charId,
                      editing::CSoundControls::Mp3Name(sound->m_fileName), sound->m_fileName);
    else
        m_sound->Clear();
    ApplyButton()->setEnabled(false);
}

void CPropertiesAudioPage::SetSceneDuration() {
    // An empty result from AudioLengthSeconds sends no request, so a length that cannot be read
    // leaves the scene as it was.
    const std::string seconds = editing::AudioLengthSeconds(m_sound->LengthText());
    if (!seconds.empty()) Requests().SetSceneDuration(QString::fromStdString(seconds));
}

void CPropertiesAudioPage::Apply() {
    // Playback stops first, and Apply is disabled even when there is no sound and nothing is sent.
    m_sound->Stop();
    ApplyButton()->setEnabled(false);
    const editing::CSoundControls& controls = m_sound->Controls();
    if (!controls.HasSound()) return;
    Requests().ApplyAudioPage(FromPath(controls.WorkingFile()), FromPath(controls.Name()));
}

}  // namespace kino::app
