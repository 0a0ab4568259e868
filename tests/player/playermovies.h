#pragma once

// Small movies built with the SWF model for the player's tests: each writes out through
// the project's own writer and comes back through the player's reader.

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/movie.h"
#include "player/player.h"
#include "swf/definebutton.h"
#include "swf/defineshape.h"
#include "swf/shaperecord.h"
#include "swf/sprite.h"
#include "../swf/placeobjects.h"

namespace kino::player::test {

// A movie of width x height pixels, white, 12 frames a second, no frames yet.
std::unique_ptr<engine::CMovie> NewMovie(int width = 100, int height = 100);
swf::CFrame& AddFrame(engine::CMovie& movie);
swf::CFrame& AddFrame(swf::CSprite& sprite);

swf::CMatrix Translate(int32_t x, int32_t y);
swf::CMatrix Scale(double sx, double sy, int32_t x = 0, int32_t y = 0);

// A rectangle shape from (x, y) of w x h twips with one fill style, drawn with fill style 1
// on the right of clockwise edges, or with fill style 0 on the left of the same edges
// taken anticlockwise.
std::unique_ptr<swf::CDefineShape> RectShape(int16_t id, int32_t x, int32_t y, int32_t w, int32_t h,
                                             std::unique_ptr<swf::CFillStyle> fill,
                                             bool leftSide = false);
std::unique_ptr<swf::CFillStyle> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

using swf::test::Move;
using swf::test::Place;
void Remove(swf::CFrame& frame, int16_t depth);

// Writes the movie and loads it into the player; fails the test when it cannot.
void Load(CPlayer& player, engine::CMovie& movie);

// The picture of the current frame at the stage's size (or the given one).
QImage Picture(CPlayer& player, int width = 0, int height = 0);
// Red, green, blue of one pixel.
std::vector<int> Rgb(const QImage& image, int x, int y);

}  // namespace kino::player::test
