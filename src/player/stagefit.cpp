/*
 * Computes the show-all fit of a stage of pixel size into a target picture, as a twips-to-pixels
 * scale and a centring offset.
 */
#include "player/stagefit.h"

#include <algorithm>

namespace kino::player {

namespace {
// Stage coordinates are in twips, 20 to a pixel.
constexpr double kTwipsPerPixel = 20.0;
}

StageFit FitStage(int stageWidth, int stageHeight, int targetWidth, int targetHeight,
                  double zoom) {
    StageFit fit;
    // Any size that is not positive leaves the default fit with scale 0.
    if (stageWidth <= 0 || stageHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return fit;
    // Stage 550x400 into 1100x1000 gives min(2, 2.5) = 2 pixels per stage pixel, scale 0.1 and
    // offsets 0 and 100; zoom 2 makes it 4 and offsetX -550, which keeps the centre centred. A
    // zoom that is not positive counts as 1.
    const double pixels = std::min(static_cast<double>(targetWidth) / stageWidth,
                                   static_cast<double>(targetHeight) / stageHeight) *
                          (zoom > 0 ? zoom : 1.0);
    fit.scale = pixels / kTwipsPerPixel;
    fit.offsetX = (targetWidth - stageWidth * pixels) / 2.0;
    fit.offsetY = (targetHeight - stageHeight * pixels) / 2.0;
    return fit;
}

}  // namespace kino::player
