#pragma once

#include <array>
#include <string>

#include "platform/appsettings.h"

namespace kino::editing {

// The "Compression" page of the preferences: the MP3 bit rate and the JPEG quality that
// sound and picture encoding read from the settings, and the kept "ResizeImages" flag.
// Opening the page repairs a missing or unusable bit rate or quality in the settings at
// once (so the repair stays even when the sheet is cancelled); only Store, the sheet's
// OK, writes what the page holds.
class CCompressionPage {
public:
    // Slider positions 1 to 6 name these rates in kbit/s.
    static constexpr std::array<int, 6> kBitRates = {16, 24, 32, 64, 96, 128};
    static constexpr int kDefaultBitRate = 24;
    static constexpr int kDefaultQuality = 80;
    static constexpr int kMaxQuality = 100;
    static constexpr int kQualityTick = 10;

    // Reads the three settings, writing the replacements back where needed.
    explicit CCompressionPage(const platform::CAppSettings& settings);

    // The bit-rate slider: 1 to 6; a position outside is brought to the nearest end.
    int BitRatePosition() const { return m_position; }
    void SetBitRatePosition(int position);
    int BitRate() const { return kBitRates[static_cast<size_t>(m_position - 1)]; }
    std::string BitRateLabel() const { return std::to_string(BitRate()); }

    // The quality slider: 0 to 100, kept inside.
    int Quality() const { return m_quality; }
    void SetQuality(int quality);
    std::string QualityLabel() const { return std::to_string(m_quality); }

    // Ticked when the stored value is positive; a missing value shows cleared.
    bool ResizeImages() const { return m_resize; }
    void SetResizeImages(bool resize) { m_resize = resize; }

    // OK: the three values into the settings. A failed write is not reported.
    void Store(const platform::CAppSettings& settings) const;

    // The slider position of a rate, 0 for a rate that is not one of the six.
    static int PositionOfBitRate(int bitRate);

private:
    int m_position = 2;
    int m_quality = kDefaultQuality;
    bool m_resize = false;
};

}  // namespace kino::editing
