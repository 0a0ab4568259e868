// The renderer, checked pixel by pixel on small movies: fills on either side of their
// edges, holes, colour transforms, gradients, bitmaps, masks, texts, morph shapes and the
// stage's fit into pictures of other shapes.

#include <gtest/gtest.h>

#include "playermovies.h"
#include "swf/definebits.h"
#include "swf/definefont.h"
#include "swf/definemorphshape.h"
#include "swf/definetext.h"

namespace kino::player::test {
namespace {

using namespace kino::swf;

using Color = std::vector<int>;

void ExpectNear(const Color& actual, const Color& expected, int tolerance = 2) {
    ASSERT_EQ(actual.size(), 3u);
    for (size_t c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c;
}

// A 100 x 100 stage with one rectangle of 40 x 40 pixels at (20, 30).
std::unique_ptr<engine::CMovie> OneRect(std::unique_ptr<CFillStyle> fill, bool leftSide = false) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 800, 800, std::move(fill), leftSide));
    Place(AddFrame(*movie), 1, 1, Translate(400, 600));
    return movie;
}

TEST(Render, SolidFillOnEitherSideOfItsEdges) {
    for (const bool leftSide : {false, true}) {
        SCOPED_TRACE(leftSide ? "fill style 0" : "fill style 1");
        CPlayer player;
        auto movie = OneRect(Solid(200, 20, 10), leftSide);
        Load(player, *movie);
        const QImage image = Picture(player);
        ExpectNear(Rgb(image, 40, 50), {200, 20, 10}, 0);
        ExpectNear(Rgb(image, 10, 10), {255, 255, 255}, 0);
        ExpectNear(Rgb(image, 61, 50), {255, 255, 255}, 0);
        ExpectNear(Rgb(image, 40, 71), {255, 255, 255}, 0);
    }
}

TEST(Render, ContourInsideContourOfTheSameFillIsAHole) {
    auto movie = NewMovie();
    auto shape = RectShape(1, 0, 0, 1600, 1600, Solid(0, 0, 255));
    auto& records = shape->m_styles.m_records;
    records.pop_back();  // the end record
    auto move = std::make_unique<CStyleChangeRecord>();
    move->m_hasMoveTo = 1;
    move->m_moveX = 400;
    move->m_moveY = 400;
    move->m_hasFillStyle1 = 1;
    move->m_fillStyle1 = 0;
    move->m_hasFillStyle0 = 1;
    move->m_fillStyle0 = 1;
    records.push_back(std::move(move));
    for (const auto& step : {std::pair{800, 0}, {0, 800}, {-800, 0}, {0, -800}})
        records.push_back(std::make_unique<CStraightEdgeRecord>(step.first, step.second));
    records.push_back(std::make_unique<CShapeRecord>());
    movie->m_shapes.push_back(std::move(shape));
    Place(AddFrame(*movie), 1, 1, Translate(200, 200));
    CPlayer player;
    Load(player, *movie);
    const QImage image = Picture(player);
    ExpectNear(Rgb(image, 15, 15), {0, 0, 255}, 0);
    ExpectNear(Rgb(image, 50, 50), {255, 255, 255}, 0);  // the hole
}

TEST(Render, ColourTransformsMultiplyAddAndClamp) {
    struct Case {
        const char* name;
        int multR, multG, multB, multA, addR, addG, addB, addA;
        Color expected;
    };
    // Fill (100, 150, 200) over white.
    const Case cases[] = {
        {"identity", 256, 256, 256, 256, 0, 0, 0, 0, {100, 150, 200}},
        {"half red, plus blue", 128, 256, 256, 256, 0, 0, 100, 0, {50, 150, 255}},
        {"negative add clamps at 0", 256, 256, 256, 256, -255, 0, 0, 0, {0, 150, 200}},
        {"half alpha over white", 256, 256, 256, 128, 0, 0, 0, 0, {177, 202, 227}},
        {"alpha 0", 256, 256, 256, 0, 0, 0, 0, 0, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto movie = OneRect(Solid(100, 150, 200));
        CPlaceObject& place = *movie->m_frames[0]->m_places[0];
        place.m_hasCxform = 1;
        place.m_cxform.m_hasMult = place.m_cxform.m_hasAdd = 1;
        place.m_cxform.m_multR = c.multR;
        place.m_cxform.m_multG = c.multG;
        place.m_cxform.m_multB = c.multB;
        place.m_cxform.m_multA = c.multA;
        place.m_cxform.m_addR = c.addR;
        place.m_cxform.m_addG = c.addG;
        place.m_cxform.m_addB = c.addB;
        place.m_cxform.m_addA = c.addA;
        CPlayer player;
        Load(player, *movie);
        ExpectNear(Rgb(Picture(player), 40, 50), c.expected);
    }
}

TEST(Render, NestedSpritesConcatenateMatricesAndColourTransforms) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(0, 200, 0)));
    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 2;
    CPlaceObject& inner = Place(AddFrame(*sprite), 1, 1, Translate(100, 100));
    inner.m_hasCxform = 1;
    inner.m_cxform.m_hasAdd = 1;
    inner.m_cxform.m_addR = 100;
    movie->m_sprites.push_back(std::move(sprite));
    CPlaceObject& outer = Place(AddFrame(*movie), 2, 1, Scale(2, 2, 400, 400));
    outer.m_hasCxform = 1;
    outer.m_cxform.m_hasMult = 1;
    outer.m_cxform.m_multR = 128;
    outer.m_cxform.m_multG = 128;
    CPlayer player;
    Load(player, *movie);
    const QImage image = Picture(player);
    // The square is 10 px at 2x = 20 px, from (20 + 10, 20 + 10).
    ExpectNear(Rgb(image, 40, 40), {50, 100, 0}, 1);
    ExpectNear(Rgb(image, 28, 40), {255, 255, 255}, 0);
    ExpectNear(Rgb(image, 51, 40), {255, 255, 255}, 0);
}

TEST(Render, LinearAndRadialGradients) {
    // A gradient across the 40-pixel square: its matrix maps the 32768-unit gradient
    // square onto 800 twips.
    for (const uint8_t type : {kFillLinearGradient, kFillRadialGradient}) {
        SCOPED_TRACE(type == kFillLinearGradient ? "linear" : "radial");
        auto fill = std::make_unique<CFillStyle>();
        fill->m_type = type;
        fill->m_matrix = Scale(800.0 / 32768, 800.0 / 32768, 400, 400);
        fill->m_gradient = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}};
        CPlayer player;
        auto movie = OneRect(std::move(fill));
        Load(player, *movie);
        const QImage image = Picture(player);
        if (type == kFillLinearGradient) {
            EXPECT_GT(Rgb(image, 21, 50)[0], 240);
            EXPECT_GT(Rgb(image, 58, 50)[2], 240);
            ExpectNear(Rgb(image, 40, 50), {128, 0, 127}, 8);
        } else {
            EXPECT_GT(Rgb(image, 40, 50)[0], 240);  // the centre
            EXPECT_GT(Rgb(image, 21, 31)[2], 240);  // a corner, past the radius
        }
    }
}

// A 2 x 2 bitmap: red, green / blue, half-transparent white.
std::unique_ptr<CDefineBits> Checker(int16_t id) {
    auto bits = std::make_unique<CDefineBits>(2, 2);
    bits->m_id = id;
    bits->m_format = 5;
    bits->m_width = 2;
    bits->m_height = 2;
    bits->m_data = {255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 128, 128, 128};
    return bits;
}

// A movie of a magnified 2 x 2 bitmap: each of its pixels 20 x 20 screen pixels, in a
// square from (10, 10) of 40 (clipped) or 80 (repeating) pixels.
std::unique_ptr<engine::CMovie> MagnifiedChecker(uint8_t type) {
    auto movie = NewMovie();
    movie->m_bitmaps.push_back(Checker(1));
    auto fill = std::make_unique<CFillStyle>();
    fill->m_type = type;
    fill->m_bitmapId = 1;
    fill->m_matrix = Scale(400, 400);
    const int32_t size = type == kFillClippedBitmap ? 800 : 1600;
    movie->m_shapes.push_back(RectShape(2, 0, 0, size, size, std::move(fill)));
    Place(AddFrame(*movie), 2, 1, Translate(200, 200));
    return movie;
}

TEST(Render, ClippedAndRepeatingBitmapFills) {
    for (const uint8_t type : {kFillClippedBitmap, kFillRepeatingBitmap}) {
        SCOPED_TRACE(type == kFillClippedBitmap ? "clipped" : "repeating");
        auto movie = MagnifiedChecker(type);
        CPlayer player;
        Load(player, *movie);
        const QImage image = Picture(player);
        // A SWF 5 movie's bitmaps are not smoothed: each pixel is a square of its colour.
        ExpectNear(Rgb(image, 11, 11), {255, 0, 0}, 0);
        ExpectNear(Rgb(image, 29, 11), {255, 0, 0}, 0);
        ExpectNear(Rgb(image, 30, 11), {0, 255, 0}, 0);
        ExpectNear(Rgb(image, 20, 40), {0, 0, 255}, 0);
        ExpectNear(Rgb(image, 40, 40), {255, 255, 255}, 1);  // half white over white
        if (type == kFillRepeatingBitmap) ExpectNear(Rgb(image, 60, 60), {255, 0, 0}, 0);
        else ExpectNear(Rgb(image, 60, 60), {255, 255, 255}, 0);
    }
}

TEST(Render, BitmapsOfSwf8MoviesAreSmoothed) {
    auto movie = MagnifiedChecker(kFillClippedBitmap);
    std::vector<uint8_t> bytes = movie->WriteSwfToBytes();
    bytes[3] = 8;  // the version: the fill's type asks for smoothing, which SWF 8 honours
    CPlayer player;
    ASSERT_TRUE(player.LoadBytes(bytes));
    const QImage image = Picture(player);
    // Near the border of red and green both blend; the middle of a pixel keeps its colour.
    const std::vector<int> border = Rgb(image, 29, 15);
    EXPECT_GT(border[0], 100);
    EXPECT_GT(border[1], 60);
    ExpectNear(Rgb(image, 20, 20), {255, 0, 0}, 16);
}

TEST(Render, ClipDepthMasksTheDepthsUpToIt) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 2000, 2000, Solid(255, 0, 0)));  // mask
    movie->m_shapes.push_back(RectShape(2, 0, 0, 2000, 2000, Solid(0, 0, 255)));
    CFrame& frame = AddFrame(*movie);
    CPlaceObject& mask = Place(frame, 1, 1, Scale(0.5, 1));  // the left half
    mask.m_hasClipDepth = 1;
    mask.m_clipDepth = 2;
    Place(frame, 2, 2);  // masked
    Place(frame, 2, 3, Translate(0, 1000)).m_hasCharacter = 1;  // not masked: lower half
    CPlayer player;
    Load(player, *movie);
    const QImage image = Picture(player);
    ExpectNear(Rgb(image, 20, 20), {0, 0, 255}, 0);     // masked content inside the mask
    ExpectNear(Rgb(image, 80, 20), {255, 255, 255}, 0);  // outside the mask
    ExpectNear(Rgb(image, 80, 80), {0, 0, 255}, 0);     // depth 3 is not masked
}

TEST(Render, TextFromEmbeddedGlyphs) {
    auto movie = NewMovie();
    auto font = std::make_unique<CDefineFont>();
    font->m_id = 1;
    // One glyph: a square of half the EM, standing on the baseline.
    auto glyph = std::make_unique<CShape>();
    auto start = std::make_unique<CStyleChangeRecord>();
    start->m_hasMoveTo = 1;
    start->m_moveY = -512;
    start->m_hasFillStyle1 = 1;
    start->m_fillStyle1 = 1;
    glyph->m_records.push_back(std::move(start));
    for (const auto& step : {std::pair{512, 0}, {0, 512}, {-512, 0}, {0, -512}})
        glyph->m_records.push_back(std::make_unique<CStraightEdgeRecord>(step.first, step.second));
    glyph->m_records.push_back(std::make_unique<CShapeRecord>());
    font->m_glyphs.push_back(std::move(glyph));
    font->m_fontInfo.m_codes = {'A'};
    font->m_fontInfo.m_name = "Square";
    movie->m_fonts.push_back(std::move(font));
    auto text = std::make_unique<CDefineText>();
    text->m_id = 2;
    text->m_bounds = {0, 1600, -400, 0};
    auto style = std::make_unique<CTextStyleChangeRecord>();
    style->m_hasFont = style->m_hasColor = style->m_hasXOffset = style->m_hasYOffset = 1;
    style->m_fontId = 1;
    style->m_textHeight = 800;  // 40 px: each square is 20 px
    style->m_color = {0, 128, 0, 255};
    style->m_xOffset = 0;
    style->m_yOffset = 0;
    text->m_records.push_back(std::move(style));
    auto run = std::make_unique<CTextGlyphRecord>();
    for (int i = 0; i < 2; ++i) {
        auto entry = std::make_unique<CGlyphEntry>();
        entry->m_index = 0;
        entry->m_advance = 600;  // 30 px
        run->m_glyphs.push_back(std::move(entry));
    }
    text->m_records.push_back(std::move(run));
    movie->m_texts.push_back(std::move(text));
    Place(AddFrame(*movie), 2, 1, Translate(200, 1000));  // baseline at y = 50 px
    CPlayer player;
    Load(player, *movie);
    const QImage image = Picture(player);
    ExpectNear(Rgb(image, 20, 40), {0, 128, 0}, 0);    // first glyph: x 10..30, y 30..50
    ExpectNear(Rgb(image, 35, 40), {255, 255, 255}, 0);  // the gap
    ExpectNear(Rgb(image, 50, 40), {0, 128, 0}, 0);    // second glyph: x 40..60
    ExpectNear(Rgb(image, 20, 55), {255, 255, 255}, 0);  // below the baseline
}

TEST(Render, MorphShapeAtItsRatio) {
    auto movie = NewMovie();
    auto morph = std::make_unique<CDefineMorphShape>();
    morph->m_id = 1;
    auto fill = std::make_unique<CMorphFillStyle>();
    fill->m_startColor = {255, 0, 0, 255};
    fill->m_endColor = {0, 0, 255, 255};
    morph->m_fillStyles.push_back(std::move(fill));
    // A 20-pixel square at the left that ends as one at the right.
    for (const int32_t x : {0, 1200}) {
        CShape& edges = x == 0 ? morph->m_startEdges : morph->m_endEdges;
        auto start = std::make_unique<CStyleChangeRecord>();
        start->m_hasMoveTo = 1;
        start->m_moveX = x;
        start->m_moveY = 0;
        if (x == 0) {
            start->m_hasFillStyle1 = 1;
            start->m_fillStyle1 = 1;
        }
        edges.m_records.push_back(std::move(start));
        for (const auto& step : {std::pair{400, 0}, {0, 400}, {-400, 0}, {0, -400}})
            edges.m_records.push_back(std::make_unique<CStraightEdgeRecord>(step.first, step.second));
        edges.m_records.push_back(std::make_unique<CShapeRecord>());
    }
    morph->m_startBounds = {0, 400, 0, 400};
    morph->m_endBounds = {1200, 1600, 0, 400};
    movie->m_morphShapes.push_back(std::move(morph));
    CPlaceObject& place = Place(AddFrame(*movie), 1, 1, Translate(0, 400));
    place.m_hasRatio = 1;
    place.m_ratio = static_cast<int16_t>(32768);  // halfway: x 30..50 px, purple
    CPlayer player;
    Load(player, *movie);
    const QImage image = Picture(player);
    ExpectNear(Rgb(image, 40, 30), {128, 0, 127}, 2);
    ExpectNear(Rgb(image, 10, 30), {255, 255, 255}, 0);
    ExpectNear(Rgb(image, 70, 30), {255, 255, 255}, 0);
}

TEST(Render, StageShowsAllCentredWithBlackBars) {
    CPlayer player;
    auto movie = OneRect(Solid(200, 20, 10));
    movie->m_bgRed = 0;
    movie->m_bgGreen = 100;
    movie->m_bgBlue = 0;
    Load(player, *movie);
    // A 300 x 200 picture: the stage is 200 x 200 from x = 50.
    const QImage image = Picture(player, 300, 200);
    ExpectNear(Rgb(image, 25, 100), {0, 0, 0}, 0);
    ExpectNear(Rgb(image, 275, 100), {0, 0, 0}, 0);
    ExpectNear(Rgb(image, 55, 10), {0, 100, 0}, 0);
    ExpectNear(Rgb(image, 50 + 80, 100), {200, 20, 10}, 0);  // the square at (40, 60)..(80, 100)
    // Twice the zoom: the stage is 400 pixels high and overflows the picture all round.
    const QImage zoomed = [&] {
        QImage picture(300, 200, QImage::Format_RGB32);
        player.Render(picture, 2.0);
        return picture;
    }();
    ExpectNear(Rgb(zoomed, 150, 100), {200, 20, 10}, 0);  // stage (50, 50)
    ExpectNear(Rgb(zoomed, 5, 100), {0, 100, 0}, 0);  // stage (13.75, 50): background
    ExpectNear(Rgb(zoomed, 150 + 4 * 11, 100), {0, 100, 0}, 0);  // just right of the square
}

}  // namespace
}  // namespace kino::player::test
