/*
 * Puts a Qt face on editing::CSoundControls, which holds the play, record and browse rules. Each
 * button calls the matching CSoundControls action, and then Show copies the button states, file
 * name and indicator back to the widgets and starts or stops the timer as the controls ask. Tick
 * reads position, length and slider values from the controls on every timer beat, and also after
 * Load, Clear and Browse, so the read-outs follow each of those at once. Signals tell the owning
 * page when a sound changed, a recording started or the buttons may have changed.
 */
#include "app/soundcontrolswidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "app/qtext.h"
#include "app/recorderfactory.h"
#include "platform/appsettings.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

// Qt filter strings for the Open dialog; the first entry, which lists both kinds, is the one
// selected at the start.
const QStringList kAudioFilters = {"All Supported Audio files (*.WAV *.MP3)", "WAV Files (*.wav)",
                                   "MP3 Files (*.mp3)"};

}  // namespace

CSoundControlsWidget::CSoundControlsWidget(IUserPrompts& prompts, QWidget* parent)
    : QWidget(parent),
      m_prompts(prompts),
      m_controls(&MakeAudioDevice,
                 [this](const std::string& text) {
                     m_prompts.Tell(editing::CUserMessage{editing::kProgramCaption, text});
                 }),
      m_file(new QLineEdit(this)),
      m_position(new QLabel(this)),
      m_length(new QLabel(this)),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_play(new QPushButton(QStringLiteral("&Play"), this)),
      m_stop(new QPushButton(QStringLiteral("&Stop"), this)),
      m_record(new QPushButton(QStringLiteral("&Record"), this)),
      m_browse(new QPushButton(QStringLiteral("&Browse"), this)),
      m_indicator(new widgets::CImageButton(QStringLiteral("Recording"), this)),
      m_timer(new QTimer(this)) {
    m_file->setObjectName("SoundFile");
    m_file->setReadOnly(true);
    m_position->setObjectName("SoundPosition");
    m_length->setObjectName("SoundLength");
    m_length->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_slider->setObjectName("SoundSlider");
    // The slider shows where the sound is; it does not seek.
    m_slider->setAttribute(Qt::WA_TransparentForMouseEvents);
    // NoFocus also keeps the slider out of the tab order, since it cannot be changed anyway.
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_play->setObjectName("Play");
    m_stop->setObjectName("Stop");
    m_record->setObjectName("Record");
    m_browse->setObjectName("Browse");
    m_indicator->setObjectName("Recording");
    m_indicator->setToolTip(QStringLiteral("Recording"));
    m_indicator->setFocusPolicy(Qt::NoFocus);
    // The timer's interval comes from the controls, so the widget ticks at the rate their read-out
    // is built for.
    m_timer->setInterval(editing::CSoundControls::kTickMs);

    connect(m_play, &QPushButton::clicked, this, &CSoundControlsWidget::Play);
    // A lambda, so the button drops the saved flag that Stop returns; SoundChanged is still
    // emitted from inside Stop.
    connect(m_stop, &QPushButton::clicked, this, [this] { Stop(); });
    connect(m_record, &QPushButton::clicked, this, &CSoundControlsWidget::Record);
    connect(m_browse, &QPushButton::clicked, this, &CSoundControlsWidget::Browse);
    connect(m_timer, &QTimer::timeout, this, &CSoundControlsWidget::Tick);

    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("File:"), this));
    file->addWidget(m_file, 1);
    file->addWidget(m_browse);

    auto* times = new QHBoxLayout;
    times->addWidget(m_position);
    times->addStretch(1);
    times->addWidget(m_length);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_play);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_record);
    buttons->addStretch(1);
    buttons->addWidget(m_indicator);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(file);
    layout->addWidget(m_slider);
    layout->addLayout(times);
    layout->addLayout(buttons);
    // Show and then Tick, so the first display already matches the controls' initial state.
    Show();
    Tick();
}

void CSoundControlsWidget::Show() {
    const editing::CSoundControls::CButtons buttons = m_controls.Buttons();
    m_play->setEnabled(buttons.play);
    m_stop->setEnabled(buttons.stop);
    m_record->setEnabled(buttons.record);
    m_browse->setEnabled(buttons.browse);
    m_indicator->setEnabled(m_controls.IndicatorEnabled());
    m_file->setText(FromPath(m_controls.Name()));
    // The timer is started only when idle, because start() on a running QTimer restarts its
    // interval and would delay the next beat on every Show.
    if (m_controls.TimerRunning() && !m_timer->isActive()) m_timer->start();
    if (!m_controls.TimerRunning()) m_timer->stop();
    // Emitted after every Show, whether or not any button actually changed.
    emit StateChanged();
}

void CSoundControlsWidget::Load(const engine::CAudioLibrary& library, int32_t id, const std::string& exportName,
                                const std::string& shownName) {
    m_controls.Load(library, id, exportName, shownName);
    Show();
    Tick();
}

void CSoundControlsWidget::Clear() {
    m_controls.Clear();
    Show();
    Tick();
}

bool CSoundControlsWidget::Stop() {
    // The controls decide whether stopping saved a recording. SoundChanged follows only in that
    // case, after the widgets already show the stopped state.
    const bool saved = m_controls.Stop();
    Show();
    if (saved) emit SoundChanged();
    return saved;
}

void CSoundControlsWidget::Browse() {
    // The Open dialog starts in the folder kept in the settings. The new choice is written back
    // before the controls see it, so it is remembered even when the controls refuse the file.
    const QString start = FromPath(platform::CAppSettings().ReadText("LastAudioPath"));
    const std::optional<QString> path = m_prompts.OpenFileName(QStringLiteral("Open"), start, kAudioFilters);
    // A cancelled dialog writes no setting and changes nothing.
    if (!path) return;
    platform::CAppSettings().WriteText("LastAudioPath", ToPath(*path));
    const bool chosen = m_controls.Browse(ToPath(*path));
    Show();
    Tick();
    if (chosen) emit SoundChanged();
}

void CSoundControlsWidget::Record() {
    // Emitted before the controls act, so the page hears of it even when the recording does not
    // start.
    emit RecordingStarted();
    m_controls.Record();
    // No Tick here: Show starts the timer when the controls run it, and the timer's beats update
    // the read-outs.
    Show();
}

void CSoundControlsWidget::Play() {
    m_controls.Play();
    Show();
}

void CSoundControlsWidget::Tick() {
    const editing::CSoundControls::CReadout readout = m_controls.Tick();
    m_position->setText(QString::fromStdString(readout.position));
    m_length->setText(QString::fromStdString(readout.length));
    // The range is set before the value, so the new value is not clamped to the old range.
    m_slider->setRange(readout.sliderMin, readout.sliderMax);
    m_slider->setTickInterval(readout.tickInterval);
    m_slider->setValue(readout.sliderPos);
    m_indicator->setEnabled(m_controls.IndicatorEnabled());
    // A sound played to its end stops the timer.
    if (!m_controls.TimerRunning() && m_timer->isActive()) Show();
}

}  // namespace kino::app
