#pragma once

#include <QImage>
#include <QWidget>

#include "editing/size.h"

namespace kino::app {

// The Image page's preview: the canvas as a red rectangle, and the picture at its new
// size, scaled as the canvas is, centred on it, outlined in blue and cut to the canvas.
class CImagePreview : public QWidget {
public:
    explicit CImagePreview(QWidget* parent = nullptr);

    // An empty picture draws only the canvas and the outline.
    void SetPicture(QImage picture);
    void SetSizes(editing::CSize canvas, editing::CSize picture);

    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    editing::CSize m_canvas{300, 225};
    editing::CSize m_size;
};

}  // namespace kino::app
