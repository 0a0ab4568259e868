/*
 * Reads, repairs and stores the compression preferences. The constructor maps the stored bit rate
 * to a slider position and at once writes the default rate or quality back where the stored value
 * is unusable. The setters keep the position and quality in range, and Store writes all three
 * values back.
 */
#include "editing/compressionpage.h"

#include <algorithm>

namespace kino::editing {

namespace {

constexpr const char* kBitRateSetting = "BitRate";
constexpr const char* kQualitySetting = "JpgQuality";
constexpr const char* kResizeSetting = "ResizeImages";

}  // namespace

int CCompressionPage::PositionOfBitRate(int bitRate) {
    const auto found = std::find(kBitRates.begin(), kBitRates.end(), bitRate);
    // Positions count from 1, so 0 can mean "not found": a rate of 64 is at index 3, which is
    // position 4.
    return found == kBitRates.end() ? 0 : static_cast<int>(found - kBitRates.begin()) + 1;
}

CCompressionPage::CCompressionPage(const platform::CAppSettings& settings) {
    // A missing value reads as -1, which is not a rate either.
    m_position = PositionOfBitRate(settings.ReadNumber(kBitRateSetting));
    if (m_position == 0) {
        settings.WriteNumber(kBitRateSetting, kDefaultBitRate);
        m_position = PositionOfBitRate(kDefaultBitRate);
    }
    m_quality = settings.ReadNumber(kQualitySetting);
    if (m_quality < 0 || m_quality > kMaxQuality) {
        settings.WriteNumber(kQualitySetting, kDefaultQuality);
        m_quality = kDefaultQuality;
    }
    // Only a positive stored value ticks the box; zero and negative values leave it cleared.
    m_resize = settings.ReadNumber(kResizeSetting) > 0;
}

void CCompressionPage::SetBitRatePosition(int position) {
    m_position = std::clamp(position, 1, static_cast<int>(kBitRates.size()));
}

void CCompressionPage::SetQuality(int quality) { m_quality = std::clamp(quality, 0, kMaxQuality); }

void CCompressionPage::Store(const platform::CAppSettings& settings) const {
    settings.WriteNumber(kBitRateSetting, BitRate());
    settings.WriteNumber(kQualitySetting, m_quality);
    settings.WriteNumber(kResizeSetting, m_resize ? 1 : 0);
}

}  // namespace kino::editing
