/*
 * Builds the movie's background-audio page: the shared sound controls, a Clear button and the loop
 * box. Load fills the sound controls from the project's background audio object through the audio
 * library, or clears them when there is none. Apply first stops the sound controls. It then asks
 * the view to set the loop flag and the working file, and passes an empty path when no sound is
 * left.
 */
#include "app/propertiesmovieaudiopage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/qtext.h"
#include "app/soundcontrolswidget.h"
#include "editing/editorsession.h"
#include "widgets/imagebutton.h"

namespace kino::app {

CPropertiesMovieAudioPage::CPropertiesMovieAudioPage(IViewRequests& requests, IUserPrompts& prompts,
                                                     QWidget* parent)
    : CPropertiesPage(QStringLiteral("MovieAudio.htm"), requests, prompts, parent),
      m_sound(new CSoundControlsWidget(prompts, this)),
      m_loop(new QCheckBox(QStringLiteral("Loop Background Audio"), this)),
      m_clear(new QPushButton(QStringLiteral("Clear"), this)) {
    setObjectName("BackgroundAudioPage");
    m_loop->setObjectName("LoopBackgroundAudio");
    m_clear->setObjectName("ClearAudio");

    connect(m_sound, &CSoundControlsWidget::SoundChanged, this, [this] { ApplyButton()->setEnabled(true); });
    // Apply is disabled when a recording starts, and only a later SoundChanged enables it again.
    connect(m_sound, &CSoundControlsWidget::RecordingStarted, this, [this] { ApplyButton()->setEnabled(false); });
    connect(m_loop, &QCheckBox::clicked, this, [this] { Apply(); });
    connect(m_clear, &QPushButton::clicked, this, [this] {
        // The sound is dropped first, so the Apply that follows sends an empty path.
        m_sound->Clear();
        Apply();
    });

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->addWidget(m_loop);
    optionsLayout->addStretch(1);

    auto* clearRow = new QHBoxLayout;
    clearRow->addStretch(1);
    clearRow->addWidget(m_clear);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sound);
    layout->addLayout(clearRow);
    layout->addWidget(options);
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
}

void CPropertiesMovieAudioPage::Load(const editing::CEditorSession& session) {
    const model::CVFBData& project = session.Project();
    const model::CVFBAudioObject& sound = project.m_bgAudio;
    // A sound counts only with both a file name and a library id other than -1; otherwise the
    // controls are cleared.
    if (!sound.m_fileName.empty() && sound.m_charId != -1)
        m_sound->Load(project.m_manager.GetAudioLibrary(), sound.m_charId, sound.m_fileName, sound.m_fileName);
    else
        m_sound->Clear();
    const QSignalBlocker block(m_loop);
    m_loop->setChecked(project.m_loopBgAudio != 0);
    ApplyButton()->setEnabled(false);
}

void CPropertiesMovieAudioPage::Apply() {
    // Stopping comes before Controls is read, so a recording in progress is part of the working
    // file that is sent.
    m_sound->Stop();
    ApplyButton()->setEnabled(false);
    const editing::CSoundControls& controls = m_sound->Controls();
    Requests().ApplyBackgroundAudioPage(m_loop->isChecked(),
                                        controls.HasSound() ? FromPath(controls.WorkingFile()) : QString());
}

}  // namespace kino::app
