/*
 * A framed widget that fills its contents with one colour, stored as 0x00BBGGRR.
 */
#include "app/colorswatch.h"

#include <QPainter>

namespace kino::app {

CColorSwatch::CColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void CColorSwatch::SetColor(uint32_t colour) {
    // The top byte is dropped: 0xFF112233 becomes 0x00112233, which paints red 0x33, green 0x22
    // and blue 0x11.
    m_colour = colour & 0x00FFFFFFu;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent* event) {
    {
        // The painter lives in its own scope, so it ends before the frame draws its border on top.
        QPainter painter(this);
        painter.fillRect(contentsRect(), QColor(static_cast<int>(m_colour & 0xFFu),
                                                static_cast<int>((m_colour >> 8) & 0xFFu),
                                                static_cast<int>((m_colour >> 16) & 0xFFu)));
    }
    QFrame::paintEvent(event);
}

}  // namespace kino::app
