#pragma once

#include <cstdint>

#include <QFrame>

namespace kino::app {

// A framed patch of one colour, such as the Color page's picked colours.
class CColorSwatch : public QFrame {
public:
    explicit CColorSwatch(QWidget* parent = nullptr);

    // colour as the project holds it, 0x00BBGGRR.
    void SetColor(uint32_t colour);
    uint32_t Color() const { return m_colour; }

    QSize sizeHint() const override { return {40, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    uint32_t m_colour = 0;
};

}  // namespace kino::app
