#pragma once

#include <QSize>
#include <array>

namespace kino::flashpla {

// How large the stage is shown: at one of the fixed percentages, centred in the window
// (the window takes that size when it can), or fitted to whatever size the window has.
class CZoom {
public:
    static constexpr std::array<int, 4> kSteps{25, 50, 100, 200};
    // A client area never grows past this many pixels either way: a movie's stage may
    // claim millions of pixels.
    static constexpr int kMaxSide = 4096;

    // Percent 0 is "fit to window".
    static constexpr int kFit = 0;

    int Percent() const { return percent_; }
    bool IsFit() const { return percent_ == kFit; }
    // One of kSteps, or kFit; anything else is ignored.
    void Set(int percent);

    // The next step larger, or smaller, than the stage is shown at now, which in "fit to
    // window" is shownPercent. Beyond the last step the zoom stays where it is.
    void ZoomIn(double shownPercent);
    void ZoomOut(double shownPercent);

    // The client area that shows a stage of stageWidth x stageHeight pixels at percent,
    // scaled down alike in both directions to at most kMaxSide, and at least 1 x 1.
    static QSize ClientSize(int stageWidth, int stageHeight, int percent);
    // The zoom a window opens with: 100 %, or "fit to window" when the stage at 100 %
    // would not fit into maxSize.
    static CZoom Initial(int stageWidth, int stageHeight, QSize maxSize);

    // The percent at which the stage shows in a window of this size, and the zoom to hand
    // the player's renderer, which fits the stage into the window ("show all") and then
    // scales by its zoom.
    double ShownPercent(QSize window, int stageWidth, int stageHeight) const;
    double RenderZoom(QSize window, int stageWidth, int stageHeight) const;

private:
    int percent_ = 100;
};

}  // namespace kino::flashpla
