/*
 * Builds the sample movies that the import tests write to SWF bytes and read back. Each factory
 * starts from NewMovie's shared header and fills the movie's definition lists through small
 * builders for style changes, edges, fills, bitmaps, glyphs and text runs. It then adds frames
 * that place, move or remove those definitions by id. SampleMovies pairs each factory with a name
 * and the lowest id it defines, and the round-trip test starts its reader at that id, so within
 * each sample the ids run on from it without gaps. CompiledLikeMovie is kept out of that list: it
 * carries labels, a sound and a sound start, which the reading test expects to be dropped.
 */
#include "samplemovies.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "swf/action.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/ctstartsound.h"
#include "swf/definesound.h"
#include "swf/shaperecord.h"
#include "swf/swfcodes.h"
#include "../swf/placeobjects.h"

namespace kino::swfimport::test {

namespace {

using engine::CMovie;
using namespace kino::swf;

// Header values every sample shares. NoFrames and CompiledLikeMovie overwrite the stage size or
// rate after this call, so those changes must come after NewMovie, not before.
std::unique_ptr<CMovie> NewMovie() {
    auto movie = std::make_unique<CMovie>();
    movie->m_width = 320;
    movie->m_height = 240;
    movie->m_frameRate = 15;
    movie->m_bgRed = 12;
    movie->m_bgGreen = 34;
    movie->m_bgBlue = 56;
    return movie;
}

// The frame is returned by reference and stays valid when later frames are added, because the
// vector holds unique_ptrs and only the pointers move; Placements keeps `first` while adding more
// frames.
CFrame& AddFrame(CMovie& movie) {
    movie.m_frames.push_back(std::make_unique<CFrame>());
    return *movie.m_frames.back();
}

// Same as the movie overload, for a sprite's own timeline. The sprite's m_frameCount is not
// touched here, so Sprites sets it to match the frames it adds.
CFrame& AddFrame(CSprite& sprite) {
    sprite.m_frames.push_back(std::make_unique<CFrame>());
    return *sprite.m_frames.back();
}

// Only the translation is written; the scale and rotate fields keep whatever CMatrix's default
// constructor gives them.
CMatrix Translate(int32_t x, int32_t y) {
    CMatrix m;
    m.m_translateX = x;
    m.m_translateY = y;
    return m;
}

// Both flags are set, so the scale and rotate terms are present even when zero, as in
// ScaleRotate(20 << 16, 20 << 16, 0, 0, 0, 0). Values go in as raw fields; 0x10000 is 1.0 in the
// 16.16 fixed point that SWF matrices use.
CMatrix ScaleRotate(int32_t sx, int32_t sy, int32_t r0, int32_t r1, int32_t x, int32_t y) {
    CMatrix m = Translate(x, y);
    m.m_hasScale = 1;
    m.m_scaleX = sx;
    m.m_scaleY = sy;
    m.m_hasRotate = 1;
    m.m_rotateSkew0 = r0;
    m.m_rotateSkew1 = r1;
    return m;
}

using swf::test::Move;
using swf::test::Place;

// A negative index means the field is absent: its flag becomes 0 and its value 0, while any value
// of 0 or more sets the flag. So StyleChange(false, 0, 0, -1, 1, 2) changes only fill style 1 and
// the line style, and StyleChange(true, -300, 5, 0, -1, 0) moves the pen and sets fill 0 and the
// line to index 0.
std::unique_ptr<CStyleChangeRecord> StyleChange(bool move, int32_t x, int32_t y, int32_t fill0,
                                                int32_t fill1, int32_t line) {
    auto change = std::make_unique<CStyleChangeRecord>();
    change->m_hasMoveTo = move ? 1 : 0;
    change->m_moveX = x;
    change->m_moveY = y;
    change->m_hasFillStyle0 = fill0 >= 0 ? 1 : 0;
    change->m_fillStyle0 = fill0 >= 0 ? fill0 : 0;
    change->m_hasFillStyle1 = fill1 >= 0 ? 1 : 0;
    change->m_fillStyle1 = fill1 >= 0 ? fill1 : 0;
    change->m_hasLineStyle = line >= 0 ? 1 : 0;
    change->m_lineStyle = line >= 0 ? line : 0;
    return change;
}

using Records = std::vector<std::unique_ptr<CShapeRecord>>;

// Appends a straight edge given as a delta from the current pen position.
void Line(Records& records, int32_t dx, int32_t dy) {
    records.push_back(std::make_unique<CStraightEdgeRecord>(dx, dy));
}

// Appends a quadratic curve: the control point as a delta from the pen, then the anchor as a delta
// from that control point.
void Curve(Records& records, int32_t cx, int32_t cy, int32_t ax, int32_t ay) {
    records.push_back(std::make_unique<CCurvedEdgeRecord>(cx, cy, ax, ay));
}

// A default CShapeRecord is the end record, which the reading test reads back as kShapeRecordEnd;
// every shape and glyph built in this file appends one last.
void End(Records& records) { records.push_back(std::make_unique<CShapeRecord>()); }

// A bitmapId of -1 is the no-bitmap case Shapes uses; when no matrix is given, a value-initialised
// CMatrix is used.
std::unique_ptr<CFillStyle> BitmapFill(uint8_t type, int16_t bitmapId, CMatrix matrix = {}) {
    auto fill = std::make_unique<CFillStyle>();
    fill->m_type = type;
    fill->m_bitmapId = bitmapId;
    fill->m_matrix = matrix;
    return fill;
}

// The width is a uint8_t, so line widths built here stay within 0 to 255; SolidShape uses 255, the
// top of that range.
std::unique_ptr<CLineStyle> LineStyle(uint8_t width, SwfRgba color) {
    auto line = std::make_unique<CLineStyle>();
    line->m_width = width;
    line->m_color = color;
    return line;
}

// Solid fill and two line styles; edges of every form, a long line the writer splits, a
// curve; pen moves both ways.
std::unique_ptr<CDefineShape> SolidShape(int16_t id) {
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = id;
    shape->m_bounds = {-20, 220, -10, 70010};
    shape->m_styles.m_fillStyles.push_back(std::make_unique<CFillStyle>(0x80CC6633u));
    shape->m_styles.m_lineStyles.push_back(LineStyle(20, {1, 2, 3, 255}));
    shape->m_styles.m_lineStyles.push_back(LineStyle(255, {200, 100, 0, 128}));
    Records& r = shape->m_styles.m_records;
    // In SWF, style indices start at 1 and 0 means no style; with one fill and two line styles,
    // fill0 = 1 and line = 1 select the first of each.
    r.push_back(StyleChange(true, 10, -10, 1, -1, 1));
    Line(r, 100, 0);
    Line(r, 0, 70000);
    Line(r, -50, 60);
    // A zero-length straight edge; an all-zero curve follows the next style change, so degenerate
    // edges of both kinds go through the round trip.
    Line(r, 0, 0);
    Curve(r, 30, 40, -20, 10);
    // No pen move. Fill 0 is left as it was, and fill 1 and the second line style are switched on.
    r.push_back(StyleChange(false, 0, 0, -1, 1, 2));
    Curve(r, 0, 0, 0, 0);
    // Index 0 with its flag set clears fill 0 and the line style, unlike -1, which leaves them
    // unchanged.
    r.push_back(StyleChange(true, -300, 5, 0, -1, 0));
    Line(r, -60, -70000);
    End(r);
    return shape;
}

// Linear and radial gradients, then a style change that brings new style arrays (and
// with them new index widths for the records after it).
std::unique_ptr<CDefineShape> GradientShape(int16_t id) {
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = id;
    shape->m_bounds = {0, 400, 0, 300};
    auto linear = std::make_unique<CFillStyle>();
    linear->m_type = kFillLinearGradient;
    // Negative scale and rotate terms, so these matrix fields carry sign bits.
    linear->m_matrix = ScaleRotate(0x8000, -0x4000, 0x1234, -0x100, 300, -40);
    // Ratios 0, 128 and 255 with three different alphas; the radial gradient below has only two
    // entries.
    linear->m_gradient = {{0, {255, 0, 0, 255}}, {128, {0, 255, 0, 100}}, {255, {0, 0, 255, 0}}};
    shape->m_styles.m_fillStyles.push_back(std::move(linear));
    auto radial = std::make_unique<CFillStyle>();
    radial->m_type = kFillRadialGradient;
    radial->m_gradient = {{10, {1, 1, 1, 1}}, {20, {2, 2, 2, 2}}};
    shape->m_styles.m_fillStyles.push_back(std::move(radial));
    Records& r = shape->m_styles.m_records;
    // fill0 and fill1 name the two gradients, indices 1 and 2.
    r.push_back(StyleChange(true, 0, 0, 1, 2, -1));
    Line(r, 400, 300);
    // Both fill flags are set with index 0, which clears the fills. With m_newStyles the record
    // also carries its own arrays: three solid fills and one line style that take the place of the
    // two gradients.
    auto fresh = StyleChange(false, 0, 0, 0, 0, -1);
    fresh->m_newStyles = 1;
    for (uint32_t c : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u})
        fresh->m_styles.m_fillStyles.push_back(std::make_unique<CFillStyle>(c));
    fresh->m_styles.m_lineStyles.push_back(LineStyle(3, {9, 8, 7, 255}));
    r.push_back(std::move(fresh));
    r.push_back(StyleChange(true, 5, 5, 3, -1, 1));
    Line(r, -400, 0);
    End(r);
    return shape;
}

// In SWF's lossless formats, 3 is colour-mapped with one byte per pixel, 4 uses two bytes and 5
// uses four; only format 3 keeps a colour count. Palette entries take four bytes (RGBA) for
// version 2 and three (RGB) otherwise, and both palette and pixels are filled with repeating byte
// patterns. Example: Lossless(105, 1, 3, 3, 2, 3) gives a 9-byte RGB palette and rows of 3 bytes
// padded to 4, so 8 data bytes.
std::unique_ptr<CDefineBits> Lossless(int16_t id, uint8_t version, uint8_t format, int16_t width,
                                      int16_t height, int32_t colors) {
    auto bits = std::make_unique<CDefineBits>(version, 1);
    bits->m_id = id;
    bits->m_format = format;
    bits->m_width = width;
    bits->m_height = height;
    bits->m_colorCount = format == 3 ? colors : 0;
    const size_t entry = version == 2 ? 4 : 3;
    std::vector<uint8_t>& palette = version == 2 ? bits->m_paletteRgba : bits->m_paletteRgb;
    for (size_t i = 0; i < static_cast<size_t>(bits->m_colorCount) * entry; ++i)
        palette.push_back(static_cast<uint8_t>(i * 37 + 5));
    const size_t pixel = format == 5 ? 4 : format == 4 ? 2 : 1;
    size_t row = static_cast<size_t>(width) * pixel;
    // `(row + 3) & ~3` rounds up to the next multiple of four, so 3 becomes 4 and 6 becomes 8.
    // Format 5 rows are already a multiple of four.
    if (format != 5) row = (row + 3) & ~size_t{3};
    for (size_t i = 0; i < row * static_cast<size_t>(height); ++i)
        bits->m_data.push_back(static_cast<uint8_t>(i * 13 + 1));
    return bits;
}

// Tables, image bytes and alpha are moved in as given. The alpha defaults to empty, which the
// version 1 and 2 entries in Bitmaps rely on.
std::unique_ptr<CDefineBits> Jpeg(int16_t id, uint8_t version, std::vector<uint8_t> tables,
                                  std::vector<uint8_t> data, std::vector<uint8_t> alpha = {}) {
    auto bits = std::make_unique<CDefineBits>(version, 0);
    bits->m_id = id;
    bits->m_tables = std::move(tables);
    bits->m_data = std::move(data);
    bits->m_alpha = std::move(alpha);
    return bits;
}

// Stand-ins for JPEG bytes: encoding tables without markers, and a whole image file.
const std::vector<uint8_t> kTables = {0xFF, 0xDB, 0x00, 0x05, 0x01, 0x02, 0xFF, 0xC4, 0x00, 0x03, 0x07};
// Bitmaps and CompiledLikeMovie both use kImage, so several bitmaps carry the same image bytes
// under different ids and versions.
const std::vector<uint8_t> kImage = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x04, 0x11, 0x22,
                                     0xFF, 0xDA, 0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD9};

// A closed outline with fill 1 and no line. For size 100 the pen starts at (0, -100), goes to
// (100, -100), curves through control (100, -50) to (50, 0) and returns to (0, -100). A glyph has
// no style arrays, so the style change only selects the fill.
std::unique_ptr<CShape> Glyph(int32_t size) {
    auto glyph = std::make_unique<CShape>();
    Records& r = glyph->m_records;
    r.push_back(StyleChange(true, 0, -size, -1, 1, -1));
    Line(r, size, 0);
    Curve(r, 0, size / 2, -size / 2, size / 2);
    Line(r, -size / 2, -size);
    End(r);
    return glyph;
}

// A version 1 font with one glyph per code, sized 100, 150, 200 and so on. Its name and codes sit
// only in m_fontInfo, whose m_fontId is the font's own id so the info refers to this font. An
// empty code list gives a font with no glyphs.
std::unique_ptr<CDefineFont> Font1(int16_t id, std::vector<uint16_t> codes) {
    auto font = std::make_unique<CDefineFont>();
    font->m_id = id;
    font->m_version = 1;
    for (size_t i = 0; i < codes.size(); ++i) font->m_glyphs.push_back(Glyph(100 + 50 * static_cast<int32_t>(i)));
    font->m_fontInfo.m_fontId = id;
    font->m_fontInfo.m_name = "Serif";
    font->m_fontInfo.m_codes = std::move(codes);
    return font;
}

// A version 2 font with three glyphs of sizes 300, 310 and 320, and codes 'x', 'y' and 0xC4, the
// last above seven bits. With layout it is bold and gets ascent, descent, a negative leading, one
// advance and one bounds rectangle per glyph, and two kerning pairs over 'x' and 'y'. Without
// layout it clears m_ansi, sets Shift-JIS and italic, and leaves every layout list empty.
std::unique_ptr<CDefineFont> Font2(int16_t id, bool layout) {
    auto font = std::make_unique<CDefineFont>();
    font->m_id = id;
    font->m_version = 2;
    font->m_name = layout ? "Sans" : "Mono";
    if (layout) {
        font->m_bold = 1;
    } else {
        font->m_ansi = 0;
        font->m_shiftJis = 1;
        font->m_italic = 1;
    }
    for (int i = 0; i < 3; ++i) font->m_glyphs.push_back(Glyph(300 + 10 * i));
    font->m_codes = {'x', 'y', 0xC4};
    if (layout) {
        font->m_ascent = 900;
        font->m_descent = 210;
        font->m_leading = -5;
        font->m_advances = {512, -20, 1000};
        font->m_glyphBounds = {{0, 300, -300, 0}, {-10, 310, -310, 10}, {0, 0, 0, 0}};
        for (auto [a, b, adjust] : {std::tuple{'x', 'y', -30}, std::tuple{'y', 'x', 12}}) {
            auto kerning = std::make_unique<CKerningRecord>();
            // The char codes are cast to int16_t because that is how the kerning fields hold them;
            // 'x' and 'y' fit unchanged.
            kerning->m_code1 = static_cast<int16_t>(a);
            kerning->m_code2 = static_cast<int16_t>(b);
            kerning->m_adjustment = static_cast<int16_t>(adjust);
            font->m_kerning.push_back(std::move(kerning));
        }
    }
    return font;
}

// Only the font and height are set; colour and offsets stay unset until the caller turns on their
// flags, as Texts does.
std::unique_ptr<CTextStyleChangeRecord> TextStyle(int16_t fontId, int16_t height) {
    auto style = std::make_unique<CTextStyleChangeRecord>();
    style->m_hasFont = 1;
    style->m_fontId = fontId;
    style->m_textHeight = height;
    return style;
}

// Each pair is a glyph index into the current font's glyph list and that glyph's advance. An empty
// list gives an empty run, which Texts fills afterwards.
std::unique_ptr<CTextGlyphRecord> Glyphs(std::initializer_list<std::pair<int32_t, int32_t>> entries) {
    auto run = std::make_unique<CTextGlyphRecord>();
    for (const auto& [index, advance] : entries) {
        auto entry = std::make_unique<CGlyphEntry>();
        entry->m_index = index;
        entry->m_advance = advance;
        run->m_glyphs.push_back(std::move(entry));
    }
    return run;
}

std::unique_ptr<CMovie> Shapes() {
    auto movie = NewMovie();
    movie->m_shapes.push_back(SolidShape(1));
    movie->m_shapes.push_back(GradientShape(2));
    // Bitmap 3 sits between shapes 2 and 4 so the ids from 1 run on without a gap; shape 4's first
    // two fills name it.
    movie->m_bitmaps.push_back(Lossless(3, 1, 5, 2, 2, 0));
    auto filled = std::make_unique<CDefineShape>();
    filled->m_id = 4;
    filled->m_bounds = {0, 40, 0, 40};
    filled->m_styles.m_fillStyles.push_back(
        BitmapFill(kFillRepeatingBitmap, 3, ScaleRotate(20 << 16, 20 << 16, 0, 0, 0, 0)));
    filled->m_styles.m_fillStyles.push_back(BitmapFill(kFillClippedBitmap, 3));
    filled->m_styles.m_fillStyles.push_back(BitmapFill(kFillClippedBitmap, -1));  // no bitmap
    Records& r = filled->m_styles.m_records;
    r.push_back(StyleChange(true, 0, 0, 1, 2, -1));
    Line(r, 40, 40);
    // After the one edge, fill 0 switches to the third style, the fill without a bitmap, and the
    // shape ends with no further edges.
    r.push_back(StyleChange(false, 0, 0, 3, -1, -1));
    End(r);
    movie->m_shapes.push_back(std::move(filled));
    CFrame& frame = AddFrame(*movie);
    Place(frame, 1, 1, Translate(100, 100));
    Place(frame, 2, 2);
    // A placement with rotate terms of opposite sign and a negative x translation.
    Place(frame, 4, 3, ScaleRotate(0x10000, 0x10000, 0x4000, -0x4000, -20, 20));
    return movie;
}

std::unique_ptr<CMovie> MorphShapes() {
    auto movie = NewMovie();
    // A 1x1 version 2 lossless bitmap, named by the two bitmap fills below.
    movie->m_bitmaps.push_back(Lossless(20, 2, 5, 1, 1, 0));
    auto morph = std::make_unique<CDefineMorphShape>();
    morph->m_id = 21;
    morph->m_startBounds = {0, 100, 0, 100};
    morph->m_endBounds = {-50, 300, 10, 20};
    auto solid = std::make_unique<CMorphFillStyle>();
    solid->m_startColor = {1, 2, 3, 4};
    solid->m_endColor = {5, 6, 7, 8};
    morph->m_fillStyles.push_back(std::move(solid));
    auto gradient = std::make_unique<CMorphFillStyle>();
    gradient->m_type = kFillLinearGradient;
    gradient->m_startMatrix = ScaleRotate(0x20000, 0x8000, 1, -1, 10, 10);
    gradient->m_endMatrix = Translate(-5, 500);
    // Each morph entry holds a start ratio and colour, then an end ratio and colour.
    gradient->m_gradient = {{0, {255, 0, 0, 255}, 10, {0, 0, 255, 128}},
                            {255, {0, 255, 0, 255}, 200, {9, 9, 9, 9}}};
    morph->m_fillStyles.push_back(std::move(gradient));
    // Two clipped bitmap fills that differ only in m_repeat, 1 and then 0.
    for (const uint8_t repeat : {uint8_t{1}, uint8_t{0}}) {
        auto bitmap = std::make_unique<CMorphFillStyle>();
        bitmap->m_type = kFillClippedBitmap;
        bitmap->m_repeat = repeat;
        bitmap->m_bitmapId = 20;
        bitmap->m_startMatrix = Translate(1, 2);
        bitmap->m_endMatrix = Translate(3, 4);
        morph->m_fillStyles.push_back(std::move(bitmap));
    }
    auto line = std::make_unique<CMorphLineStyle>();
    line->m_startWidth = 20;
    line->m_endWidth = 400;
    line->m_startColor = {10, 20, 30, 40};
    line->m_endColor = {50, 60, 70, 80};
    morph->m_lineStyles.push_back(std::move(line));
    Records& start = morph->m_startEdges.m_records;
    start.push_back(StyleChange(true, 0, 0, 1, 4, 1));
    Line(start, 100, 0);
    Curve(start, 0, 100, -100, 0);
    End(start);
    Records& end = morph->m_endEdges.m_records;
    // The end edges only move the pen. Their one line and one curve pair with the start's, so both
    // lists have the same edges.
    end.push_back(StyleChange(true, -50, 10, -1, -1, -1));
    Line(end, 350, 0);
    Curve(end, 0, 10, -350, 0);
    End(end);
    movie->m_morphShapes.push_back(std::move(morph));
    // The first frame places morph 21 at depth 1 with ratio 0. The next two frames move it with
    // ratios 20000 and -1 and an x translation of ratio / 100, which gives 200 and 0 because
    // integer division truncates -1/100 to 0.
    for (const int16_t ratio : {int16_t{0}, int16_t{20000}, int16_t{-1}}) {
        CFrame& frame = AddFrame(*movie);
        CPlaceObject& place = ratio == 0 ? Place(frame, 21, 1) : Move(frame, 1, Translate(ratio / 100, 0));
        place.m_hasRatio = 1;
        place.m_ratio = ratio;
    }
    return movie;
}

std::unique_ptr<CMovie> Bitmaps() {
    auto movie = NewMovie();
    // Movie-wide JPEG tables, held apart from each bitmap's own m_tables.
    movie->m_jpegTables = std::make_unique<CJPEGTables>();
    movie->m_jpegTables->m_data = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x09, 0xFF, 0xD9};
    std::vector<std::unique_ptr<CDefineBits>>& b = movie->m_bitmaps;
    // A version 1 bitmap with no tables of its own and one short image.
    b.push_back(Jpeg(100, 1, {}, {0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9}));
    b.push_back(Jpeg(101, 2, kTables, kImage));
    b.push_back(Jpeg(102, 2, {}, kImage));
    // Version 3 bitmaps add alpha bytes; the second one has only two.
    b.push_back(Jpeg(103, 3, kTables, kImage, {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    b.push_back(Jpeg(104, 3, {}, kImage, {0x01, 0x02}));
    b.push_back(Lossless(105, 1, 3, 3, 2, 3));
    b.push_back(Lossless(106, 1, 4, 3, 2, 0));
    b.push_back(Lossless(107, 1, 5, 2, 2, 0));
    b.push_back(Lossless(108, 2, 3, 5, 1, 256));
    b.push_back(Lossless(109, 2, 4, 1, 3, 0));
    b.push_back(Lossless(110, 2, 5, 3, 1, 0));
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = 111;
    shape->m_bounds = {0, 20, 0, 20};
    // One clipped fill per bitmap from 100 to 110, so the shape names every bitmap; the single
    // edge uses fill 11, which is bitmap 110.
    for (int16_t id = 100; id <= 110; ++id)
        shape->m_styles.m_fillStyles.push_back(BitmapFill(kFillClippedBitmap, id));
    Records& r = shape->m_styles.m_records;
    r.push_back(StyleChange(true, 0, 0, 11, -1, -1));
    Line(r, 20, 20);
    End(r);
    movie->m_shapes.push_back(std::move(shape));
    Place(AddFrame(*movie), 111, 1);
    return movie;
}

std::unique_ptr<CMovie> Fonts() {
    auto movie = NewMovie();
    // Three codes, the last (0xE9) above seven bits, with italic set in the info.
    auto ansi = Font1(200, {'A', 'b', 0xE9});
    ansi->m_fontInfo.m_italic = 1;
    movie->m_fonts.push_back(std::move(ansi));
    auto unicode = Font1(201, {0x41});
    // Clears ansi, sets unicode and bold, and uses a name containing a space.
    unicode->m_fontInfo.m_ansi = 0;
    unicode->m_fontInfo.m_unicode = 1;
    unicode->m_fontInfo.m_bold = 1;
    unicode->m_fontInfo.m_name = "Wide Name";
    movie->m_fonts.push_back(std::move(unicode));
    movie->m_fonts.push_back(Font2(202, true));
    movie->m_fonts.push_back(Font2(203, false));
    auto device = Font1(204, {});  // no glyphs: a device font
    device->m_fontInfo.m_ansi = 0;
    device->m_fontInfo.m_shiftJis = 1;
    movie->m_fonts.push_back(std::move(device));
    auto text = std::make_unique<CDefineText>();
    text->m_id = 205;
    text->m_bounds = {0, 1000, 0, 400};
    // One style record and one one-glyph run per font from 200 to 204, with heights of 240 plus
    // the font id (440 to 444), so no two style records are alike.
    for (int16_t font = 200; font <= 204; ++font) {
        text->m_records.push_back(TextStyle(font, static_cast<int16_t>(240 + font)));
        text->m_records.push_back(Glyphs({{0, 100}}));
    }
    movie->m_texts.push_back(std::move(text));
    Place(AddFrame(*movie), 205, 1);
    return movie;
}

std::unique_ptr<CMovie> Texts() {
    auto movie = NewMovie();
    movie->m_fonts.push_back(Font1(300, {'a', 'b'}));
    auto plain = std::make_unique<CDefineText>();
    plain->m_id = 301;
    plain->m_version = 1;
    plain->m_bounds = {-5, 800, -200, 60};
    // A scale of 0x18000 (1.5 in 16.16) on both axes, plus a translation.
    plain->m_matrix = ScaleRotate(0x18000, 0x18000, 0, 0, 40, -40);
    auto style = TextStyle(300, 480);
    style->m_hasColor = 1;
    style->m_color = {10, 20, 30, 255};
    style->m_hasXOffset = 1;
    style->m_xOffset = -12;
    style->m_hasYOffset = 1;
    style->m_yOffset = 400;
    plain->m_records.push_back(std::move(style));
    // The advances include -40 and 0, so negative and zero advances are covered.
    plain->m_records.push_back(Glyphs({{0, 200}, {1, -40}, {1, 0}}));
    auto colour = std::make_unique<CTextStyleChangeRecord>();
    colour->m_hasColor = 1;
    colour->m_color = {200, 0, 0, 255};
    plain->m_records.push_back(std::move(colour));
    auto run = Glyphs({});
    for (int32_t i = 0; i < 130; ++i) {  // more than one glyph record holds
        auto entry = std::make_unique<CGlyphEntry>();
        // The 130 glyphs alternate between indices 0 and 1, with advances from 100 to 229.
        entry->m_index = i % 2;
        entry->m_advance = 100 + i;
        run->m_glyphs.push_back(std::move(entry));
    }
    plain->m_records.push_back(std::move(run));
    movie->m_texts.push_back(std::move(plain));

    // DefineText2 whose bounds the writer computes, and whose glyph indexes need no bits.
    auto alpha = std::make_unique<CDefineText>();
    alpha->m_id = 302;
    alpha->m_version = 2;
    auto style2 = TextStyle(300, 200);
    style2->m_hasColor = 1;
    style2->m_color = {1, 2, 3, 255};
    alpha->m_records.push_back(std::move(style2));
    alpha->m_records.push_back(Glyphs({{0, 50}, {0, 60}}));
    movie->m_texts.push_back(std::move(alpha));
    CFrame& frame = AddFrame(*movie);
    Place(frame, 301, 1);
    // Placed 500 twips lower than the first text, at depth 2.
    Place(frame, 302, 2, Translate(0, 500));
    return movie;
}

std::unique_ptr<CButtonRecord> ButtonRecord(int16_t id, int16_t layer, bool up, bool down, bool over,
                                            bool hit) {
    return std::make_unique<CButtonRecord>(id, layer, up, down, over, hit);
}

std::unique_ptr<CMovie> Buttons() {
    auto movie = NewMovie();
    movie->m_shapes.push_back(SolidShape(400));
    movie->m_shapes.push_back(GradientShape(401));
    auto v1 = std::make_unique<CDefineButton>();
    v1->m_id = 402;
    v1->m_version = 1;
    // The arguments follow CButtonRecord's constructor: character id, layer, then the up, down,
    // over and hit flags.
    v1->m_records.push_back(ButtonRecord(400, 1, true, false, true, false));
    auto down = ButtonRecord(401, 2, false, true, false, true);
    down->m_matrix = Translate(-30, 45);
    v1->m_records.push_back(std::move(down));
    ActionList click;
    click.push_back(std::make_unique<CActionGetUrl>("http://example.com/a", "_blank"));
    click.push_back(std::make_unique<CActionPlay>());
    // A version 1 button holds a single action list; 7 is the condition the reading test expects
    // such a list to come back with.
    v1->m_conditions.push_back(std::make_unique<CActionCondition>(7, std::move(click)));
    movie->m_buttons.push_back(std::move(v1));

    auto v2 = std::make_unique<CDefineButton>();
    v2->m_id = 403;
    v2->m_version = 2;
    v2->m_trackAsMenu = 1;
    // Shown in all four states, with a 0x8000 scale, an alpha multiplier of 128 and an add term of
    // -255 on red.
    auto tinted = ButtonRecord(400, 1, true, true, true, true);
    tinted->m_matrix = ScaleRotate(0x8000, 0x8000, 0, 0, 5, 5);
    tinted->m_cxform.m_hasMult = 1;
    tinted->m_cxform.m_multA = 128;
    tinted->m_cxform.m_hasAdd = 1;
    tinted->m_cxform.m_addR = -255;
    v2->m_records.push_back(std::move(tinted));
    v2->m_records.push_back(ButtonRecord(401, 7, false, false, false, true));
    ActionList release;
    release.push_back(std::make_unique<CActionGoToFrame>(3));
    release.push_back(std::make_unique<CActionStop>());
    // Two conditions with separate flags, 0x0008 and 0x0001, each with its own actions.
    v2->m_conditions.push_back(std::make_unique<CActionCondition>(0x0008, std::move(release)));
    ActionList over;
    over.push_back(std::make_unique<CActionSetTarget>("/menu"));
    over.push_back(std::make_unique<CActionGoToLabel>("open"));
    v2->m_conditions.push_back(std::make_unique<CActionCondition>(0x0001, std::move(over)));
    // 0x8000 does not fit int16_t as a positive value, so the cast gives -32768; this condition
    // has an empty action list.
    v2->m_conditions.push_back(std::make_unique<CActionCondition>(static_cast<int16_t>(0x8000), ActionList{}));
    movie->m_buttons.push_back(std::move(v2));
    CFrame& frame = AddFrame(*movie);
    Place(frame, 402, 1);
    Place(frame, 403, 2, Translate(200, 0));
    return movie;
}

std::unique_ptr<CMovie> Sprites() {
    auto movie = NewMovie();
    movie->m_shapes.push_back(SolidShape(500));
    auto inner = std::make_unique<CSprite>();
    inner->m_id = 501;
    // The count of 4 matches the four frames added below, the last of them empty.
    inner->m_frameCount = 4;
    Place(AddFrame(*inner), 500, 1, Translate(40, 20));
    CFrame& second = AddFrame(*inner);
    Move(second, 1, Translate(60, 20));
    ActionList stop;
    stop.push_back(std::make_unique<CActionStop>());
    // A frame script in the sprite's second frame, after its move.
    second.m_controlTags.push_back(std::make_unique<CCTDoAction>(std::move(stop)));
    AddFrame(*inner).m_removes.push_back(std::make_unique<CRemoveObject>(1, 2, 0));
    AddFrame(*inner);
    movie->m_sprites.push_back(std::move(inner));

    auto outer = std::make_unique<CSprite>();
    outer->m_id = 502;
    outer->m_frameCount = 2;
    // Places sprite 501 with both a name and a clip depth.
    CPlaceObject& named = Place(AddFrame(*outer), 501, 1, Translate(-100, 0));
    named.m_hasName = 1;
    named.m_name = "inner";
    named.m_hasClipDepth = 1;
    named.m_clipDepth = 3;
    CFrame& outerSecond = AddFrame(*outer);
    CPlaceObject& faded = Place(outerSecond, 500, 2);
    faded.m_hasCxform = 1;
    faded.m_cxform.m_hasMult = 1;
    faded.m_cxform.m_multA = 64;
    outerSecond.m_removes.push_back(std::make_unique<CRemoveObject>(1, 1, 501));
    movie->m_sprites.push_back(std::move(outer));

    // A sprite with no frames at all; the reading test expects such a sprite's extent to be a
    // single point.
    auto empty = std::make_unique<CSprite>();
    empty->m_id = 503;
    movie->m_sprites.push_back(std::move(empty));

    CFrame& first = AddFrame(*movie);
    Place(first, 502, 1, Translate(300, 300));
    Place(first, 503, 2);
    // The movie's second frame holds only a removal.
    AddFrame(*movie).m_removes.push_back(std::make_unique<CRemoveObject>(2, 2, 0));
    return movie;
}

std::unique_ptr<CMovie> AllActions() {
    auto movie = NewMovie();
    ActionList simple;
    // Every code below 0x80 that IsCodeOnlyAction accepts. In SWF, actions below 0x80 carry no
    // length and no payload, which the reading test's record walk also relies on.
    for (int code = 0; code < 0x80; ++code)
        if (IsCodeOnlyAction(code)) simple.push_back(CreateAction(code));
    AddFrame(*movie).m_controlTags.push_back(std::make_unique<CCTDoAction>(std::move(simple)));

    ActionList payload;
    payload.push_back(std::make_unique<CActionGoToFrame>(7));
    // 65535, the largest frame number a 16-bit field holds.
    payload.push_back(std::make_unique<CActionGoToFrame>(65535));
    // A URL action with an empty target string.
    payload.push_back(std::make_unique<CActionGetUrl>("u", ""));
    payload.push_back(std::make_unique<CActionWaitForFrame>(5, 2));
    payload.push_back(std::make_unique<CActionSetTarget>("/x"));
    payload.push_back(std::make_unique<CActionGoToLabel>("label"));
    payload.push_back(std::make_unique<CActionWaitForFrame2>(3));
    payload.push_back(std::make_unique<CActionPush>(std::string("text")));
    // An empty string and a negative integer, beside the plain text push above.
    payload.push_back(std::make_unique<CActionPush>(std::string()));
    payload.push_back(std::make_unique<CActionPush>(int32_t{-123456}));
    payload.push_back(std::make_unique<CActionJump>(-10));
    payload.push_back(std::make_unique<CActionGetUrl2>(2));
    payload.push_back(std::make_unique<CActionIf>(12));
    payload.push_back(std::make_unique<CActionCall>());
    payload.push_back(std::make_unique<CActionGoToFrame2>(1));
    CFrame& second = AddFrame(*movie);
    second.m_controlTags.push_back(std::make_unique<CCTDoAction>(std::move(payload)));
    // A DoAction with no actions, placed second in the same frame.
    second.m_controlTags.push_back(std::make_unique<CCTDoAction>());
    // A third frame with nothing in it.
    AddFrame(*movie);
    return movie;
}

std::unique_ptr<CMovie> Placements() {
    auto movie = NewMovie();
    movie->m_shapes.push_back(SolidShape(600));
    movie->m_shapes.push_back(GradientShape(601));
    CFrame& first = AddFrame(*movie);
    auto tinted = std::make_unique<CPlaceObject>();
    // Version 1 placements: the first has both a matrix and a colour transform, the next has
    // neither.
    tinted->m_version = 1;
    tinted->m_hasCharacter = 1;
    tinted->m_characterId = 600;
    tinted->m_depth = 1;
    tinted->m_hasMatrix = 1;
    tinted->m_matrix = ScaleRotate(-0x10000, 0x30000, 7, 8, 1000, 2000);
    tinted->m_hasCxform = 1;
    tinted->m_cxform.m_hasMult = 1;
    tinted->m_cxform.m_multR = 128;
    tinted->m_cxform.m_hasAdd = 1;
    tinted->m_cxform.m_addB = -40;
    first.m_places.push_back(std::move(tinted));
    auto plain = std::make_unique<CPlaceObject>();
    plain->m_version = 1;
    plain->m_hasCharacter = 1;
    plain->m_characterId = 601;
    plain->m_depth = 2;
    first.m_places.push_back(std::move(plain));
    // A placement with every optional field set: colour transform, ratio, name and clip depth.
    CPlaceObject& full = Place(first, 600, 3, Translate(-1, -1));
    full.m_hasCxform = 1;
    full.m_cxform.m_hasMult = 1;
    full.m_cxform.m_multA = 200;
    full.m_hasRatio = 1;
    full.m_ratio = 300;
    full.m_hasName = 1;
    full.m_name = "n";
    full.m_hasClipDepth = 1;
    full.m_clipDepth = 5;

    CFrame& second = AddFrame(*movie);
    // Moves whatever is at depth 3 to a new translation without naming a character.
    Move(second, 3, Translate(50, 60));
    second.m_removes.push_back(std::make_unique<CRemoveObject>(2, 1, 601));
    CFrame& third = AddFrame(*movie);
    third.m_removes.push_back(std::make_unique<CRemoveObject>(1, 2, 0));
    Place(third, 601, 3).m_move = 1;  // replaces what is at depth 3
    // No character id, only the move flag and a name flag whose name is empty.
    auto unnamed = std::make_unique<CPlaceObject>();
    unnamed->m_depth = 3;
    unnamed->m_move = 1;
    unnamed->m_hasName = 1;  // an empty name
    AddFrame(*movie).m_places.push_back(std::move(unnamed));
    return movie;
}

std::unique_ptr<CMovie> NoFrames() {
    // No definitions and no frames, so the round-trip test compares zero counts on both sides.
    auto movie = NewMovie();
    // The reader divides the header rectangle's extent by 20, so these sizes need extents of 20
    // and 65520 twips to come back unchanged.
    movie->m_width = 1;
    movie->m_height = 3276;
    return movie;
}

}  // namespace

// Fields at the widest their counts allow: a shape with more styles than its records can
// name (indices of 15 bits), colour transform terms of -2^14 and matrix translations of
// -2^30, which fit their fields exactly although their magnitudes need one bit more.
std::unique_ptr<CMovie> WideFields() {
    auto movie = NewMovie();
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = 700;
    shape->m_bounds = {0, 200, 0, 200};
    // Each of the 40000 solid fills gets its own colour, because the low bits of the colour hold
    // the loop index.
    for (uint32_t i = 0; i < 40000; ++i)
        shape->m_styles.m_fillStyles.push_back(std::make_unique<CFillStyle>(0xFF000000u | i));
    Records& r = shape->m_styles.m_records;
    // fill1 is 32767, which is 2^15 - 1 and the largest 15-bit index.
    r.push_back(StyleChange(true, 0, 0, -1, 32767, -1));
    Line(r, 200, 0);
    Line(r, 0, 200);
    Line(r, -200, -200);
    End(r);
    movie->m_shapes.push_back(std::move(shape));
    CFrame& frame = AddFrame(*movie);
    for (const int16_t version : {int16_t{1}, int16_t{2}}) {
        // The version also serves as Place's third argument, so the two placements differ; the
        // translations are -2^30 and 2^29.
        CPlaceObject& place = Place(frame, 700, version, Translate(-(1 << 30), 1 << 29));
        place.m_version = version;
        place.m_hasCxform = 1;
        place.m_cxform.m_hasMult = 1;
        place.m_cxform.m_multR = 16383;
        place.m_cxform.m_multA = -16384;
        place.m_cxform.m_hasAdd = 1;
        place.m_cxform.m_addG = -16384;
    }
    return movie;
}

// Built once, on the first call, as a function-local static, so the returned reference stays valid
// for the whole run. Each name becomes a test-name suffix. firstId is the sample's lowest
// definition id, and it is 1 for actions and noframes, which define nothing.
const std::vector<SampleMovie>& SampleMovies() {
    static const std::vector<SampleMovie> movies = {
        {"shapes", 1, Shapes},       {"morphshapes", 20, MorphShapes},
        {"bitmaps", 100, Bitmaps},   {"fonts", 200, Fonts},
        {"texts", 300, Texts},       {"buttons", 400, Buttons},
        {"sprites", 500, Sprites},   {"actions", 1, AllActions},
        {"placements", 600, Placements}, {"noframes", 1, NoFrames},
        {"widefields", 700, WideFields},
    };
    return movies;
}

std::unique_ptr<CMovie> CompiledLikeMovie() {
    // A 550 by 400 movie at 12 fps with one bitmap, two shapes, a font, a text, a sound and a
    // button, plus 24 frames of animation.
    auto movie = NewMovie();
    movie->m_width = 550;
    movie->m_height = 400;
    movie->m_frameRate = 12;
    movie->m_bitmaps.push_back(Jpeg(1, 2, {}, kImage));
    auto picture = std::make_unique<CDefineShape>();
    picture->m_id = 2;
    picture->m_bounds = {0, 2000, 0, 1500};
    picture->m_styles.m_fillStyles.push_back(
        BitmapFill(kFillClippedBitmap, 1, ScaleRotate(20 << 16, 20 << 16, 0, 0, 0, 0)));
    Records& r = picture->m_styles.m_records;
    r.push_back(StyleChange(true, 0, 0, -1, 1, -1));
    Line(r, 2000, 0);
    Line(r, 0, 1500);
    Line(r, -2000, 0);
    Line(r, 0, -1500);
    End(r);
    movie->m_shapes.push_back(std::move(picture));
    movie->m_fonts.push_back(Font1(3, {'H', 'i'}));
    auto text = std::make_unique<CDefineText>();
    text->m_id = 4;
    text->m_version = 2;
    auto style = TextStyle(3, 480);
    style->m_hasColor = 1;
    style->m_hasYOffset = 1;
    style->m_yOffset = 400;
    text->m_records.push_back(std::move(style));
    text->m_records.push_back(Glyphs({{0, 300}, {1, 120}}));
    movie->m_texts.push_back(std::move(text));
    const std::vector<uint8_t> notMp3(64, 0x55);
    auto sound = std::make_unique<CDefineSound>(2, notMp3.data(), notMp3.size());
    // Id 5 sits between text 4 and shape 6. The reader gives the sound no id, so shape 6 and
    // button 7 come back one lower and the reader's next id is 7.
    sound->m_id = 5;
    movie->m_sounds.push_back(std::move(sound));
    movie->m_shapes.push_back(SolidShape(6));
    auto link = std::make_unique<CDefineButton>();
    link->m_id = 7;
    link->m_version = 2;
    link->m_records.push_back(ButtonRecord(6, 1, false, false, false, true));
    ActionList open;
    open.push_back(std::make_unique<CActionGetUrl>("http://example.com/", "_self"));
    link->m_conditions.push_back(std::make_unique<CActionCondition>(0x0008, std::move(open)));
    movie->m_buttons.push_back(std::move(link));

    constexpr int kFrames = 24;
    for (int i = 0; i < kFrames; ++i) {
        CFrame& frame = AddFrame(*movie);
        // Labels on frames 0 and 12, named "Scene 1" and "Scene 2".
        if (i % 12 == 0)
            frame.m_controlTags.push_back(std::make_unique<CCTFrameLabel>("Scene " + std::to_string(i / 12 + 1)));
        if (i == 0) {
            // Starts sound 5, then places the picture, the text and the button at depths 30, 31
            // and 32.
            frame.m_controlTags.push_back(std::make_unique<CCTStartSound>(5));
            Place(frame, 2, 30, Translate(0, 0));
            Place(frame, 4, 31, Translate(200, 100));
            Place(frame, 7, 32);
        } else {
            // Each later frame moves depth 30 with growing scale, rotation and offset and a
            // falling alpha multiplier; frame 23 gets 256 - 230 = 26.
            CPlaceObject& move = Move(frame, 30, ScaleRotate(0x10000 + i * 1000, 0x10000, i * 300, -i * 300,
                                                             i * 40, i * 10));
            move.m_hasCxform = 1;
            move.m_cxform.m_hasMult = 1;
            move.m_cxform.m_multA = 256 - i * 10;
        }
        // A Stop is the only control tag of frame 23 once labels and sounds are dropped, which is
        // the one the reading test counts.
        if (i == kFrames - 1) {
            ActionList stop;
            stop.push_back(std::make_unique<CActionStop>());
            frame.m_controlTags.push_back(std::make_unique<CCTDoAction>(std::move(stop)));
        }
    }
    return movie;
}

}  // namespace kino::swfimport::test
