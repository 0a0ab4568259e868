/*
 * Undoes a stage fit: subtracts the fit's offset, divides by its scale, then divides by the 20
 * twips of a pixel.
 */
#include "flashpla/stagepoint.h"

namespace kino::flashpla {

namespace {
constexpr double kTwipsPerPixel = 20.0;
constexpr double kNowhere = -1e9;
}  // namespace

QPointF WindowToStage(const player::StageFit& fit, QPointF point) {
    // Written negated so that a NaN scale is turned away too.
    if (!(fit.scale > 0)) return {kNowhere, kNowhere};
    return {(point.x() - fit.offsetX) / fit.scale / kTwipsPerPixel,
            (point.y() - fit.offsetY) / fit.scale / kTwipsPerPixel};
}

}  // namespace kino::flashpla
