/*
 * Paints the Image page's preview from the sizes set by SetSizes and the picture set by
 * SetPicture. Each setter only schedules a repaint. Every paint works out the canvas, shown and
 * image rectangles again from the widget's size minus the margins.
 */
#include "app/imagepreview.h"

#include <QPainter>

#include "editing/imagepreviewlayout.h"

namespace kino::app {

namespace {

QRect ToQt(const editing::CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Inside margin so that the canvas outline is not drawn on the widget's edge.
constexpr int kMargin = 2;

}  // namespace

CImagePreview::CImagePreview(QWidget* parent) : QWidget(parent) {
    setObjectName("ImagePreview");
    setMinimumSize(120, 90);
}

void CImagePreview::SetPicture(QImage picture) {
    m_picture = std::move(picture);
    update();
}

void CImagePreview::SetSizes(editing::CSize canvas, editing::CSize picture) {
    m_canvas = canvas;
    m_size = picture;
    update();
}

void CImagePreview::paintEvent(QPaintEvent*) {
    const editing::CImagePreviewLayout layout = editing::CImagePreviewLayout::For(
        {width() - 2 * kMargin, height() - 2 * kMargin}, m_canvas, m_size);
    QPainter painter(this);
    painter.translate(kMargin, kMargin);
    const QRect canvas = ToQt(layout.canvas);
    // With no room for the canvas nothing is drawn at all, not even the red outline.
    if (canvas.isEmpty()) return;
    painter.fillRect(canvas, Qt::white);
    const QRect shown = ToQt(layout.shown);
    if (!shown.isEmpty()) {
        if (!m_picture.isNull()) {
            painter.save();
            painter.setClipRect(canvas);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // The image rectangle may reach past the canvas, and the clip cuts it off there; save
            // and restore remove the clip before the outlines are drawn.
            painter.drawImage(ToQt(layout.image), m_picture);
            painter.restore();
        }
        painter.setPen(QPen(Qt::blue, 1));
        painter.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the one-pixel outline inside the rectangle's right and
        // bottom edges.
        painter.drawRect(shown.adjusted(0, 0, -1, -1));
    }
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(canvas.adjusted(0, 0, -1, -1));
}

}  // namespace kino::app
