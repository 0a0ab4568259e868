// The scene graphics: small pictures drawn with gradients and outlines, and one that
// spins over several frames of its sprite.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawing.h"
#include "importlayout.h"
#include "shipped.h"

namespace kino::shipped {

namespace {

// A point at a distance and angle (degrees, clockwise from the right) from a centre, in
// pixels.
Point Polar(double cx, double cy, double radius, double degrees) {
    // Converts degrees to radians. Because y grows downwards, a positive angle turns clockwise, so
    // -90 points straight up. The point is worked out in pixels and rounded to twips only at the
    // end.
    const double a = degrees * std::numbers::pi / 180.0;
    return {Px(cx + radius * std::cos(a)), Px(cy + radius * std::sin(a))};
}

bool WriteGraphic(const std::string& folder, const char* name, const char* instance,
                  CShippedFile& file, CSpriteBuilder& timeline, int width, int height) {
    // SwfRect holds xMin, xMax, yMin, yMax. With 1 pixel equal to 20 twips, width 100 gives xMax
    // 2000, and Write takes that corner as the file's size.
    const swf::SwfRect extent{0, Px(width), 0, Px(height)};
    // The sprite must be added after its shapes, because its placements name their ids. Build also
    // empties the timeline.
    const int16_t sprite = file.Add(timeline.Build(extent));
    return file.Write(folder + "/" + name + ".swf", sprite, instance, extent.xMax, extent.yMax);
}

bool WriteStar(const std::string& folder) {
    CShippedFile file;
    CShapeBuilder b;
    // The gradient is centred at (50, 46) pixels with a radius of 50, going from pale yellow at
    // ratio 0 to orange at 255.
    b.Use(b.AddFill(RadialFill(Px(50), Px(46), Px(50),
                               {{0, Rgb(0xFFF6A8)}, {120, Rgb(0xFFC928)}, {255, Rgb(0xF08C00)}})),
          b.AddLine(Px(2), Rgb(0xA0520A)));
    std::vector<Point> points;
    // Ten corners, one every 36 degrees starting straight up. Even i gives a tip at radius 46 and
    // odd i an inner corner at radius 19, so i = 0 is the top tip at (50, 7).
    for (int i = 0; i < 10; ++i)
        points.push_back(Polar(50, 53, i % 2 == 0 ? 46 : 19, -90 + i * 36));
    b.Polygon(points);
    CSpriteBuilder timeline;
    timeline.Place(file.Add(b.Build()), 1);
    return WriteGraphic(folder, "Star", "kinoStar", file, timeline, 100, 100);
}

bool WriteSun(const std::string& folder) {
    CShippedFile file;
    CShapeBuilder rays;
    // All twelve rays share one fill and one line. Each is a triangle whose base spans 18 degrees
    // at radius 34, with its tip at radius 57, one every 30 degrees, so neighbouring rays never
    // touch.
    rays.Use(rays.AddFill(SolidFill(Rgb(0xFFA31A))), rays.AddLine(Px(1), Rgb(0xD97800)));
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30.0;
        rays.Polygon({Polar(60, 60, 34, a - 9), Polar(60, 60, 57, a), Polar(60, 60, 34, a + 9)});
    }
    CShapeBuilder disc;
    disc.Use(
        disc.AddFill(RadialFill(Px(52), Px(50), Px(46),
                                {{0, Rgb(0xFFFBD0)}, {110, Rgb(0xFFD23F)}, {255, Rgb(0xFF9F1C)}})),
        disc.AddLine(Px(2), Rgb(0xE07B00)));
    // The disc's radius of 38 covers the ray bases at 34. It overlaps them, so it is a shape of
    // its own. Its gradient centre sits 8 pixels left of and 10 above the disc centre.
    disc.Ellipse({Px(60), Px(60)}, Px(38), Px(38));
    CSpriteBuilder timeline;
    timeline.Place(file.Add(rays.Build()), 1);
    // The rays go at depth 1 and the disc at depth 2, so the disc hides the inner ends of the
    // rays.
    timeline.Place(file.Add(disc.Build()), 2);
    return WriteGraphic(folder, "Sun", "kinoSun", file, timeline, 120, 120);
}

bool WriteArrow(const std::string& folder) {
    CShippedFile file;
    CShapeBuilder b;
    // The box is 120 × 60 pixels. With vertical false the colours run left to right, light green
    // to dark.
    b.Use(b.AddFill(LinearFill({0, Px(120), 0, Px(60)}, false,
                               {{0, Rgb(0x9AF09A)}, {255, Rgb(0x1E9E4A)}})),
          b.AddLine(Px(2), Rgb(0x11602B)));
    // The shaft runs from x 4 to 72 between y 18 and 42, and the head widens to y 4..56 before
    // meeting the tip at (116, 30). Polygon closes the outline back to the first point.
    b.Polygon({{Px(4), Px(18)},
               {Px(72), Px(18)},
               {Px(72), Px(4)},
               {Px(116), Px(30)},
               {Px(72), Px(56)},
               {Px(72), Px(42)},
               {Px(4), Px(42)}});
    CSpriteBuilder timeline;
    timeline.Place(file.Add(b.Build()), 1);
    return WriteGraphic(folder, "Arrow", "kinoArrow", file, timeline, 120, 60);
}

bool WriteBalloon(const std::string& folder) {
    CShippedFile file;
    // The string and its knot hang behind the balloon.
    CShapeBuilder knot;
    const int line = knot.AddLine(Px(1), Rgb(0x555555));
    knot.Use(knot.AddFill(SolidFill(Rgb(0xC01428))), line);
    // The knot's top at y 71 lies inside the balloon, whose bottom is 38 + 35 = 73, so the body at
    // depth 2 hides it.
    knot.Polygon({{Px(35), Px(71)}, {Px(40), Px(78)}, {Px(30), Px(78)}});
    // Fill 0 means no fill, so the string that follows is drawn as a line only.
    knot.Use(0, line);
    knot.MoveTo({Px(35), Px(78)});
    knot.CurveTo({Px(42), Px(88)}, {Px(35), Px(96)});
    knot.CurveTo({Px(28), Px(103)}, {Px(36), Px(108)});

    CShapeBuilder body;
    body.Use(
        body.AddFill(RadialFill(Px(25), Px(26), Px(48),
                                {{0, Rgb(0xFFB0B0)}, {90, Rgb(0xE8283C)}, {255, Rgb(0x9E0F22)}})),
        body.AddLine(Px(1.5), Rgb(0x7A0A18)));
    body.Ellipse({Px(35), Px(38)}, Px(31), Px(35));

    CSpriteBuilder timeline;
    timeline.Place(file.Add(knot.Build()), 1);
    timeline.Place(file.Add(body.Build()), 2);
    return WriteGraphic(folder, "Balloon", "kinoBalloon", file, timeline, 70, 110);
}

bool WriteHeart(const std::string& folder) {
    CShippedFile file;
    CShapeBuilder heart;
    heart.Use(
        heart.AddFill(RadialFill(Px(36), Px(30), Px(62),
                                 {{0, Rgb(0xFF9FBD)}, {110, Rgb(0xF0305A)}, {255, Rgb(0xB0103A)}})),
        heart.AddLine(Px(2), Rgb(0x80102A)));
    // The heart is six curves from the bottom point (50, 86) up the left lobe, through the dip at
    // (50, 20) and down the right lobe back to the start. Every control and anchor is mirrored
    // about x = 50.
    heart.MoveTo({Px(50), Px(86)});
    heart.CurveTo({Px(20), Px(64)}, {Px(8), Px(42)});
    heart.CurveTo({Px(1), Px(22)}, {Px(14), Px(10)});
    heart.CurveTo({Px(32), Px(1)}, {Px(50), Px(20)});
    heart.CurveTo({Px(68), Px(1)}, {Px(86), Px(10)});
    heart.CurveTo({Px(99), Px(22)}, {Px(92), Px(42)});
    heart.CurveTo({Px(80), Px(64)}, {Px(50), Px(86)});

    CShapeBuilder gloss;
    // White with alpha 110 of 255 and no line. It lies over the heart, so it is a second shape at
    // depth 2.
    gloss.Use(gloss.AddFill(SolidFill(Rgb(0xFFFFFF, 110))), 0);
    gloss.Ellipse({Px(28), Px(26)}, Px(10), Px(6));

    CSpriteBuilder timeline;
    timeline.Place(file.Add(heart.Build()), 1);
    timeline.Place(file.Add(gloss.Build()), 2);
    return WriteGraphic(folder, "Heart", "kinoHeart", file, timeline, 100, 90);
}

// A pinwheel of three blades that turns a full circle over twelve frames of its sprite.
bool WritePinwheel(const std::string& folder) {
    CShippedFile file;
    constexpr int kFrames = 12;
    const uint32_t colours[] = {0xE63946, 0xFFC93C, 0x2A7DE1};
    CShapeBuilder blades;
    const int edge = blades.AddLine(Px(1.5), Rgb(0x1D2433));
    // Each blade gets its own colour but shares the edge line. Every blade starts and ends at the
    // origin, so turning the sprite about that point spins the blades in place.
    for (int i = 0; i < 3; ++i) {
        const double a = -90.0 + i * 120.0;
        blades.Use(blades.AddFill(SolidFill(Rgb(colours[i]))), edge);
        blades.MoveTo({0, 0});
        blades.CurveTo(Polar(0, 0, 30, a - 40), Polar(0, 0, 36, a));
        blades.CurveTo(Polar(0, 0, 16, a + 30), {0, 0});
    }
    CShapeBuilder hub;
    hub.Use(
        hub.AddFill(RadialFill(-Px(2), -Px(2), Px(8), {{0, Rgb(0xFFFFFF)}, {255, Rgb(0x8A93A6)}})),
        hub.AddLine(Px(1), Rgb(0x1D2433)));
    // The hub is centred on the origin, over the point where the blades meet.
    hub.Ellipse({0, 0}, Px(7), Px(7));

    const int16_t bladesId = file.Add(blades.Build());
    const int16_t hubId = file.Add(hub.Build());
    CSpriteBuilder timeline;
    // Both are shifted by (40, 40) pixels, to the middle of the 80 × 80 graphic.
    timeline.Place(bladesId, 1, Shifted(Px(40), Px(40)));
    timeline.Place(hubId, 2, Shifted(Px(40), Px(40)));
    // Frame 0 is unturned, and frame n turns by 30n degrees, so frame 3 is at 90. A thirteenth
    // frame would equal the first, so the loop repeats smoothly. Only depth 1 moves; the round hub
    // never needs to.
    for (int frame = 1; frame < kFrames; ++frame) {
        timeline.NextFrame();
        timeline.Move(1, Turned(frame * 360.0 / kFrames, Px(40), Px(40)));
    }
    return WriteGraphic(folder, "Pinwheel", "kinoPinwheel", file, timeline, 80, 80);
}

}  // namespace

bool WriteGraphics(const std::string& folder) {
    // && stops at the first failure, so the graphics after it are not written.
    return WriteStar(folder) && WriteSun(folder) && WriteArrow(folder) && WriteBalloon(folder) &&
           WriteHeart(folder) && WritePinwheel(folder);
}

}  // namespace kino::shipped
