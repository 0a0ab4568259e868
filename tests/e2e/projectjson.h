#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/vfbdata.h"

namespace kino::e2e {

// A solid rectangle graphic of a test project: the sprite id its scene objects name,
// its size in twips and its fill colour.
struct RectangleGraphic {
    int32_t spriteId = -1;
    int32_t width = 0;
    int32_t height = 0;
    std::array<uint8_t, 3> fill{};
};

// A picture of a test project: its id (that of the shape that shows it), its size in
// pixels, and the solid colours of its left and right halves.
struct PictureGraphic {
    int32_t id = -1;
    int32_t width = 0;
    int32_t height = 0;
    std::array<uint8_t, 3> left{};
    std::array<uint8_t, 3> right{};
};

// The project's own numbers as JSON, for checks that work out independently of the
// compiler where each object must appear: canvas, background colour, movie options (the
// control panel and the preloader with their names, ids and sizes), the
// graphics and pictures, the texts (with their measured boxes) and sounds of the
// project's libraries, and every scene with its objects' track values, links and effects, as the
// model stores them (anchors as codes, scales as factors, angles in degrees, opacity and
// colour multipliers in percent, sizes in twips).
std::string ProjectJson(const model::CVFBData& project,
                        const std::vector<RectangleGraphic>& graphics,
                        const std::vector<PictureGraphic>& pictures = {});

}  // namespace kino::e2e
