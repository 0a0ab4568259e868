#pragma once

#include <QPointF>

#include "player/stagefit.h"

namespace kino::flashpla {

// Where a point of the window lies on the stage, in stage pixels, when the stage is drawn
// with fit. Without a stage (a fit of scale 0) the point lies far outside any stage.
QPointF WindowToStage(const player::StageFit& fit, QPointF point);

}  // namespace kino::flashpla
