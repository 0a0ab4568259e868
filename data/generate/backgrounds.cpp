// The background graphics, each the size of the default 400 × 300 canvas.

#include <string>

#include "drawing.h"
#include "importlayout.h"
#include "shipped.h"

namespace kino::shipped {

namespace {

// Sizes are in pixels; kCanvas turns them into twips with Px, so it spans 0 to 8000 across and 0
// to 6000 down.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
const swf::SwfRect kCanvas{0, Px(kWidth), 0, Px(kHeight)};

// Adds one shape that fills the whole canvas with a top-to-bottom gradient and no outline (line
// style 0). It returns the id the file assigns, which the caller places at depth 1.
int16_t Backdrop(CShippedFile& file, std::vector<swf::SwfGradientEntry> colours) {
    CShapeBuilder b;
    b.Use(b.AddFill(LinearFill(kCanvas, true, std::move(colours))), 0);
    b.Rectangle(kCanvas);
    return file.Add(b.Build());
}

bool WriteBackground(const std::string& folder, const char* name, const char* instance,
                     CShippedFile& file, CSpriteBuilder& timeline) {
    // The timeline becomes a sprite bounded by the canvas. The file is written as NAME.swf with
    // that sprite, its instance name and the canvas size in twips, 8000 by 6000.
    const int16_t sprite = file.Add(timeline.Build(kCanvas));
    return file.Write(folder + "/" + name + ".swf", sprite, instance, kCanvas.xMax, kCanvas.yMax);
}

// A blue sky, lighter towards the horizon, with two clouds of round puffs.
bool WriteSky(const std::string& folder) {
    CShippedFile file;
    CSpriteBuilder timeline;
    timeline.Place(Backdrop(file, {{0, Rgb(0x2A6FD0)}, {170, Rgb(0x8EC9F5)}, {255, Rgb(0xD8EEFF)}}),
                   1);

    // Each puff is an ellipse centred on the origin, 1.3 times wider than tall, with a radial
    // gradient centred a third of the radius above its middle so the brightest part sits high.
    // Radius 22, for example, gives a 28.6 by 22 pixel ellipse with the gradient centre 7.3 pixels
    // up.
    const auto puff = [&](int radius) {
        CShapeBuilder b;
        b.Use(
            b.AddFill(RadialFill(0, -Px(radius / 3.0), Px(radius * 1.4),
                                 {{0, Rgb(0xFFFFFF)}, {200, Rgb(0xF2F7FF)}, {255, Rgb(0xDCE7F5)}})),
            0);
        b.Ellipse({0, 0}, Px(radius * 1.3), Px(radius));
        return file.Add(b.Build());
    };
    // Only two shapes are added to the file; all eight placements below reuse them, each with its
    // own offset.
    const int16_t big = puff(22);
    const int16_t small = puff(15);
    struct Puff {
        int16_t shape;
        int x, y;
    };
    const Puff puffs[] = {
        {small, 62, 82},   {big, 95, 70},   {small, 130, 84}, {big, 118, 88},
        {small, 262, 138}, {big, 292, 124}, {big, 318, 142},  {small, 346, 146},
    };
    // Depths rise from 2 in array order, above the backdrop at 1, so later puffs cover earlier
    // ones where they overlap. The first four make the left cloud and the last four the right.
    int16_t depth = 2;
    for (const Puff& p : puffs) timeline.Place(p.shape, depth++, Shifted(Px(p.x), Px(p.y)));
    return WriteBackground(folder, "Sky", "kinoBackgroundSky", file, timeline);
}

// Warm vertical stripes on cream.
bool WriteStripes(const std::string& folder) {
    CShippedFile file;
    CSpriteBuilder timeline;
    timeline.Place(Backdrop(file, {{0, Rgb(0xFFF6E0)}, {255, Rgb(0xFCE3C0)}}), 1);
    CShapeBuilder stripes;
    stripes.Use(
        stripes.AddFill(LinearFill(kCanvas, true, {{0, Rgb(0xF79D65)}, {255, Rgb(0xE76F51)}})), 0);
    // Stripes start at x 10 and repeat every 40 pixels, each 20 wide: 10, 50 and so on to 370, ten
    // in all. They form one shape with one fill whose gradient spans the canvas height, so every
    // stripe shades the same way from top to bottom.
    for (int x = 10; x < kWidth; x += 40) stripes.Rectangle({Px(x), Px(x + 20), 0, Px(kHeight)});
    timeline.Place(file.Add(stripes.Build()), 2);
    return WriteBackground(folder, "Stripes", "kinoBackgroundStripes", file, timeline);
}

// Dusk over dark hills, the sun half set behind them.
bool WriteSunset(const std::string& folder) {
    CShippedFile file;
    CSpriteBuilder timeline;
    timeline.Place(
        Backdrop(
            file,
            {{0, Rgb(0x2B1055)}, {110, Rgb(0x7A2E8E)}, {180, Rgb(0xD53369)}, {255, Rgb(0xFFB347)}}),
        1);
    CShapeBuilder sun;
    sun.Use(
        sun.AddFill(RadialFill(Px(200), Px(215), Px(50),
                               {{0, Rgb(0xFFF3B0)}, {150, Rgb(0xFFB347)}, {255, Rgb(0xFF7E5F)}})),
        0);
    // The sun has a 50-pixel radius around (200, 215), so it spans y 165 to 265. The hills, placed
    // at depth 3 above it, cover the part below their ridge.
    sun.Ellipse({Px(200), Px(215)}, Px(50), Px(50));
    timeline.Place(file.Add(sun.Build()), 2);

    CShapeBuilder hills;
    // This gradient covers only the band from y 190 to 300 that the ridge and the ground occupy,
    // not the whole canvas.
    hills.Use(hills.AddFill(LinearFill({0, Px(kWidth), Px(190), Px(kHeight)}, true,
                                       {{0, Rgb(0x3A2158)}, {255, Rgb(0x140A24)}})),
              0);
    // The outline starts at the bottom left, climbs to the ridge and follows three quadratic
    // curves to the right edge. The last LineTo closes it back at its start.
    hills.MoveTo({0, Px(kHeight)});
    hills.LineTo({0, Px(230)});
    hills.CurveTo({Px(70), Px(195)}, {Px(140), Px(228)});
    hills.CurveTo({Px(210), Px(262)}, {Px(280), Px(222)});
    hills.CurveTo({Px(340), Px(190)}, {Px(400), Px(216)});
    hills.LineTo({Px(kWidth), Px(kHeight)});
    hills.LineTo({0, Px(kHeight)});
    timeline.Place(file.Add(hills.Build()), 3);
    return WriteBackground(folder, "Sunset", "kinoBackgroundSunset", file, timeline);
}

}  // namespace

// && stops at the first failure, so the backgrounds after it are not written.
bool WriteBackgrounds(const std::string& folder) {
    return WriteSky(folder) && WriteStripes(folder) && WriteSunset(folder);
}

}  // namespace kino::shipped
