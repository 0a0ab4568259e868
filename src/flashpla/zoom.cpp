/*
 * Chooses the stage zoom, a step from kSteps or fit-to-window, and turns it into sizes and
 * factors. ZoomIn and ZoomOut step from the percent actually shown, ClientSize and Initial size a
 * window within kMaxSide, and RenderZoom gives the factor the renderer applies on top of its own
 * show-all fit.
 */
#include "flashpla/zoom.h"

#include <algorithm>
#include <cmath>

namespace kino::flashpla {

namespace {

// Percentages this close count as the same step: a window one pixel off its zoom's size
// still shows that step.
constexpr double kSameStep = 0.5;

// The show-all scale of the stage in the window, in window pixels per stage pixel.
double FitScale(QSize window, int stageWidth, int stageHeight) {
    // Sizes of zero or less give a scale of 1 instead of a division by zero.
    if (stageWidth <= 0 || stageHeight <= 0 || window.width() <= 0 || window.height() <= 0) return 1;
    return std::min(static_cast<double>(window.width()) / stageWidth,
                    static_cast<double>(window.height()) / stageHeight);
}

}  // namespace

void CZoom::Set(int percent) {
    if (percent == kFit || std::find(kSteps.begin(), kSteps.end(), percent) != kSteps.end())
        percent_ = percent;
}

void CZoom::ZoomIn(double shownPercent) {
    const double now = IsFit() ? shownPercent : percent_;
    for (const int step : kSteps) {
        // Example: a fit showing 99.7 % passes 25, 50 and 100 and lands on 200, as 100 is within
        // half a percent.
        if (step > now + kSameStep) {
            percent_ = step;
            return;
        }
    }
}

void CZoom::ZoomOut(double shownPercent) {
    const double now = IsFit() ? shownPercent : percent_;
    for (auto step = kSteps.rbegin(); step != kSteps.rend(); ++step) {
        if (*step < now - kSameStep) {
            percent_ = *step;
            return;
        }
    }
}

QSize CZoom::ClientSize(int stageWidth, int stageHeight, int percent) {
    const double factor = (percent > 0 ? percent : 100) / 100.0;
    double width = std::max(stageWidth, 1) * factor;
    double height = std::max(stageHeight, 1) * factor;
    const double larger = std::max(width, height);
    if (larger > kMaxSide) {
        // Example: a 5000 x 2000 stage at 100 % becomes 4096 x 1638.
        width = width * kMaxSide / larger;
        height = height * kMaxSide / larger;
    }
    const auto side = [](double pixels) {
        return static_cast<int>(std::clamp(std::lround(pixels), 1L, static_cast<long>(kMaxSide)));
    };
    return {side(width), side(height)};
}

CZoom CZoom::Initial(int stageWidth, int stageHeight, QSize maxSize) {
    CZoom zoom;
    const QSize full = ClientSize(stageWidth, stageHeight, 100);
    // A stage larger than kMaxSide comes back shrunk, so it cannot show at 100 % and opens in fit.
    const bool clamped = static_cast<int64_t>(std::max(stageWidth, 1)) > full.width() ||
                         static_cast<int64_t>(std::max(stageHeight, 1)) > full.height();
    if (clamped || full.width() > maxSize.width() || full.height() > maxSize.height())
        zoom.Set(kFit);
    return zoom;
}

double CZoom::ShownPercent(QSize window, int stageWidth, int stageHeight) const {
    return IsFit() ? FitScale(window, stageWidth, stageHeight) * 100 : percent_;
}

double CZoom::RenderZoom(QSize window, int stageWidth, int stageHeight) const {
    if (IsFit()) return 1;
    // Dividing by the fit scale undoes the renderer's show-all: 100 % in a window twice the
    // stage's size gives 0.5.
    return percent_ / 100.0 / FitScale(window, stageWidth, stageHeight);
}

}  // namespace kino::flashpla
