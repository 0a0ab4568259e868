#include "cli/demomovie.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "swf/action.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/numeric.h"
#include "swf/shaperecord.h"

namespace kino::cli {

namespace {

using swf::CColorTransform;
using swf::CMatrix;

// Character ids; each bitmap is defined just below the shape that shows it.
constexpr int16_t kBarId = 1;
constexpr int16_t kPictureBitmapId = 2;
constexpr int16_t kPictureId = 3;
constexpr int16_t kDiscId = 4;
constexpr int16_t kSpinnerId = 5;
constexpr int16_t kButtonShapeId = 6;
constexpr int16_t kButtonId = 7;

// Depths on the main timeline, back to front.
constexpr int16_t kPictureDepth = 1;
constexpr int16_t kBarDepth = 2;
constexpr int16_t kSpinnerDepth = 3;
constexpr int16_t kButtonDepth = 4;

constexpr int kPictureSize = 32;   // bitmap pixels each way
constexpr int kPictureScale = 4;   // screen pixels per bitmap pixel
constexpr int kSpinnerFrames = 12;  // one turn a second
constexpr int kSpinnerFadeFrom = 24;
constexpr int kSpinnerRemovedAt = 34;
constexpr int16_t kOnRelease = 0x0008;  // OverDownToOverUp: a click released over the button

int32_t Twips(double pixels) { return swf::TruncToInt32(std::round(pixels * 20)); }
int32_t Fixed16(double v) { return swf::TruncToInt32(std::round(v * 65536)); }
int32_t Fixed8(double v) { return swf::TruncToInt32(std::round(v * 256)); }
int32_t Round(double v) { return swf::TruncToInt32(std::round(v)); }
// The character to place on the first frame; 0 (move only) on later ones.
int16_t OnFirst(bool first, int16_t character) { return first ? character : int16_t{0}; }

swf::SwfRgba Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return {r, g, b, a}; }

// Placement at (x, y) pixels, scaled and turned clockwise by degrees about the
// character's origin.
CMatrix Transform(double x, double y, double scale, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    CMatrix m;
    m.m_hasScale = 1;
    m.m_scaleX = m.m_scaleY = Fixed16(scale * std::cos(radians));
    const int32_t skew = Fixed16(scale * std::sin(radians));
    if (skew != 0) {
        m.m_hasRotate = 1;
        m.m_rotateSkew0 = skew;
        m.m_rotateSkew1 = -skew;
    }
    m.m_translateX = Twips(x);
    m.m_translateY = Twips(y);
    return m;
}

// Opacity as a factor, colour shifts as component values.
CColorTransform Tint(double alpha, int32_t addR = 0, int32_t addG = 0, int32_t addB = 0) {
    CColorTransform c;
    c.m_hasAlpha = 1;
    c.m_hasMult = 1;
    c.m_multA = Fixed8(alpha);
    if (addR != 0 || addG != 0 || addB != 0) {
        c.m_hasAdd = 1;
        c.m_addR = addR;
        c.m_addG = addG;
        c.m_addB = addB;
    }
    return c;
}

// Places a new character when `character` is set, else moves what is at the depth.
std::unique_ptr<swf::CPlaceObject> Place(int16_t depth, int16_t character, const CMatrix& matrix,
                                         const std::optional<CColorTransform>& cxform = {}) {
    auto p = std::make_unique<swf::CPlaceObject>();
    p->m_depth = depth;
    if (character != 0) {
        p->m_hasCharacter = 1;
        p->m_characterId = character;
    } else {
        p->m_move = 1;
    }
    p->m_hasMatrix = 1;
    p->m_matrix = matrix;
    if (cxform) {
        p->m_hasCxform = 1;
        p->m_cxform = *cxform;
    }
    return p;
}

// Shapes are centred on their origin, so that placements scale and turn them about
// their centre. Outlines are filled with fill style 1 and stroked with line style 1
// when the shape has one.
class ShapeBuilder {
public:
    ShapeBuilder(int16_t id, int32_t halfWidth, int32_t halfHeight, swf::CFillStyle fill,
                 std::optional<swf::CLineStyle> line = {})
        : shape_(std::make_unique<swf::CDefineShape>()) {
        const int32_t margin = line ? line->m_width / 2 : 0;
        shape_->m_id = id;
        shape_->m_bounds = {-halfWidth - margin, halfWidth + margin, -halfHeight - margin,
                            halfHeight + margin};
        shape_->m_styles.m_fillStyles.push_back(std::make_unique<swf::CFillStyle>(std::move(fill)));
        if (line) shape_->m_styles.m_lineStyles.push_back(std::make_unique<swf::CLineStyle>(*line));
    }

    void MoveTo(int32_t x, int32_t y) {
        auto r = std::make_unique<swf::CStyleChangeRecord>();
        r->m_hasMoveTo = 1;
        r->m_moveX = x;
        r->m_moveY = y;
        r->m_hasFillStyle0 = 1;
        r->m_fillStyle0 = 1;
        if (!shape_->m_styles.m_lineStyles.empty()) {
            r->m_hasLineStyle = 1;
            r->m_lineStyle = 1;
        }
        shape_->m_styles.m_records.push_back(std::move(r));
        x_ = x;
        y_ = y;
    }
    void LineTo(int32_t x, int32_t y) {
        shape_->m_styles.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(x - x_, y - y_));
        x_ = x;
        y_ = y;
    }
    void CurveTo(int32_t cx, int32_t cy, int32_t x, int32_t y) {
        shape_->m_styles.m_records.push_back(
            std::make_unique<swf::CCurvedEdgeRecord>(cx - x_, cy - y_, x - cx, y - cy));
        x_ = x;
        y_ = y;
    }
    std::unique_ptr<swf::CDefineShape> Finish() {
        shape_->m_styles.m_records.push_back(std::make_unique<swf::CShapeRecord>());
        return std::move(shape_);
    }

private:
    std::unique_ptr<swf::CDefineShape> shape_;
    int32_t x_ = 0, y_ = 0;
};

swf::CFillStyle Solid(swf::SwfRgba color) {
    swf::CFillStyle fill;
    fill.m_color = color;
    return fill;
}

swf::CLineStyle Outline(uint8_t width, swf::SwfRgba color) {
    swf::CLineStyle line;
    line.m_width = width;
    line.m_color = color;
    return line;
}

std::unique_ptr<swf::CDefineShape> Rectangle(int16_t id, double width, double height, swf::CFillStyle fill,
                                             std::optional<swf::CLineStyle> line = {}) {
    const int32_t w = Twips(width / 2), h = Twips(height / 2);
    ShapeBuilder b(id, w, h, std::move(fill), std::move(line));
    b.MoveTo(-w, -h);
    b.LineTo(w, -h);
    b.LineTo(w, h);
    b.LineTo(-w, h);
    b.LineTo(-w, -h);
    return b.Finish();
}

// A circle of eight quadratic curves, each control point on the tangents' crossing.
std::unique_ptr<swf::CDefineShape> Disc(int16_t id, double radius, swf::CFillStyle fill,
                                        swf::CLineStyle line) {
    const double r = radius * 20, step = std::numbers::pi / 4;
    const double reach = r / std::cos(step / 2);
    const auto at = [](double length, double angle) {
        return std::pair{swf::TruncToInt32(std::round(length * std::cos(angle))),
                         swf::TruncToInt32(std::round(length * std::sin(angle)))};
    };
    const int32_t extent = Twips(radius * 1.01);  // the curves bulge slightly past the radius
    ShapeBuilder b(id, extent, extent, std::move(fill), std::move(line));
    const auto start = at(r, 0);
    b.MoveTo(start.first, start.second);
    for (int k = 0; k < 8; ++k) {
        const auto control = at(reach, (k + 0.5) * step);
        const auto anchor = k == 7 ? start : at(r, (k + 1) * step);
        b.CurveTo(control.first, control.second, anchor.first, anchor.second);
    }
    return b.Finish();
}

// A 32 x 32 lossless bitmap made here: a colour ramp under a checkerboard, opaque.
std::unique_ptr<swf::CDefineBits> PictureBitmap() {
    auto bitmap = std::make_unique<swf::CDefineBits>(uint8_t{2}, 1);  // DefineBitsLossless2
    bitmap->m_id = kPictureBitmapId;
    bitmap->m_format = 5;  // 32-bit ARGB
    bitmap->m_width = kPictureSize;
    bitmap->m_height = kPictureSize;
    bitmap->m_data.reserve(kPictureSize * kPictureSize * 4);
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            bitmap->m_data.push_back(255);
            bitmap->m_data.push_back(static_cast<uint8_t>(x * 8));
            bitmap->m_data.push_back(static_cast<uint8_t>(y * 8));
            bitmap->m_data.push_back(light ? 0xE0 : 0x50);
        }
    }
    return bitmap;
}

// The bitmap shown at kPictureScale screen pixels per bitmap pixel.
std::unique_ptr<swf::CDefineShape> Picture() {
    swf::CFillStyle fill;
    fill.m_type = swf::kFillClippedBitmap;
    fill.m_bitmapId = kPictureBitmapId;
    const double size = kPictureSize * kPictureScale;
    fill.m_matrix = Transform(-size / 2, -size / 2, kPictureScale * 20, 0);
    return Rectangle(kPictureId, size, size, std::move(fill));
}

// A disc with the bar turning on it, one turn in its own twelve frames; it loops on
// its own while the main timeline moves it.
std::unique_ptr<swf::CSprite> Spinner() {
    auto sprite = std::make_unique<swf::CSprite>();
    sprite->m_id = kSpinnerId;
    sprite->m_bounds = {Twips(-41), Twips(41), Twips(-41), Twips(41)};
    for (int f = 0; f < kSpinnerFrames; ++f) {
        auto frame = std::make_unique<swf::CFrame>();
        if (f == 0) frame->m_places.push_back(Place(1, kDiscId, CMatrix{}));
        frame->m_places.push_back(Place(2, OnFirst(f == 0, kBarId), Transform(0, 0, 0.6, 30.0 * f)));
        sprite->m_frames.push_back(std::move(frame));
    }
    return sprite;
}

// A link button: lit while the pointer is over it, opening a page when clicked.
std::unique_ptr<swf::CDefineButton> LinkButton() {
    auto button = std::make_unique<swf::CDefineButton>();
    button->m_id = kButtonId;
    button->m_version = 2;
    button->m_bounds = {Twips(-60), Twips(60), Twips(-20), Twips(20)};
    button->m_records.push_back(
        std::make_unique<swf::CButtonRecord>(kButtonShapeId, int16_t{1}, true, false, false, true));
    auto lit = std::make_unique<swf::CButtonRecord>(kButtonShapeId, int16_t{2}, false, true, true, false);
    lit->m_cxform = Tint(1, 60, 60, 60);
    button->m_records.push_back(std::move(lit));
    swf::ActionList actions;
    actions.push_back(std::make_unique<swf::CActionGetUrl>("http://www.example.com/", "_blank"));
    button->m_conditions.push_back(std::make_unique<swf::CActionCondition>(kOnRelease, std::move(actions)));
    return button;
}

}  // namespace

std::unique_ptr<engine::CMovie> BuildDemoMovie() {
    auto movie = std::make_unique<engine::CMovie>();
    movie->m_width = kDemoWidth;
    movie->m_height = kDemoHeight;
    movie->m_frameRate = kDemoFrameRate;
    movie->m_bgRed = 0x1E;
    movie->m_bgGreen = 0x2A;
    movie->m_bgBlue = 0x44;

    movie->m_shapes.push_back(Rectangle(kBarId, 100, 40, Solid(Rgba(0xE0, 0x30, 0x30))));
    movie->m_bitmaps.push_back(PictureBitmap());
    movie->m_shapes.push_back(Picture());
    movie->m_shapes.push_back(
        Disc(kDiscId, 40, Solid(Rgba(0xFF, 0xD7, 0x00)), Outline(40, Rgba(0x40, 0x30, 0x00))));
    movie->m_sprites.push_back(Spinner());
    movie->m_shapes.push_back(Rectangle(kButtonShapeId, 120, 40, Solid(Rgba(0x20, 0x90, 0x40)),
                                        Outline(40, Rgba(0xFF, 0xFF, 0xFF))));
    movie->m_buttons.push_back(LinkButton());

    for (int f = 0; f < kDemoFrames; ++f) {
        auto frame = std::make_unique<swf::CFrame>();
        const bool first = f == 0;
        const double t = static_cast<double>(f) / (kDemoFrames - 1);
        if (first) frame->m_controlTags.push_back(std::make_unique<swf::CCTFrameLabel>("demo"));

        // The picture fades in, grows and swings.
        frame->m_places.push_back(Place(kPictureDepth, OnFirst(first, kPictureId),
                                        Transform(150, 170, 0.5 + t, -20 + 40 * t), Tint(t)));
        // The bar crosses the stage turning once, swelling, from red to blue.
        frame->m_places.push_back(Place(kBarDepth, OnFirst(first, kBarId),
                                        Transform(60 + 430 * t, 330, 1 + 0.5 * std::sin(std::numbers::pi * t), 360 * t),
                                        Tint(1, Round(-100 * t), 0, Round(180 * t))));
        // The spinner arcs over the top, fades out and leaves.
        if (f < kSpinnerRemovedAt) {
            const double fade = f < kSpinnerFadeFrom ? 1
                                                     : 1 - static_cast<double>(f - kSpinnerFadeFrom) /
                                                               (kSpinnerRemovedAt - kSpinnerFadeFrom);
            frame->m_places.push_back(Place(
                kSpinnerDepth, OnFirst(first, kSpinnerId),
                Transform(275 - 180 * std::cos(std::numbers::pi * t), 140 - 80 * std::sin(std::numbers::pi * t),
                          1 + 0.3 * std::sin(4 * std::numbers::pi * t), 0),
                Tint(fade)));
        } else if (f == kSpinnerRemovedAt) {
            frame->m_removes.push_back(std::make_unique<swf::CRemoveObject>(kSpinnerDepth, 2, kSpinnerId));
        }
        if (first) frame->m_places.push_back(Place(kButtonDepth, kButtonId, Transform(470, 50, 1, 0)));

        if (f == kDemoFrames - 1) {
            swf::ActionList stop;
            stop.push_back(std::make_unique<swf::CActionStop>());
            frame->m_controlTags.push_back(std::make_unique<swf::CCTDoAction>(std::move(stop)));
        }
        movie->m_frames.push_back(std::move(frame));
    }
    return movie;
}

}  // namespace kino::cli
