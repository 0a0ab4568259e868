#pragma once

#include <QWidget>

#include "flashpla/zoom.h"

namespace kino::player {
class CPlayer;
}

namespace kino::flashpla {

// The widget the movie plays in: it draws the player's current frame at the zoom, and
// hands the mouse to the player in stage pixels, with a hand cursor over buttons.
class CStageView : public QWidget {
public:
    CStageView(player::CPlayer& player, QWidget* parent);

    void SetZoom(const CZoom& zoom);
    const CZoom& Zoom() const { return zoom_; }

    // After a tick: a button that moved under a still mouse changes the cursor too.
    void UpdateCursor();

    // Draws what a view of this size shows: the stage at the zoom, black around it. The
    // snapshot draws through here as the window does.
    static void Paint(player::CPlayer& player, const CZoom& zoom, QPainter& painter, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPointF ToStage(QPointF point) const;

    player::CPlayer& player_;
    CZoom zoom_;
    bool handCursor_ = false;
};

}  // namespace kino::flashpla
