#include "preview/previewwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <algorithm>
#include <cstdio>

#include "editing/previewclock.h"
#include "editing/previewgeometry.h"
#include "editing/previewzoom.h"
#include "preview/moviestage.h"
#include "widgets/imagebutton.h"

namespace kino::preview {

namespace {

const QColor kBackground(124, 154, 204);
constexpr const char* kInitialSceneCaption = "This is the area for the scene label";
// The bar's controls share one line of this height, 27 pixels above the bottom (the
// slider a line of its own above it in a narrow window); the transport buttons are square.
constexpr int kBarHeight = 24;
constexpr int kSceneCaptionPoints = 12;
constexpr int kTimePoints = 10;

QLabel* WhiteLabel(const QString& text, int points, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QAbstractButton* TransportButton(const char* name, const QString& tip, QWidget* parent) {
    auto* button = new widgets::CImageButton(QString::fromLatin1(name), parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

editing::CSize BarSize(const QWidget* widget) {
    return {widget->sizeHint().width(), kBarHeight};
}

// "Close" as narrow as its text allows, so that the bar leaves the slider room in a
// window of the least width.
editing::CSize TextButtonSize(const QAbstractButton* button) {
    return {button->fontMetrics().horizontalAdvance(button->text()) + 18, kBarHeight};
}

QRect ToQRect(const editing::CRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }

}  // namespace

CPreviewWindow::CPreviewWindow(QWidget* owner, const std::string& moviePath, int width,
                               int height)
    : QWidget(owner, Qt::Tool) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    BuildControls();

    // A new window opens with the movie and the bar below it, centred on the screen.
    const editing::CSize client =
        editing::CPreviewGeometry(width, height).CreationClientSize();
    resize(std::max(client.width, 1), std::max(client.height, 1));
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect around = owner != nullptr && owner->isVisible() ? owner->frameGeometry()
                         : screen != nullptr                    ? screen->availableGeometry()
                                                                : QRect();
    if (around.isValid()) move(around.center() - rect().center());

    position_.setInterval(kPositionInterval);
    connect(&position_, &QTimer::timeout, this, [this] { UpdatePosition(); });
    Start(moviePath, width, height);
    show();
}

CPreviewWindow::~CPreviewWindow() { DeleteMovieFile(); }

void CPreviewWindow::BuildControls() {
    stage_ = new CMovieStage(this);
    stage_->setObjectName("FlashPreview");

    close_ = new QPushButton(tr("Close"), this);
    close_->setObjectName("Close");
    rewind_ = TransportButton("Rewind", tr("Rewind"), this);
    stop_ = TransportButton("Stop", tr("Stop"), this);
    play_ = TransportButton("Play", tr("Play"), this);
    timeCaption_ = WhiteLabel(tr("Time:"), kTimePoints, this);
    time_ = WhiteLabel(QString::fromStdString(editing::PreviewTimeText(0)), kTimePoints, this);
    time_->setObjectName("Time");
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName("Position");
    slider_->setRange(0, 0);
    slider_->setSingleStep(1);

    sceneCaption_ = WhiteLabel(tr("Scene:"), kSceneCaptionPoints, this);
    scene_ = WhiteLabel(QString::fromLatin1(kInitialSceneCaption), kSceneCaptionPoints, this);
    scene_->setObjectName("SceneCaption");
    zoomCaption_ = WhiteLabel(tr("Zoom:"), kTimePoints, this);
    zoom_ = new QComboBox(this);
    zoom_->setObjectName("Zoom");
    for (std::string_view entry : editing::kPreviewZoomEntries)
        zoom_->addItem(QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())));
    zoom_->setCurrentText(QString::fromLatin1(editing::kPreviewInitialZoom.data(),
                                              static_cast<qsizetype>(editing::kPreviewInitialZoom.size())));

    connect(close_, &QAbstractButton::clicked, this, [this] { close(); });
    connect(rewind_, &QAbstractButton::clicked, this, [this] {
        stage_->GotoFrame(0);
        stage_->Play();
    });
    connect(play_, &QAbstractButton::clicked, this, [this] { stage_->Play(); });
    connect(stop_, &QAbstractButton::clicked, this, [this] { stage_->Stop(); });
    connect(slider_, &QSlider::sliderMoved, this, [this](int position) { SliderAt(position); });
    connect(slider_, &QSlider::sliderReleased, this,
            [this] { SliderAt(slider_->sliderPosition()); });
    // Clicks beside the thumb and the keys move the slider without dragging it.
    connect(slider_, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove) SliderAt(slider_->sliderPosition());
    });
    connect(zoom_, &QComboBox::activated, this, [this] { ApplyLayout(); });
}

void CPreviewWindow::Start(const std::string& moviePath, int width, int height) {
    moviePath_ = moviePath;
    width_ = width;
    height_ = height;
    position_.stop();
    stage_->Load(moviePath_);
    slider_->setRange(0, editing::PreviewSliderMaximum(moviePath_, stage_->TotalFrames()));
    slider_->setValue(0);
    time_->setText(QString::fromStdString(editing::PreviewTimeText(0)));
    stage_->Play();
    position_.start();
    ApplyLayout();
}

void CPreviewWindow::Reload(const std::string& moviePath, int width, int height) {
    // The file shown so far is not needed any more.
    if (moviePath != moviePath_) DeleteMovieFile();
    Start(moviePath, width, height);
}

void CPreviewWindow::Halt() { stage_->Stop(); }

void CPreviewWindow::SetSceneCaption(const QString& text) { scene_->setText(text); }

double CPreviewWindow::ZoomFactor() const {
    return editing::PreviewZoomFactor(zoom_->currentText().toStdString());
}

void CPreviewWindow::ApplyLayout() {
    const editing::CPreviewGeometry geometry(width_, height_);
    editing::CPreviewBar bar;
    bar.close = TextButtonSize(close_);
    bar.rewind = bar.stop = bar.play = {kBarHeight, kBarHeight};
    bar.timeCaption = BarSize(timeCaption_);
    // Wide enough for any "mm:ss", so the slider does not move as the time goes on.
    bar.time = {time_->fontMetrics().horizontalAdvance("00:00") + 4, kBarHeight};
    bar.sliderHeight = kBarHeight;
    // Qt sizes the client area; the frame is the window manager's.
    const editing::CPreviewLayout layout = geometry.Layout(ZoomFactor(), {0, 0}, bar);

    // The window's size follows the zoom alone: it keeps its top-left corner, and a
    // dragged border would only be put back, so the window is not offered to resize.
    setFixedSize(std::max(layout.window.width, 1), std::max(layout.window.height, 1));
    stage_->setGeometry(ToQRect(layout.player));
    close_->setGeometry(ToQRect(layout.close));
    rewind_->setGeometry(ToQRect(layout.rewind));
    stop_->setGeometry(ToQRect(layout.stop));
    play_->setGeometry(ToQRect(layout.play));
    timeCaption_->setGeometry(ToQRect(layout.timeCaption));
    time_->setGeometry(ToQRect(layout.time));
    slider_->setGeometry(ToQRect(layout.slider));

    // Between the movie and the bar: the scene caption on the left, the zoom list on
    // the right.
    const int rowTop = layout.player.bottom;
    const int rowHeight = std::max(layout.barTop - rowTop, 1);
    const int margin = editing::CPreviewGeometry::kCloseLeft;
    const QSize zoomSize = zoom_->sizeHint();
    const int zoomLeft = layout.window.width - margin - zoomSize.width();
    zoom_->setGeometry(zoomLeft, rowTop + (rowHeight - zoomSize.height()) / 2, zoomSize.width(),
                       std::min(zoomSize.height(), rowHeight));
    const int zoomCaptionWidth = zoomCaption_->sizeHint().width();
    zoomCaption_->setGeometry(zoomLeft - 4 - zoomCaptionWidth, rowTop, zoomCaptionWidth, rowHeight);
    const int sceneCaptionWidth = sceneCaption_->sizeHint().width();
    sceneCaption_->setGeometry(margin, rowTop, sceneCaptionWidth, rowHeight);
    const int sceneLeft = margin + sceneCaptionWidth + 4;
    scene_->setGeometry(sceneLeft, rowTop,
                        std::max(zoomCaption_->x() - margin - sceneLeft, 0), rowHeight);
}

void CPreviewWindow::UpdatePosition() {
    const int frame = stage_->CurrentFrame();
    time_->setText(QString::fromStdString(editing::PreviewTimeText(frame)));
    // The user's drag wins over the movie's position.
    if (!slider_->isSliderDown()) slider_->setValue(frame);
}

void CPreviewWindow::SliderAt(int position) {
    time_->setText(QString::fromStdString(editing::PreviewTimeText(position)));
    stage_->GotoFrame(position);
}

void CPreviewWindow::DeleteMovieFile() {
    // The controller deletes the file after loading; a second try that fails is fine.
    if (!moviePath_.empty()) std::remove(moviePath_.c_str());
}

void CPreviewWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (closed_) return;
    closed_ = true;
    position_.stop();
    stage_->Stop();
    stage_->Unload();
    DeleteMovieFile();
    emit Closed();
    deleteLater();
}

}  // namespace kino::preview
