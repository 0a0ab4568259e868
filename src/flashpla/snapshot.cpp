/*
 * Renders the movie's picture off screen after a fixed number of ticks, and can save it as PNG.
 * TakeSnapshot advances the player on its tick clock, takes the zoom a window would open with, and
 * paints through CStageView::Paint, so the image matches what the window draws.
 */
#include "flashpla/snapshot.h"

#include <QPainter>
#include <QString>

#include "flashpla/stageview.h"
#include "flashpla/zoom.h"
#include "player/player.h"

namespace kino::flashpla {

QImage TakeSnapshot(player::CPlayer& player, int64_t ticks) {
    player.UseTickClock(true);
    for (int64_t i = 0; i < ticks; ++i) player.Advance();
    const int width = player.StageWidth();
    const int height = player.StageHeight();
    // No screen limits a picture: only the client area's own bound does.
    const CZoom zoom = CZoom::Initial(width, height, QSize(CZoom::kMaxSide, CZoom::kMaxSide));
    // A fit zoom has no window to fit into, so the image then shows the stage at 100 %.
    QImage image(CZoom::ClientSize(width, height, zoom.IsFit() ? 100 : zoom.Percent()),
                 QImage::Format_RGB32);
    QPainter painter(&image);
    CStageView::Paint(player, zoom, painter, image.size());
    painter.end();
    return image;
}

bool WriteSnapshot(player::CPlayer& player, int64_t ticks, const std::string& path) {
    const QImage image = TakeSnapshot(player, ticks);
    return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

}  // namespace kino::flashpla
