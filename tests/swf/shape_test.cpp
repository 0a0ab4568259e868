/*
 * Checks the bytes written for shape data: style arrays with their escaped counts, fill and line
 * styles, every shape record form, glyph shapes and whole DefineShape tags. Style-change records
 * write their style indexes in widths they are given: for single records through SetFillBits and
 * SetLineBits, and for a DefineShape from the sizes of its style arrays. Those widths change after
 * a record that brings new styles. Further tests cover dependency collection, deep copies and
 * adding a shape to a movie writer. The helpers build styles, and each case serialises its writer
 * with PaddedRecordBytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "swf/defineshape.h"
#include "swf/shape.h"
#include "swf/shaperecord.h"
#include "swf/swfmoviewriter.h"
#include "swf/swfshapewriters.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

// Only the colour is set, so the default fill type applies; the expected bytes show it as the
// solid type byte 0x00.
std::unique_ptr<CFillStyle> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto f = std::make_unique<CFillStyle>();
    f->m_color = {r, g, b, a};
    return f;
}

// Sets only the type and bitmap id, so the bitmap matrix stays at its default.
std::unique_ptr<CFillStyle> BitmapFill(uint8_t type, int16_t id) {
    auto f = std::make_unique<CFillStyle>();
    f->m_type = type;
    f->m_bitmapId = id;
    return f;
}

std::unique_ptr<CLineStyle> Line(uint8_t width, SwfRgba color) {
    auto l = std::make_unique<CLineStyle>();
    l->m_width = width;
    l->m_color = color;
    return l;
}

// The scale is 16.16 fixed point: 20 * 0x10000 = 0x140000, which is 20.0 on both axes, with no
// translation.
CMatrix Scale20() {
    CMatrix m;
    m.m_hasScale = 1;
    m.m_scaleX = m.m_scaleY = 20 * 0x10000;
    return m;
}

// MATRIX with scale 20.0 on both axes: 1, NScaleBits 22, 0x140000 twice, no rotate,
// NTranslateBits 1, 0, 0.
const Bytes kScale20Matrix = {0xD9, 0x40, 0x00, 0x05, 0x00, 0x00, 0x01, 0x00};

}  // namespace

// Counts up to 254 take one byte. From 255 upward, the count is 0xFF followed by a little-endian
// word: 255 gives FF FF 00 and 256 gives FF 00 01. Each solid fill takes 5 bytes (type byte plus
// RGBA), and each line takes 6 (a width word plus RGBA).
TEST(ShapeStyles, ArrayCountUsesEscapeFrom255) {
    struct Case { size_t count; Bytes head; };
    for (const Case& c : {Case{0, {0x00}}, Case{1, {0x01}}, Case{254, {0xFE}},
                          Case{255, {0xFF, 0xFF, 0x00}}, Case{256, {0xFF, 0x00, 0x01}}}) {
        CSwfFillStyleArray fills;
        CSwfLineStyleArray lines;
        for (size_t i = 0; i < c.count; ++i) {
            fills.Add(CSwfFillStyle::Solid({1, 2, 3, 4}));
            lines.Add(std::make_unique<CSwfLineStyle>(20, SwfRgba{5, 6, 7, 8}));
        }
        const Bytes f = PaddedRecordBytes(fills), l = PaddedRecordBytes(lines);
        ASSERT_EQ(f.size(), c.head.size() + 5 * c.count) << c.count;
        ASSERT_EQ(l.size(), c.head.size() + 6 * c.count) << c.count;
        EXPECT_EQ(Bytes(f.begin(), f.begin() + c.head.size()), c.head) << c.count;
        EXPECT_EQ(Bytes(l.begin(), l.begin() + c.head.size()), c.head) << c.count;
        if (c.count > 0) {
            EXPECT_EQ(Bytes(f.end() - 5, f.end()), (Bytes{0x00, 1, 2, 3, 4}));
            EXPECT_EQ(Bytes(l.end() - 6, l.end()), (Bytes{0x14, 0x00, 5, 6, 7, 8}));
        }
    }
}

// In the packed value 0x80FF8040 the low byte is red, so the bytes read r 0x40, g 0x80, b 0xFF, a
// 0x80 after type 0x00. The gradient case writes type 0x10, the default matrix 02 00, count 2,
// then ratio and RGBA for each entry.
TEST(ShapeStyles, FillStyleForms) {
    struct Case { std::string name; std::function<CFillStyle()> make; Bytes bytes; };
    const std::vector<Case> cases = {
        {"solid from packed RGBA, red in the low byte",
         [] { return CFillStyle(0x80FF8040u); }, {0x00, 0x40, 0x80, 0xFF, 0x80}},
        {"linear gradient, default matrix, two entries",
         [] {
             CFillStyle f;
             f.m_type = kFillLinearGradient;
             f.m_gradient = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 128}}};
             return f;
         },
         {0x10, 0x02, 0x00, 0x02, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x80}},
        {"radial gradient, translated matrix, no entries",
         [] {
             CFillStyle f;
             f.m_type = kFillRadialGradient;
             f.m_matrix.m_translateX = 1;
             f.m_matrix.m_translateY = -1;
             return f;
         },
         // MATRIX 0, 0, NTranslateBits 2, 01, 11
         {0x12, 0x04, 0xE0, 0x00}},
        {"clipped bitmap scaled by 20",
         [] {
             CFillStyle f = *BitmapFill(kFillClippedBitmap, 1);
             f.m_matrix = Scale20();
             return f;
         },
         [] {
             Bytes b = {0x41, 0x01, 0x00};
             b.insert(b.end(), kScale20Matrix.begin(), kScale20Matrix.end());
             return b;
         }()},
        {"repeating bitmap", [] { return *BitmapFill(kFillRepeatingBitmap, 0x1234); },
         {0x40, 0x34, 0x12, 0x02, 0x00}},
    };
    for (const Case& c : cases) {
        auto writer = c.make().MakeWriter();
        ASSERT_TRUE(writer) << c.name;
        EXPECT_EQ(PaddedRecordBytes(*writer), c.bytes) << c.name;
    }

    // Type 0x13 has no writer form, so MakeWriter returns null and callers must check for that.
    CFillStyle unknown;
    unknown.m_type = 0x13;
    EXPECT_EQ(unknown.MakeWriter(), nullptr);
}

TEST(ShapeStyles, LineStyleWidthIsAWord) {
    EXPECT_EQ(PaddedRecordBytes(*Line(20, {1, 2, 3, 4})->MakeWriter()),
              (Bytes{0x14, 0x00, 1, 2, 3, 4}));
    EXPECT_EQ(PaddedRecordBytes(*Line(255, {0, 0, 0, 0})->MakeWriter()),
              (Bytes{0xFF, 0x00, 0, 0, 0, 0}));
}

// The change, straight and curved helpers return factories, so every case builds a fresh record.
// Widths are set on the writer before it serialises, and they affect only the style-change
// indexes. Edges pick the smallest NumBits that fits their deltas; at zero deltas that is 2.
// Deltas beyond 17 bits split into collinear halves: for example, 100000 becomes two records of
// 50000.
TEST(ShapeRecords, EveryFormBitExact) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<CShapeRecord>()> make;
        int fillBits, lineBits;
        Bytes bytes;
    };
    auto change = [](auto configure) {
        return [configure] {
            auto r = std::make_unique<CStyleChangeRecord>();
            configure(*r);
            return std::unique_ptr<CShapeRecord>(std::move(r));
        };
    };
    auto straight = [](int32_t dx, int32_t dy) {
        return [=] { return std::unique_ptr<CShapeRecord>(new CStraightEdgeRecord(dx, dy)); };
    };
    auto curved = [](int32_t cx, int32_t cy, int32_t ax, int32_t ay) {
        return [=] { return std::unique_ptr<CShapeRecord>(new CCurvedEdgeRecord(cx, cy, ax, ay)); };
    };
    // Fill0 1, fill1 2, line 1: the same record in the widths each case sets.
    const auto selectStyles = change([](CStyleChangeRecord& r) {
        r.m_hasFillStyle0 = r.m_hasFillStyle1 = r.m_hasLineStyle = 1;
        r.m_fillStyle0 = 1;
        r.m_fillStyle1 = 2;
        r.m_lineStyle = 1;
    });
    const std::vector<Case> cases = {
        // 0 | 00001 | MoveBits 8 | 100 | -50
        {"move to (100, -50)",
         change([](CStyleChangeRecord& r) {
             r.m_hasMoveTo = 1;
             r.m_moveX = 100;
             r.m_moveY = -50;
         }),
         0, 0, {0x05, 0x0C, 0x99, 0xC0}},
        // 0 | 01110 | fill0 01 | fill1 10 | line 1
        {"fills and line in their widths", selectStyles, 2, 1, {0x39, 0xA0}},
        {"widths 0 write no index bits", selectStyles, 0, 0, {0x38}},
        // 0 | 10010 | fill0 1 | align; fills 1 solid; lines 0; NumFillBits 1, NumLineBits 0
        {"new styles",
         change([](CStyleChangeRecord& r) {
             r.m_newStyles = 1;
             r.m_hasFillStyle0 = 1;
             r.m_fillStyle0 = 1;
             r.m_styles.m_fillStyles.push_back(Solid(1, 2, 3, 4));
         }),
         1, 1, {0x4A, 0x01, 0x00, 1, 2, 3, 4, 0x00, 0x10}},
        // 0 | 11111 | MoveBits 2 | 01 01 | fill0 1 | fill1 0 | line 0 | align; 0; 0; 0
        {"all flags, new styles without arrays",
         change([](CStyleChangeRecord& r) {
             r.m_newStyles = r.m_hasLineStyle = r.m_hasFillStyle0 = r.m_hasFillStyle1 = 1;
             r.m_hasMoveTo = 1;
             r.m_moveX = r.m_moveY = 1;
             r.m_fillStyle0 = 1;
         }),
         1, 1, {0x7C, 0x4B, 0x00, 0x00, 0x00, 0x00}},
        {"new styles with a fill of unknown type leave it out",
         change([](CStyleChangeRecord& r) {
             r.m_newStyles = 1;
             auto odd = std::make_unique<CFillStyle>();
             odd->m_type = 0x20;
             r.m_styles.m_fillStyles.push_back(std::move(odd));
         }),
         0, 0, {0x40, 0x00, 0x00, 0x00}},
        // 1 1 | NumBits-2 = 2 | general 1 | 0011 | 1100
        {"general line (3, -4)", straight(3, -4), 0, 0, {0xCA, 0x78}},
        // 1 1 | 8 | 0 | vertical 1 | -300 in 10 bits
        {"vertical line (0, -300)", straight(0, -300), 0, 0, {0xE1, 0xB5, 0x00}},
        {"horizontal line (300, 0)", straight(300, 0), 0, 0, {0xE0, 0x4B, 0x00}},
        {"zero line is vertical with NumBits 2", straight(0, 0), 0, 0, {0xC1, 0x00}},
        // two collinear records of 50000 in 17 bits each
        {"horizontal line beyond 17 bits is split", straight(100000, 0), 0, 0,
         {0xFC, 0x61, 0xA8, 0x7E, 0x30, 0xD4, 0x00}},
        {"vertical line beyond 17 bits is split", straight(0, -100000), 0, 0,
         {0xFD, 0x9E, 0x58, 0x7E, 0xCF, 0x2C, 0x00}},
        // 1 0 | NumBits-2 = 3 | 10 | -10 | 5 | 0 in 5 bits
        {"curve", curved(10, -10, 5, 0), 0, 0, {0x8D, 0x56, 0x28, 0x00}},
        {"zero curve has NumBits 2", curved(0, 0, 0, 0), 0, 0, {0x80, 0x00}},
        // halves: control 50000, anchor 25000 (17 bits); control 25000, anchor 0 (16 bits)
        {"curve beyond 17 bits is split", curved(100000, 0, 0, 0), 0, 0,
         {0xBD, 0x86, 0xA0, 0x00, 0x00, 0x30, 0xD4, 0x00, 0x00, 0x2E, 0x61, 0xA8, 0x00, 0x00,
          0x00, 0x00, 0x00, 0x00}},
        {"end record", [] { return std::make_unique<CShapeRecord>(); }, 3, 3, {0x00}},
    };
    // Each case gets its own writer, so the widths set here never carry over to the next case.
    for (const Case& c : cases) {
        auto writer = c.make()->MakeWriter();
        writer->SetFillBits(c.fillBits);
        writer->SetLineBits(c.lineBits);
        EXPECT_EQ(PaddedRecordBytes(*writer), c.bytes) << c.name;
    }
}

// A CShape writer starts with both index widths at 0, so its first byte is 0x00 and fill0 takes no
// bits.
TEST(ShapeRecords, ShapeWriterIndexWidthsDefaultToZero) {
    CShape glyph;
    auto change = std::make_unique<CStyleChangeRecord>();
    change->m_hasFillStyle0 = change->m_hasLineStyle = 1;
    change->m_fillStyle0 = 1;
    glyph.m_records.push_back(std::move(change));
    glyph.m_records.push_back(std::make_unique<CShapeRecord>());

    auto plain = glyph.MakeWriter();
    EXPECT_EQ(plain->NumFillBits(), 0);
    EXPECT_EQ(plain->NumLineBits(), 0);
    // 0000 0000 | 0 01010 | end 000000
    EXPECT_EQ(PaddedRecordBytes(*plain), (Bytes{0x00, 0x28, 0x00}));

    auto font = glyph.MakeWriter();
    // With the fill width set to 1, the header byte becomes 0x10 and fill0 1 is written in one
    // bit. The line index, with nothing assigned, still gets 0 bits.
    font->SetNumFillBits(1);
    // 0001 0000 | 0 01010 fill0 1 | end 000000
    EXPECT_EQ(PaddedRecordBytes(*font), (Bytes{0x10, 0x2A, 0x00}));
}

// MakeWriter marks the shape as written and carries m_id as the character id. In the header, 20 08
// is 0x0820 = 32 << 6 | 32. The RECT uses 9 bits because 200 needs 8 bits plus a sign bit. One
// fill and no lines give index widths 1 and 0.
TEST(DefineShape, PictureRectangleAsDefineShape3) {
    CDefineShape shape;
    shape.m_id = 2;
    shape.m_bounds = {0, 200, 0, 100};
    auto fill = BitmapFill(kFillClippedBitmap, 1);
    fill->m_matrix = Scale20();
    shape.m_styles.m_fillStyles.push_back(std::move(fill));
    auto select = std::make_unique<CStyleChangeRecord>();
    select->m_hasFillStyle0 = 1;
    select->m_fillStyle0 = 1;
    shape.m_styles.m_records.push_back(std::move(select));
    for (auto [dx, dy] : {std::pair{200, 0}, {0, 100}, {-200, 0}, {0, -100}})
        shape.m_styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(dx, dy));
    shape.m_styles.m_records.push_back(std::make_unique<CShapeRecord>());

    auto writer = shape.MakeWriter();
    EXPECT_EQ(shape.m_written, 1);
    EXPECT_EQ(writer->GetCharacterId(), 2);
    Bytes expected = {0x20, 0x08,                           // code 32, length 32
                      0x02, 0x00,                           // id
                      0x48, 0x01, 0x90, 0x00, 0x32, 0x00,   // RECT 9 bits: 0, 200, 0, 100
                      0x01, 0x41, 0x01, 0x00};              // one clipped bitmap fill, id 1
    expected.insert(expected.end(), kScale20Matrix.begin(), kScale20Matrix.end());
    expected.insert(expected.end(), {
        0x00,        // no line styles
        0x10,        // NumFillBits 1, NumLineBits 0
        // select fill0 1; (200, 0) 9 bits; (0, 100) 8 bits; (-200, 0); (0, -100); end
        0x0B, 0xB8, 0xC8, 0xD9, 0x64, 0xDC, 0x9C, 0x6C, 0xCE, 0x00});
    EXPECT_EQ(TagBytes(*writer), expected);
}

// Type 0x33 has no writer, so only the solid fill is counted: one fill gives width 1, and one line
// gives width 1. The renew record writes its own fill0 index in the old width. Its three fills
// then raise the fill width to 2, and having no lines drops the line width to 0. Header 28 08 is
// 0x0828 = 32 << 6 | 40.
TEST(DefineShape, IndexWidthsChangeAfterARecordWithNewStyles) {
    CDefineShape shape;
    shape.m_id = 3;
    shape.m_styles.m_fillStyles.push_back(Solid(0x11, 0x22, 0x33, 0xFF));
    shape.m_styles.m_fillStyles.push_back(BitmapFill(0x33, 9));  // no fill form: left out
    shape.m_styles.m_lineStyles.push_back(Line(20, {0, 0, 0, 255}));

    auto first = std::make_unique<CStyleChangeRecord>();
    first->m_hasFillStyle1 = first->m_hasLineStyle = 1;
    first->m_fillStyle1 = first->m_lineStyle = 1;
    auto renew = std::make_unique<CStyleChangeRecord>();
    renew->m_newStyles = renew->m_hasFillStyle0 = 1;
    renew->m_fillStyle0 = 1;
    renew->m_styles.m_fillStyles.push_back(Solid(0xA1, 0xA2, 0xA3, 0xA4));
    renew->m_styles.m_fillStyles.push_back(Solid(0xB1, 0xB2, 0xB3, 0xB4));
    renew->m_styles.m_fillStyles.push_back(Solid(0xC1, 0xC2, 0xC3, 0xC4));
    auto after = std::make_unique<CStyleChangeRecord>();
    after->m_hasFillStyle0 = after->m_hasLineStyle = 1;
    after->m_fillStyle0 = 3;
    after->m_lineStyle = 1;  // no line styles any more: width 0, nothing written
    shape.m_styles.m_records.push_back(std::move(first));
    shape.m_styles.m_records.push_back(std::move(renew));
    shape.m_styles.m_records.push_back(std::move(after));
    shape.m_styles.m_records.push_back(std::make_unique<CShapeRecord>());

    const Bytes expected = {
        0x28, 0x08, 0x03, 0x00,                       // code 32, length 40; id
        0x08, 0x00,                                   // RECT all zero, 1 bit
        0x01, 0x00, 0x11, 0x22, 0x33, 0xFF,           // fills: the solid one only
        0x01, 0x14, 0x00, 0x00, 0x00, 0x00, 0xFF,     // lines
        0x11,                                         // NumFillBits 1, NumLineBits 1
        0x33,                                         // 0 01100 fill1 1 line 1
        0x4A,                                         // 0 10010 fill0 1 in the old width
        0x03, 0x00, 0xA1, 0xA2, 0xA3, 0xA4, 0x00, 0xB1, 0xB2, 0xB3, 0xB4,
        0x00, 0xC1, 0xC2, 0xC3, 0xC4, 0x00, 0x20,     // new arrays, NumFillBits 2, NumLineBits 0
        0x2B,                                         // 0 01010 fill0 11 in 2 bits, line in 0
        0x00};                                        // end
    EXPECT_EQ(TagBytes(*shape.MakeWriter()), expected);
}

// Bitmap ids are appended after the vector's existing contents. Shape fills come first, then fills
// from new-styles records in record order. Gradient and solid fills are skipped even when they
// hold a bitmap id. The returned count covers only what was appended.
TEST(DefineShape, CollectDependenciesListsBitmapFills) {
    CDefineShape shape;
    shape.m_styles.m_fillStyles.push_back(BitmapFill(kFillRepeatingBitmap, 3));
    auto gradient = std::make_unique<CFillStyle>();
    gradient->m_type = kFillLinearGradient;
    gradient->m_bitmapId = 7;  // not a bitmap fill: not listed
    shape.m_styles.m_fillStyles.push_back(std::move(gradient));
    shape.m_styles.m_fillStyles.push_back(BitmapFill(kFillClippedBitmap, 4));
    shape.m_styles.m_fillStyles.push_back(Solid(0, 0, 0, 255));
    auto change = std::make_unique<CStyleChangeRecord>();
    change->m_newStyles = 1;
    change->m_styles.m_fillStyles.push_back(BitmapFill(kFillClippedBitmap, 9));
    shape.m_styles.m_records.push_back(std::move(change));

    std::vector<uint16_t> ids = {99};
    EXPECT_EQ(shape.CollectDependencies(ids), 3);
    EXPECT_EQ(ids, (std::vector<uint16_t>{99, 3, 4, 9}));

    std::vector<uint16_t> none;
    EXPECT_EQ(CDefineShape().CollectDependencies(none), 0);
    EXPECT_TRUE(none.empty());
}

// Copying keeps id, version, bounds and the written mark, and clones every record; the pointers
// differ while the kinds match. Changing the copy's styles, nested styles and records must leave
// the source's bytes unchanged.
TEST(DefineShape, CopyIsDeepAndIndependent) {
    CDefineShape source;
    source.m_id = 12;
    source.m_version = 3;
    source.m_bounds = {-20, 40, -60, 80};
    source.m_styles.m_fillStyles.push_back(Solid(1, 2, 3, 4));
    source.m_styles.m_lineStyles.push_back(Line(40, {5, 6, 7, 8}));
    auto change = std::make_unique<CStyleChangeRecord>();
    change->m_newStyles = change->m_hasMoveTo = 1;
    change->m_moveX = 20;
    change->m_styles.m_fillStyles.push_back(Solid(9, 9, 9, 9));
    source.m_styles.m_records.push_back(std::move(change));
    source.m_styles.m_records.push_back(std::make_unique<CCurvedEdgeRecord>(1, 2, 3, 4));
    source.m_styles.m_records.push_back(std::make_unique<CShapeRecord>());
    const Bytes before = TagBytes(*source.MakeWriter());

    CDefineShape copy(source);
    EXPECT_EQ(copy.m_id, 12);
    EXPECT_EQ(copy.m_written, 1);
    EXPECT_EQ(copy.m_version, 3);
    EXPECT_EQ(copy.m_bounds, source.m_bounds);
    EXPECT_EQ(TagBytes(*copy.MakeWriter()), before);

    ASSERT_EQ(copy.m_styles.m_records.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(copy.m_styles.m_records[i].get(), source.m_styles.m_records[i].get());
        EXPECT_EQ(copy.m_styles.m_records[i]->m_kind, source.m_styles.m_records[i]->m_kind);
    }
    copy.m_styles.m_fillStyles[0]->m_color.r = 200;
    copy.m_styles.m_lineStyles[0]->m_width = 1;
    auto& copiedChange = static_cast<CStyleChangeRecord&>(*copy.m_styles.m_records[0]);
    copiedChange.m_styles.m_fillStyles[0]->m_color.g = 200;
    static_cast<CCurvedEdgeRecord&>(*copy.m_styles.m_records[1]).m_anchorDx = 500;
    copy.m_styles.m_records.pop_back();

    EXPECT_EQ(TagBytes(*source.MakeWriter()), before);
    EXPECT_NE(TagBytes(*copy.MakeWriter()), before);
}

TEST(DefineShape, AddToWriterPutsTheTagIntoTheMovie) {
    CDefineShape shape;
    shape.m_id = 40;
    shape.m_styles.m_records.push_back(std::make_unique<CShapeRecord>());
    const Bytes tag = TagBytes(*shape.MakeWriter());
    // This is cleared so that the check on 941 shows AddToWriter setting the mark itself.
    shape.m_written = 0;

    CSwfMovieWriter movie;
    shape.AddToWriter(movie);
    EXPECT_EQ(shape.m_written, 1);
    ASSERT_EQ(movie.TagCount(), 1);
    // The shape tag must sit after the first 22 bytes of the file and before its last 2, as the
    // only tag in the movie.
    const Bytes file = movie.WriteToBytes(8000, 6000, 12);
    ASSERT_EQ(file.size(), 22 + tag.size() + 2);
    EXPECT_EQ(Bytes(file.begin() + 22, file.end() - 2), tag);
    // code 32, length 8: id 40, RECT of zeros, no styles, widths 0, end record
    EXPECT_EQ(tag, (Bytes{0x08, 0x08, 0x28, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00}));
}
