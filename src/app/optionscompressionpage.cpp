/*
 * Shows the compression options: an audio bit-rate slider and a JPEG quality slider, each with a
 * live label. The values are loaded from the settings when the page is built. Each slider move
 * writes into m_values and redraws its label from there. Nothing reaches the settings until Store
 * is called.
 */
#include "app/optionscompressionpage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace kino::app {

namespace {

// Returns the label so it can be named inside the constructor's initializer list.
QLabel* Named(QLabel* label, const char* name) {
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The hints at both ends of a slider and its scale below it.
QGridLayout* SliderGrid(QSlider* slider, const QStringList& scale) {
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Less Quality\n(Smaller File)")), 0, 0, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Better Quality\n(Larger File)")), 0, 2, Qt::AlignRight);
    grid->addWidget(slider, 1, 0, 1, 3);
    auto* marks = new QHBoxLayout;
    for (qsizetype i = 0; i < scale.size(); ++i) {
        if (i > 0) marks->addStretch(1);
        marks->addWidget(new QLabel(scale[i]));
    }
    grid->addLayout(marks, 2, 0, 1, 3);
    return grid;
}

}  // namespace

COptionsCompressionPage::COptionsCompressionPage(QWidget* parent)
    : QWidget(parent),
      m_values(platform::CAppSettings()),
      m_bitRate(new QSlider(Qt::Horizontal, this)),
      m_bitRateLabel(Named(new QLabel(this), "BitRateLabel")),
      m_quality(new QSlider(Qt::Horizontal, this)),
      m_qualityLabel(Named(new QLabel(this), "QualityLabel")),
      m_resize(new QCheckBox(QStringLiteral("Resize images larger then canvas to fit in cavas"), this)) {
    setObjectName("CompressionPage");
    m_bitRate->setObjectName("BitRateSlider");
    // One position per entry of kBitRates, starting at 1; m_values maps a position to its rate, so
    // position 1 is the first rate.
    m_bitRate->setRange(1, static_cast<int>(editing::CCompressionPage::kBitRates.size()));
    // A page step of 1 moves one rate per click in the groove.
    m_bitRate->setPageStep(1);
    m_bitRate->setTickPosition(QSlider::TicksBelow);
    // The initial values are set before the handlers are connected below, so loading does not
    // write back into m_values.
    m_bitRate->setValue(m_values.BitRatePosition());
    m_bitRateLabel->setText(QString::fromStdString(m_values.BitRateLabel()));
    m_quality->setObjectName("QualitySlider");
    m_quality->setRange(0, editing::CCompressionPage::kMaxQuality);
    m_quality->setTickInterval(editing::CCompressionPage::kQualityTick);
    m_quality->setTickPosition(QSlider::TicksBelow);
    m_quality->setValue(m_values.Quality());
    m_qualityLabel->setText(QString::fromStdString(m_values.QualityLabel()));
    // The flag is kept for the settings but has no effect anywhere, so it is not shown.
    m_resize->setObjectName("ResizeImages");
    m_resize->setChecked(m_values.ResizeImages());
    m_resize->setVisible(false);

    // The label is taken from m_values rather than from the raw position, so it shows the rate or
    // quality that the values hold.
    connect(m_bitRate, &QSlider::valueChanged, this, [this](int position) {
        m_values.SetBitRatePosition(position);
        m_bitRateLabel->setText(QString::fromStdString(m_values.BitRateLabel()));
    });
    connect(m_quality, &QSlider::valueChanged, this, [this](int quality) {
        m_values.SetQuality(quality);
        m_qualityLabel->setText(QString::fromStdString(m_values.QualityLabel()));
    });
    connect(m_resize, &QCheckBox::toggled, this, [this](bool ticked) { m_values.SetResizeImages(ticked); });

    auto* audio = new QGroupBox(QStringLiteral("Audio"), this);
    auto* audioLayout = new QVBoxLayout(audio);
    auto* rateLine = new QHBoxLayout;
    rateLine->addWidget(new QLabel(QStringLiteral("Bit Rate:")));
    rateLine->addWidget(m_bitRateLabel);
    rateLine->addWidget(new QLabel(QStringLiteral("kbps")));
    rateLine->addStretch(1);
    audioLayout->addLayout(rateLine);
    QStringList rates;
    // The scale follows kBitRates in order, so each label lines up with its slider position.
    for (const int rate : editing::CCompressionPage::kBitRates) rates << QString::number(rate);
    audioLayout->addLayout(SliderGrid(m_bitRate, rates));

    auto* images = new QGroupBox(QStringLiteral("Images"), this);
    auto* imagesLayout = new QVBoxLayout(images);
    auto* qualityLine = new QHBoxLayout;
    qualityLine->addWidget(new QLabel(QStringLiteral("JPEG Quality:")));
    qualityLine->addWidget(m_qualityLabel);
    qualityLine->addStretch(1);
    imagesLayout->addLayout(qualityLine);
    // Only the two ends of the quality scale are labelled.
    imagesLayout->addLayout(SliderGrid(m_quality, {QStringLiteral("0"), QStringLiteral("100")}));
    imagesLayout->addWidget(m_resize);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(audio);
    layout->addWidget(images);
    layout->addStretch(1);
}

// Writes the page's values to the settings; until this is called, moving the sliders changes
// nothing stored.
void COptionsCompressionPage::Store() const { m_values.Store(platform::CAppSettings()); }

}  // namespace kino::app
