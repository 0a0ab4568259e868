// Writes the movie that the real-player checks play: one object of every kind the
// writer produces, each in its own area of the stage and painted in flat colours, so
// that every area has one expected colour at its centre.
//
//   e2e_movie OUT.swf [JPEG]
//
// Stage 400 x 300 pixels at 12 frames per second, background (32, 64, 128).
//   frame 1  label "intro"; a solid red square (20, 20)-(100, 100); the JPEG in a
//            square (120, 20)-(200, 100); an 8 x 8 lossless bitmap of four flat
//            quadrants in a square (220, 20)-(300, 100)
//   frame 2  a two-frame sprite at (320, 20), 60 x 60: frame 1 teal, frame 2 replaces
//            it by light green and stops there; a button (20, 160)-(100, 240) whose
//            release runs GetURL "e2e-button-clicked" into "_blank"
//   frame 3  Stop; a 40 x 40 white square placed at (140, 160) scaled by 2 with the
//            colour transform (R x1, G x0.5, B x0, alpha x0.5)
// Keep tests/e2e/player.test.mjs in step with this layout.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/movie.h"
#include "swf/action.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/definebits.h"
#include "swf/definebutton.h"
#include "swf/defineshape.h"
#include "swf/frame.h"
#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swf/shaperecord.h"
#include "swf/sprite.h"

#ifndef KINORAMA_E2E_FIXTURES
#define KINORAMA_E2E_FIXTURES "tests/e2e/fixtures"
#endif

namespace {

using namespace kino::swf;

constexpr int32_t kTwips = 20;
constexpr int32_t kFixedOne = 0x10000;  // 1.0 in 16.16

enum CharacterId : int16_t {
    kRedSquare = 1,
    kJpegBitmap,
    kJpegSquare,
    kLosslessBitmap,
    kLosslessSquare,
    kSpriteTeal,
    kSpriteGreen,
    kSprite,
    kButtonFace,
    kButton,
    kWhiteSquare,
};

constexpr int16_t kButtonConditionRelease = 0x0008;  // OverDownToOverUp

CMatrix Translate(int32_t xPixels, int32_t yPixels) {
    CMatrix m;
    m.m_translateX = xPixels * kTwips;
    m.m_translateY = yPixels * kTwips;
    return m;
}

CMatrix Scale(int32_t fixed) {
    CMatrix m;
    m.m_hasScale = 1;
    m.m_scaleX = fixed;
    m.m_scaleY = fixed;
    return m;
}

// A square of side pixels from the shape origin, filled with fill and without outline.
std::unique_ptr<CDefineShape> Square(int16_t id, int32_t side, std::unique_ptr<CFillStyle> fill) {
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = id;
    const int32_t s = side * kTwips;
    shape->m_bounds = {0, s, 0, s};
    shape->m_styles.m_fillStyles.push_back(std::move(fill));

    auto start = std::make_unique<CStyleChangeRecord>();
    start->m_hasMoveTo = 1;
    start->m_hasFillStyle1 = 1;
    start->m_fillStyle1 = 1;
    auto& records = shape->m_styles.m_records;
    records.push_back(std::move(start));
    records.push_back(std::make_unique<CStraightEdgeRecord>(s, 0));
    records.push_back(std::make_unique<CStraightEdgeRecord>(0, s));
    records.push_back(std::make_unique<CStraightEdgeRecord>(-s, 0));
    records.push_back(std::make_unique<CStraightEdgeRecord>(0, -s));
    records.push_back(std::make_unique<CShapeRecord>());
    return shape;
}

std::unique_ptr<CFillStyle> Solid(uint8_t r, uint8_t g, uint8_t b) {
    return std::make_unique<CFillStyle>(uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16 |
                                        uint32_t{0xFF} << 24);
}

// A clipped bitmap fill that stretches a bitmap of bitmapSide pixels over side pixels.
std::unique_ptr<CFillStyle> BitmapFill(int16_t bitmapId, int32_t bitmapSide, int32_t side) {
    auto fill = std::make_unique<CFillStyle>();
    fill->m_type = kFillClippedBitmap;
    fill->m_bitmapId = bitmapId;
    // Bitmap pixels map to twips, so the scale carries the 20 twips of a pixel.
    fill->m_matrix = Scale(side * kTwips * kFixedOne / bitmapSide);
    return fill;
}

// A new character at depth, translated to (x, y) pixels.
std::unique_ptr<CPlaceObject> Place(int16_t id, int16_t depth, int32_t x, int32_t y) {
    auto place = std::make_unique<CPlaceObject>();
    place->m_hasCharacter = 1;
    place->m_characterId = id;
    place->m_depth = depth;
    place->m_hasMatrix = 1;
    place->m_matrix = Translate(x, y);
    return place;
}

std::unique_ptr<CCTDoAction> StopAction() {
    ActionList actions;
    actions.push_back(std::make_unique<CActionStop>());
    return std::make_unique<CCTDoAction>(std::move(actions));
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

// 8 x 8 ARGB pixels in four flat 4 x 4 quadrants: cyan, magenta / yellow, white.
std::vector<uint8_t> QuadrantPixels() {
    constexpr uint8_t kQuadrants[4][3] = {{0, 255, 255}, {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    std::vector<uint8_t> argb;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const auto& c = kQuadrants[(y / 4) * 2 + x / 4];
            argb.insert(argb.end(), {0xFF, c[0], c[1], c[2]});
        }
    }
    return argb;
}

std::unique_ptr<CSprite> TwoFrameSprite() {
    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = kSprite;
    sprite->m_bounds = {0, 60 * kTwips, 0, 60 * kTwips};

    auto first = std::make_unique<CFrame>();
    first->m_places.push_back(Place(kSpriteTeal, 1, 0, 0));

    auto second = std::make_unique<CFrame>();
    second->m_removes.push_back(std::make_unique<CRemoveObject>(1, 2, kSpriteTeal));
    second->m_controlTags.push_back(StopAction());
    second->m_places.push_back(Place(kSpriteGreen, 1, 0, 0));

    sprite->m_frames.push_back(std::move(first));
    sprite->m_frames.push_back(std::move(second));
    return sprite;
}

std::unique_ptr<CDefineButton> LinkButton() {
    auto button = std::make_unique<CDefineButton>();
    button->m_id = kButton;
    button->m_version = 2;
    button->m_bounds = {0, 80 * kTwips, 0, 80 * kTwips};
    button->m_records.push_back(std::make_unique<CButtonRecord>(kButtonFace, 1, true, true, true, true));
    ActionList actions;
    actions.push_back(std::make_unique<CActionGetUrl>("e2e-button-clicked", "_blank"));
    button->m_conditions.push_back(
        std::make_unique<CActionCondition>(kButtonConditionRelease, std::move(actions)));
    return button;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: e2e_movie OUT.swf [JPEG]\n");
        return 2;
    }
    const std::string jpegPath = argc == 3 ? argv[2] : KINORAMA_E2E_FIXTURES "/quadrants.jpg";

    kino::engine::CMovie movie;
    movie.m_width = 400;
    movie.m_height = 300;
    movie.m_frameRate = 12;
    movie.m_bgRed = 32;
    movie.m_bgGreen = 64;
    movie.m_bgBlue = 128;

    // A complete JPEG file, written as DefineBitsJPEG2 without separate tables.
    auto jpeg = std::make_unique<CDefineBits>(uint8_t{2}, 0);
    jpeg->m_id = kJpegBitmap;
    if (!ReadFile(jpegPath, jpeg->m_data)) {
        std::fprintf(stderr, "e2e_movie: cannot read %s\n", jpegPath.c_str());
        return 1;
    }
    movie.m_bitmaps.push_back(std::move(jpeg));

    auto lossless = std::make_unique<CDefineBits>(uint8_t{2}, 1);
    lossless->m_id = kLosslessBitmap;
    lossless->m_format = 5;
    lossless->m_width = 8;
    lossless->m_height = 8;
    lossless->m_data = QuadrantPixels();
    movie.m_bitmaps.push_back(std::move(lossless));

    movie.m_shapes.push_back(Square(kRedSquare, 80, Solid(255, 0, 0)));
    movie.m_shapes.push_back(Square(kJpegSquare, 80, BitmapFill(kJpegBitmap, 32, 80)));
    movie.m_shapes.push_back(Square(kLosslessSquare, 80, BitmapFill(kLosslessBitmap, 8, 80)));
    movie.m_shapes.push_back(Square(kSpriteTeal, 60, Solid(0, 160, 160)));
    movie.m_shapes.push_back(Square(kSpriteGreen, 60, Solid(120, 255, 120)));
    movie.m_shapes.push_back(Square(kButtonFace, 80, Solid(255, 140, 0)));
    movie.m_shapes.push_back(Square(kWhiteSquare, 40, Solid(255, 255, 255)));
    movie.m_sprites.push_back(TwoFrameSprite());
    movie.m_buttons.push_back(LinkButton());

    auto frame1 = std::make_unique<CFrame>();
    frame1->m_controlTags.push_back(std::make_unique<CCTFrameLabel>("intro"));
    frame1->m_places.push_back(Place(kRedSquare, 1, 20, 20));
    frame1->m_places.push_back(Place(kJpegSquare, 2, 120, 20));
    frame1->m_places.push_back(Place(kLosslessSquare, 3, 220, 20));

    auto frame2 = std::make_unique<CFrame>();
    frame2->m_places.push_back(Place(kSprite, 4, 320, 20));
    frame2->m_places.push_back(Place(kButton, 5, 20, 160));

    auto frame3 = std::make_unique<CFrame>();
    frame3->m_controlTags.push_back(StopAction());
    auto tinted = Place(kWhiteSquare, 6, 140, 160);
    tinted->m_matrix.m_hasScale = 1;
    tinted->m_matrix.m_scaleX = 2 * kFixedOne;
    tinted->m_matrix.m_scaleY = 2 * kFixedOne;
    tinted->m_hasCxform = 1;
    tinted->m_cxform.m_hasMult = 1;
    tinted->m_cxform.m_hasAlpha = 1;
    tinted->m_cxform.m_multR = 256;
    tinted->m_cxform.m_multG = 128;
    tinted->m_cxform.m_multB = 0;
    tinted->m_cxform.m_multA = 128;
    frame3->m_places.push_back(std::move(tinted));

    movie.m_frames.push_back(std::move(frame1));
    movie.m_frames.push_back(std::move(frame2));
    movie.m_frames.push_back(std::move(frame3));

    if (!movie.WriteSwf(argv[1])) {
        std::fprintf(stderr, "e2e_movie: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
