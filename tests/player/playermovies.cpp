/*
 * Builds small in-memory movies for the player's tests and reads the results back. A test makes a
 * movie with NewMovie and adds frames, shapes and placements with these functions. Load writes the
 * movie to SWF bytes and has the player read them. Picture then renders the current frame into an
 * image, and Rgb reads single pixels from it.
 */
#include "playermovies.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kino::player::test {

using namespace kino::swf;

std::unique_ptr<engine::CMovie> NewMovie(int width, int height) {
    auto movie = std::make_unique<engine::CMovie>();
    movie->m_width = width;
    movie->m_height = height;
    movie->m_frameRate = 12;
    movie->m_bgRed = movie->m_bgGreen = movie->m_bgBlue = 255;
    return movie;
}

// Each frame is a separate heap object owned by a unique_ptr, so the returned reference stays
// valid when later push_backs move the vector's storage.
CFrame& AddFrame(engine::CMovie& movie) {
    movie.m_frames.push_back(std::make_unique<CFrame>());
    return *movie.m_frames.back();
}

CFrame& AddFrame(CSprite& sprite) {
    sprite.m_frames.push_back(std::make_unique<CFrame>());
    return *sprite.m_frames.back();
}

CMatrix Translate(int32_t x, int32_t y) {
    CMatrix m;
    m.m_translateX = x;
    m.m_translateY = y;
    return m;
}

CMatrix Scale(double sx, double sy, int32_t x, int32_t y) {
    CMatrix m = Translate(x, y);
    m.m_hasScale = 1;
    // Scales are 16.16 fixed point: 0.5 becomes 32768 and 2 becomes 131072, with lround rounding
    // rather than truncating.
    m.m_scaleX = static_cast<int32_t>(std::lround(sx * 65536));
    m.m_scaleY = static_cast<int32_t>(std::lround(sy * 65536));
    return m;
}

std::unique_ptr<CFillStyle> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto fill = std::make_unique<CFillStyle>();
    fill->m_color = {r, g, b, a};
    return fill;
}

std::unique_ptr<CDefineShape> RectShape(int16_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                                        std::unique_ptr<CFillStyle> fill, bool leftSide) {
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = id;
    // Bounds go as xmin, xmax, ymin, ymax: (0, 0, 800, 800) gives {0, 800, 0, 800}.
    shape->m_bounds = {x, x + w, y, y + h};
    shape->m_styles.m_fillStyles.push_back(std::move(fill));
    auto& records = shape->m_styles.m_records;
    auto start = std::make_unique<CStyleChangeRecord>();
    start->m_hasMoveTo = 1;
    start->m_moveX = x;
    start->m_moveY = y;
    if (leftSide) {
        start->m_hasFillStyle0 = 1;
        start->m_fillStyle0 = 1;
    } else {
        start->m_hasFillStyle1 = 1;
        start->m_fillStyle1 = 1;
    }
    records.push_back(std::move(start));
    // With y pointing down, these steps go right, down, left, up, which is clockwise on screen.
    // The inside therefore lies on the right of each edge, where fill style 1 applies.
    const int32_t steps[4][2] = {{w, 0}, {0, h}, {-w, 0}, {0, -h}};
    if (leftSide) {
        // The same outline the other way round: the fill is then on the left.
        for (int i = 3; i >= 0; --i)
            records.push_back(std::make_unique<CStraightEdgeRecord>(-steps[i][0], -steps[i][1]));
    } else {
        for (const auto& step : steps)
            records.push_back(std::make_unique<CStraightEdgeRecord>(step[0], step[1]));
    }
    // A bare shape record ends the record list.
    records.push_back(std::make_unique<CShapeRecord>());
    return shape;
}

void Remove(CFrame& frame, int16_t depth) {
    frame.m_removes.push_back(std::make_unique<CRemoveObject>(depth, 2, int16_t{0}));
}

void Load(CPlayer& player, engine::CMovie& movie) {
    const std::vector<uint8_t> bytes = movie.WriteSwfToBytes();
    // ASSERT_TRUE returns only from Load, so the calling test keeps running after a failed load.
    ASSERT_TRUE(player.LoadBytes(bytes));
}

QImage Picture(CPlayer& player, int width, int height) {
    QImage image(width > 0 ? width : player.StageWidth(), height > 0 ? height : player.StageHeight(),
                 QImage::Format_RGB32);
    player.Render(image);
    return image;
}

std::vector<int> Rgb(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

}  // namespace kino::player::test
