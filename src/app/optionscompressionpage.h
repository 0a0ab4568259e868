#pragma once

#include <QWidget>

#include "editing/compressionpage.h"

class QCheckBox;
class QLabel;
class QSlider;

namespace kino::app {

// The "Compression" page of the preferences: the MP3 bit rate ("BitRateSlider", six
// steps) and the JPEG quality ("QualitySlider", 0 to 100), each with its value label.
// Made on the settings as they are, repairing an unusable value there at once; Store
// (the sheet's OK) writes the page back.
class COptionsCompressionPage : public QWidget {
public:
    explicit COptionsCompressionPage(QWidget* parent = nullptr);

    void Store() const;
    const editing::CCompressionPage& Values() const { return m_values; }

private:
    editing::CCompressionPage m_values;
    QSlider* m_bitRate;
    QLabel* m_bitRateLabel;
    QSlider* m_quality;
    QLabel* m_qualityLabel;
    QCheckBox* m_resize;
};

}  // namespace kino::app
