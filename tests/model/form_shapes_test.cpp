/*
 * Checks the stored forms of fill and line styles, shape records, glyph shapes, shape definitions
 * and morph shapes, and the reader's refusal of forged input. Expected bytes are built by hand
 * with OldWriter and passed to CheckForm together with an ExpectSame helper that compares model
 * fields. The helpers follow how the types contain one another: ExpectSameStyles compares the
 * fill, line and record lists, and ExpectSameRecord calls back into it for style-change records,
 * which carry their own styles. Records store a base part (version, then a kind byte) before their
 * own part, and morph forms store end values before start values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "formcheck.h"
#include "swf/definemorphshape.h"
#include "swf/defineshape.h"
#include "swf/fillstyle.h"
#include "swf/linestyle.h"
#include "swf/shape.h"
#include "swf/shaperecord.h"
#include "swf/shapewstyle.h"

namespace kino::model {
namespace {

using namespace formcheck;

// --- Expected bytes -----------------------------------------------------------

void Rgba(OldWriter& w, swf::SwfRgba c) { w.U8(c.r).U8(c.g).U8(c.b).U8(c.a); }

// --- Model objects and their comparison ---------------------------------------

constexpr swf::SwfRgba kRed{0xFF, 0x10, 0x20, 0x80};
// kRed and kBlue differ in every channel, so a swapped start and end colour, or a reordered
// channel, changes the bytes.
constexpr swf::SwfRgba kBlue{0x01, 0x02, 0xFE, 0xFF};

// A radial gradient with stops at ratios 0 and 255. Its bitmap id is left unset, which the
// expected bytes write as -1.
std::unique_ptr<swf::CFillStyle> GradientFill() {
    auto f = std::make_unique<swf::CFillStyle>();
    f->m_type = swf::kFillRadialGradient;
    f->m_color = kBlue;
    f->m_matrix = SampleMatrix(3);
    f->m_gradient = {{0, kRed}, {255, kBlue}};
    return f;
}

// A clipped bitmap fill with no gradient. Its colour stays at the default and is written as four
// zero bytes.
std::unique_ptr<swf::CFillStyle> BitmapFill() {
    auto f = std::make_unique<swf::CFillStyle>();
    f->m_type = swf::kFillClippedBitmap;
    f->m_bitmapId = 0x1234;
    f->m_matrix = SampleMatrix(8);
    return f;
}

std::unique_ptr<swf::CLineStyle> Line(uint8_t width, swf::SwfRgba color) {
    auto l = std::make_unique<swf::CLineStyle>();
    l->m_width = width;
    l->m_color = color;
    return l;
}

void ExpectSameFill(const swf::CFillStyle& a, const swf::CFillStyle& b) {
    EXPECT_EQ(a.m_type, b.m_type);
    EXPECT_EQ(a.m_color, b.m_color);
    EXPECT_EQ(a.m_bitmapId, b.m_bitmapId);
    ExpectSameMatrix(a.m_matrix, b.m_matrix);
    EXPECT_EQ(a.m_gradient, b.m_gradient);
}

void ExpectSameLine(const swf::CLineStyle& a, const swf::CLineStyle& b) {
    EXPECT_EQ(a.m_width, b.m_width);
    EXPECT_EQ(a.m_color, b.m_color);
}

// Declared ahead because ExpectSameRecord and ExpectSameStyles call each other through the styles
// of style-change records.
void ExpectSameStyles(const swf::CShapeWStyle& a, const swf::CShapeWStyle& b);

void ExpectSameRecord(const swf::CShapeRecord& a, const swf::CShapeRecord& b) {
    // The ASSERT leaves the helper when the dynamic types differ, so the reference dynamic_casts
    // on b below cannot throw bad_cast.
    ASSERT_EQ(typeid(a), typeid(b));
    // For a plain CShapeRecord none of the branches below match, so its kind is all that gets
    // compared.
    EXPECT_EQ(a.m_kind, b.m_kind);
    if (const auto* x = dynamic_cast<const swf::CStyleChangeRecord*>(&a)) {
        const auto& y = dynamic_cast<const swf::CStyleChangeRecord&>(b);
        EXPECT_EQ(x->m_newStyles, y.m_newStyles);
        EXPECT_EQ(x->m_hasLineStyle, y.m_hasLineStyle);
        EXPECT_EQ(x->m_hasFillStyle0, y.m_hasFillStyle0);
        EXPECT_EQ(x->m_hasFillStyle1, y.m_hasFillStyle1);
        EXPECT_EQ(x->m_hasMoveTo, y.m_hasMoveTo);
        EXPECT_EQ(x->m_moveX, y.m_moveX);
        EXPECT_EQ(x->m_moveY, y.m_moveY);
        EXPECT_EQ(x->m_fillStyle0, y.m_fillStyle0);
        EXPECT_EQ(x->m_fillStyle1, y.m_fillStyle1);
        EXPECT_EQ(x->m_lineStyle, y.m_lineStyle);
        // This recursion follows nested styles to whatever depth the objects have.
        ExpectSameStyles(x->m_styles, y.m_styles);
    } else if (const auto* s = dynamic_cast<const swf::CStraightEdgeRecord*>(&a)) {
        const auto& t = dynamic_cast<const swf::CStraightEdgeRecord&>(b);
        EXPECT_EQ(s->m_dx, t.m_dx);
        EXPECT_EQ(s->m_dy, t.m_dy);
    } else if (const auto* c = dynamic_cast<const swf::CCurvedEdgeRecord*>(&a)) {
        const auto& d = dynamic_cast<const swf::CCurvedEdgeRecord&>(b);
        EXPECT_EQ(c->m_controlDx, d.m_controlDx);
        EXPECT_EQ(c->m_controlDy, d.m_controlDy);
        EXPECT_EQ(c->m_anchorDx, d.m_anchorDx);
        EXPECT_EQ(c->m_anchorDy, d.m_anchorDy);
    }
}

void ExpectSameRecords(const std::vector<std::unique_ptr<swf::CShapeRecord>>& a,
                       const std::vector<std::unique_ptr<swf::CShapeRecord>>& b) {
    ExpectSameList(a, b, &ExpectSameRecord);
}

void ExpectSameStyles(const swf::CShapeWStyle& a, const swf::CShapeWStyle& b) {
    ExpectSameList(a.m_fillStyles, b.m_fillStyles, &ExpectSameFill);
    ExpectSameList(a.m_lineStyles, b.m_lineStyles, &ExpectSameLine);
    ExpectSameRecords(a.m_records, b.m_records);
}

// --- Styles and records -------------------------------------------------------

TEST(ShapeForms, FillStyleStoresGradientMatrixBitmapTypeAndColour) {
    const auto fill = GradientFill();
    OldWriter w;
    w.NewObject("CFillStyle", 1).I32(1);
    // Gradient count 2, then each stop as a ratio byte and four colour bytes: 0 with kRed, then
    // 255 with kBlue.
    w.U16(2).U8(0).U8(0xFF).U8(0x10).U8(0x20).U8(0x80).U8(255).U8(1).U8(2).U8(0xFE).U8(0xFF);
    MatrixForm(w, fill->m_matrix);
    // The unset bitmap id goes out as -1. Next comes 0x12, the byte the form holds for
    // kFillRadialGradient, and then the colour.
    I16(w, -1);
    w.U8(0x12);
    Rgba(w, kBlue);
    CheckForm<swf::CFillStyle>(*fill, w.Get(), &ExpectSameFill);
}

TEST(ShapeForms, LineStyleStoresWidthThenColour) {
    const auto line = Line(200, kRed);
    OldWriter w;
    // Version, then the width as a single byte; 200 fits in a uint8_t.
    w.NewObject("CLineStyle", 1).I32(1).U8(200);
    Rgba(w, kRed);
    CheckForm<swf::CLineStyle>(*line, w.Get(), &ExpectSameLine);
}

// One case per record class: the base's part (version, kind) and the record's own.
TEST(ShapeForms, EachRecordClassWritesBaseThenOwnPart) {
    struct Case {
        std::unique_ptr<swf::CShapeRecord> record;
        Bytes expected;
    };
    std::vector<Case> cases;

    // A plain record has only the base part: version 1 and kind 0.
    cases.push_back({std::make_unique<swf::CShapeRecord>(),
                     OldWriter().NewObject("CShapeRecord", 1).I32(1).U8(0).Get()});
    // Kind 2 in the base part, then the record's own version, dx 300 and dy -1.
    cases.push_back({std::make_unique<swf::CStraightEdgeRecord>(300, -1),
                     OldWriter()
                         .NewObject("CStraightEdgeRecord", 1)
                         .I32(1).U8(2).I32(1).I32(300).I32(-1)
                         .Get()});
    // Stored anchor first, then control.
    cases.push_back({std::make_unique<swf::CCurvedEdgeRecord>(11, -12, 13, -14),
                     OldWriter()
                         .NewObject("CCurvedEdgeRecord", 1)
                         .I32(1).U8(3).I32(1).I32(13).I32(-14).I32(11).I32(-12)
                         .Get()});

    // A style change that brings new arrays: a fill, a line and an (unused) record,
    // each a new class inside the record's inline style part.
    auto change = std::make_unique<swf::CStyleChangeRecord>();
    // Fill 1 is left unflagged while its index is set to 3. The expected bytes still carry the 3,
    // so indices are stored whatever their flags say.
    change->m_hasFillStyle0 = 1;
    change->m_hasFillStyle1 = 0;
    change->m_hasLineStyle = 1;
    change->m_hasMoveTo = 1;
    change->m_newStyles = 1;
    change->m_moveX = -100;
    change->m_moveY = 250;
    change->m_fillStyle0 = 2;
    change->m_fillStyle1 = 3;
    change->m_lineStyle = 4;
    change->m_styles.m_fillStyles.push_back(BitmapFill());
    change->m_styles.m_lineStyles.push_back(Line(20, kBlue));
    change->m_styles.m_records.push_back(std::make_unique<swf::CShapeRecord>());
    OldWriter w;
    // Base part with kind 1, then the record's own version.
    w.NewObject("CStyleChangeRecord", 1).I32(1).U8(1).I32(1);
    // Seven 32-bit values: the flags, then the move point -100, 250.
    w.I32(1).I32(0).I32(1).I32(1).I32(1).I32(-100).I32(250);
    // The inline style part: version 1, then a counted fill array whose one bitmap fill starts
    // with gradient count 0.
    w.I32(1).U16(1).NewObject("CFillStyle", 1).I32(1).U16(0);
    MatrixForm(w, SampleMatrix(8));
    // Bitmap id 0x1234, then type byte 0x41 for kFillClippedBitmap, then the unset colour as
    // zeros.
    w.U16(0x1234).U8(0x41);
    Rgba(w, swf::SwfRgba{});
    w.U16(1).NewObject("CLineStyle", 1).I32(1).U8(20);
    Rgba(w, kBlue);
    w.U16(1).NewObject("CShapeRecord", 1).I32(1).U8(0);
    // The fill 0, fill 1 and line indices 2, 3, 4 end the record, after its nested styles.
    w.I32(2).I32(3).I32(4);
    cases.push_back({std::move(change), w.Get()});

    for (const Case& c : cases) {
        // typeid on the dereferenced record gives the dynamic class, so a failing case names its
        // record class.
        SCOPED_TRACE(typeid(*c.record).name());
        CheckForm<swf::CShapeRecord>(*c.record, c.expected, &ExpectSameRecord);
    }
}

// A file that names one record class but gives another kind would have the shape
// writer take the record for what it is not.
TEST(ShapeForms, RecordWhoseKindDisagreesWithItsClassIsRefused) {
    // The class says straight edge but the kind byte is 1. The same bytes with kind 2 form a valid
    // record, so the BadFormat comes from the mismatch alone.
    EXPECT_EQ(ReadFailure<swf::CShapeRecord>(OldWriter()
                                                 .NewObject("CStraightEdgeRecord", 1)
                                                 .I32(1).U8(1).I32(1).I32(0).I32(0)
                                                 .Get()),
              Cause::BadFormat);
    // The reverse case: a plain record class that claims kind 2.
    EXPECT_EQ(ReadFailure<swf::CShapeRecord>(
                  OldWriter().NewObject("CShapeRecord", 1).I32(1).U8(2).Get()),
              Cause::BadFormat);
}

TEST(ShapeForms, ForgedCountsAndWrongClassesThrow) {
    // A gradient count far beyond the bytes that follow.
    EXPECT_EQ(ReadFailure<swf::CFillStyle>(OldWriter()
                                               .NewObject("CFillStyle", 1)
                                               .I32(1).U16(0xFFFF).U32(0x40000000)
                                               .Raw(Bytes(64, 0))
                                               .Get()),
              Cause::EndOfFile);
    // A line style where a shape record belongs.
    EXPECT_EQ(ReadFailure<swf::CShapeRecord>(
                  OldWriter().NewObject("CLineStyle", 1).I32(1).U8(1).U32(0).Get()),
              Cause::BadClass);
    // A shape whose record list holds an empty slot.
    EXPECT_EQ(ReadFailure<swf::CShape>(OldWriter().NewObject("CShape", 1).I32(1).U16(1).U16(0).Get()),
              Cause::BadFormat);
}

// Style changes nest through their new-style arrays; a forged chain deeper than the
// reader follows is refused instead of exhausting the stack.
TEST(ShapeForms, DeeplyNestedStyleChangesAreRefused) {
    OldWriter w;
    constexpr int kDepth = 5000;
    // Each level is a style change with kind 1, its own version and seven zero values. Its styles
    // then have version 1, no fills, no lines and one record, which is the next level.
    for (int i = 0; i < kDepth; ++i) {
        w.NewObject("CStyleChangeRecord", 1).I32(1).U8(1).I32(1);
        for (int k = 0; k < 7; ++k) w.I32(0);
        w.I32(1).U16(0).U16(0).U16(1);  // no fills, no lines, one record: the next level
    }
    // Because every flag is zero, no level's trailing indices are written and the bytes simply
    // stop. Getting TooDeep rather than EndOfFile shows the depth limit fires before the reader
    // reaches the end.
    EXPECT_EQ(ReadFailure<swf::CShapeRecord>(w.Get()), Cause::TooDeep);
}

// --- Shapes and definitions ---------------------------------------------------

TEST(ShapeForms, GlyphShapeIsVersionAndRecordArray) {
    swf::CShape glyph;
    glyph.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(5, 6));
    glyph.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(-7, 8));
    glyph.m_records.push_back(std::make_unique<swf::CShapeRecord>());
    OldWriter w;
    // Version, then a record count of 3 and the records themselves, with no style part around
    // them.
    w.NewObject("CShape", 1).I32(1).U16(3);
    w.NewObject("CStraightEdgeRecord", 1).I32(1).U8(2).I32(1).I32(5).I32(6);
    w.NewObject("CStraightEdgeRecord", 1).I32(1).U8(2).I32(1).I32(-7).I32(8);
    w.NewObject("CShapeRecord", 1).I32(1).U8(0);
    CheckForm<swf::CShape>(glyph, w.Get(), [](const swf::CShape& a, const swf::CShape& b) {
        ExpectSameRecords(a.m_records, b.m_records);
    });
}

void ExpectSameDefineShape(const swf::CDefineShape& a, const swf::CDefineShape& b) {
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_written, b.m_written);
    EXPECT_EQ(a.m_version, b.m_version);
    EXPECT_EQ(a.m_bounds, b.m_bounds);
    ExpectSameStyles(a.m_styles, b.m_styles);
}

TEST(ShapeForms, DefineShapeStoresBoundsMaxBeforeMinAndStylesInline) {
    swf::CDefineShape shape;
    shape.m_id = 7;
    shape.m_written = 1;
    shape.m_version = 3;
    shape.m_bounds = {-20, 400, -40, 300};
    shape.m_styles.m_fillStyles.push_back(BitmapFill());
    shape.m_styles.m_fillStyles.push_back(GradientFill());
    shape.m_styles.m_lineStyles.push_back(Line(1, kRed));
    auto move = std::make_unique<swf::CStyleChangeRecord>();
    move->m_hasFillStyle1 = 1;
    move->m_fillStyle1 = 1;
    move->m_hasMoveTo = 1;
    move->m_moveX = 10;
    move->m_moveY = -10;
    shape.m_styles.m_records.push_back(std::move(move));
    shape.m_styles.m_records.push_back(std::make_unique<swf::CStraightEdgeRecord>(300, 0));
    shape.m_styles.m_records.push_back(std::make_unique<swf::CCurvedEdgeRecord>(1, 2, 3, 4));
    shape.m_styles.m_records.push_back(std::make_unique<swf::CShapeRecord>());

    OldWriter w;
    w.NewObject("CDefineShape", 1).I32(1).I32(1).U16(7);  // the definition part
    // Shape version 1, then m_version 3, then bounds {-20, 400, -40, 300} stored as 400, -20, 300,
    // -40, each maximum before its minimum.
    w.I32(1).I32(3).I32(400).I32(-20).I32(300).I32(-40);
    // Styles version 1 and a count of two fills; the styles sit inline rather than as an object of
    // their own.
    w.I32(1).U16(2);
    // The second fill names its class by reference.
    w.NewObject("CFillStyle", 1).I32(1).U16(0);
    MatrixForm(w, SampleMatrix(8));
    w.U16(0x1234).U8(0x41);
    Rgba(w, swf::SwfRgba{});
    w.NewObject("CFillStyle", 1).I32(1).U16(2);
    w.U8(0).U8(0xFF).U8(0x10).U8(0x20).U8(0x80).U8(255).U8(1).U8(2).U8(0xFE).U8(0xFF);
    MatrixForm(w, SampleMatrix(3));
    I16(w, -1);
    w.U8(0x12);
    Rgba(w, kBlue);
    // One line style, then the record count 4.
    w.U16(1).NewObject("CLineStyle", 1).I32(1).U8(1);
    Rgba(w, kRed);
    w.U16(4);
    // The style change selects fill 1 and moves to (10, -10). Its own styles are empty, and the
    // indices 0, 1, 0 follow them.
    w.NewObject("CStyleChangeRecord", 1).I32(1).U8(1).I32(1);
    w.I32(0).I32(1).I32(0).I32(1).I32(0).I32(10).I32(-10);
    w.I32(1).U16(0).U16(0).U16(0);
    w.I32(0).I32(1).I32(0);
    w.NewObject("CStraightEdgeRecord", 1).I32(1).U8(2).I32(1).I32(300).I32(0);
    // The curved edge (1, 2, 3, 4) is stored as 3, 4, 1, 2: anchor before control.
    w.NewObject("CCurvedEdgeRecord", 1).I32(1).U8(3).I32(1).I32(3).I32(4).I32(1).I32(2);
    w.NewObject("CShapeRecord", 1).I32(1).U8(0);

    CheckForm<swf::CDefineShape>(shape, w.Get(), &ExpectSameDefineShape);
}

void ExpectSameMorphFill(const swf::CMorphFillStyle& a, const swf::CMorphFillStyle& b) {
    EXPECT_EQ(a.m_type, b.m_type);
    EXPECT_EQ(a.m_startColor, b.m_startColor);
    EXPECT_EQ(a.m_endColor, b.m_endColor);
    ExpectSameMatrix(a.m_startMatrix, b.m_startMatrix);
    ExpectSameMatrix(a.m_endMatrix, b.m_endMatrix);
    EXPECT_EQ(a.m_bitmapId, b.m_bitmapId);
    EXPECT_EQ(a.m_repeat, b.m_repeat);
    EXPECT_EQ(a.m_gradient, b.m_gradient);
}

void ExpectSameMorphLine(const swf::CMorphLineStyle& a, const swf::CMorphLineStyle& b) {
    EXPECT_EQ(a.m_startWidth, b.m_startWidth);
    EXPECT_EQ(a.m_endWidth, b.m_endWidth);
    EXPECT_EQ(a.m_startColor, b.m_startColor);
    EXPECT_EQ(a.m_endColor, b.m_endColor);
}

void ExpectSameMorph(const swf::CDefineMorphShape& a, const swf::CDefineMorphShape& b) {
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_written, b.m_written);
    EXPECT_EQ(a.m_extra, b.m_extra);
    EXPECT_EQ(a.m_startBounds, b.m_startBounds);
    EXPECT_EQ(a.m_endBounds, b.m_endBounds);
    ExpectSameList(a.m_fillStyles, b.m_fillStyles, &ExpectSameMorphFill);
    ExpectSameList(a.m_lineStyles, b.m_lineStyles, &ExpectSameMorphLine);
    ExpectSameRecords(a.m_startEdges.m_records, b.m_startEdges.m_records);
    ExpectSameRecords(a.m_endEdges.m_records, b.m_endEdges.m_records);
}

// Morph forms store the end state before the start state throughout.
TEST(ShapeForms, MorphShapeStoresEndBeforeStart) {
    swf::CDefineMorphShape morph;
    morph.m_id = 9;
    morph.m_written = 0;
    morph.m_extra = -5;
    morph.m_startBounds = {0, 100, 1, 200};
    morph.m_endBounds = {-10, 110, -20, 220};
    auto gradient = std::make_unique<swf::CMorphFillStyle>();
    gradient->m_type = swf::kFillLinearGradient;
    gradient->m_startColor = kRed;
    gradient->m_endColor = kBlue;
    gradient->m_startMatrix = SampleMatrix(1);
    gradient->m_endMatrix = SampleMatrix(2);
    gradient->m_gradient = {{10, kRed, 200, kBlue}};
    auto bitmap = std::make_unique<swf::CMorphFillStyle>();
    bitmap->m_type = swf::kFillClippedBitmap;
    bitmap->m_bitmapId = 3;
    bitmap->m_repeat = 1;
    morph.m_fillStyles.push_back(std::move(gradient));
    morph.m_fillStyles.push_back(std::move(bitmap));
    auto line = std::make_unique<swf::CMorphLineStyle>();
    line->m_startWidth = 20;
    line->m_endWidth = -40;
    line->m_startColor = kBlue;
    line->m_endColor = kRed;
    morph.m_lineStyles.push_back(std::move(line));
    morph.m_startEdges.m_records.push_back(std::make_unique<swf::CCurvedEdgeRecord>(1, 2, 3, 4));
    morph.m_startEdges.m_records.push_back(std::make_unique<swf::CShapeRecord>());
    morph.m_endEdges.m_records.push_back(std::make_unique<swf::CCurvedEdgeRecord>(5, 6, 7, 8));
    morph.m_endEdges.m_records.push_back(std::make_unique<swf::CShapeRecord>());

    OldWriter w;
    // Definition part with written flag 0 and id 9, then version 1 and m_extra -5.
    w.NewObject("CDefineMorphShape", 1).I32(1).I32(0).U16(9);
    w.I32(1).I32(-5);
    // Two morph fills. The gradient fill starts with its stop count 1, then the stop's start ratio
    // and colour followed by its end ratio and colour.
    w.U16(2).NewObject("CMorphFillStyle", 1).I32(1).U16(1);
    w.U8(10).U8(0xFF).U8(0x10).U8(0x20).U8(0x80).U8(200).U8(1).U8(2).U8(0xFE).U8(0xFF);
    // Colours go end first: kBlue is m_endColor and kRed is m_startColor. The two matrices follow
    // in the same end-then-start order.
    Rgba(w, kBlue);
    Rgba(w, kRed);
    MatrixForm(w, SampleMatrix(2));
    MatrixForm(w, SampleMatrix(1));
    // Unset bitmap id -1, repeat 0, then type byte 0x10 for kFillLinearGradient.
    I16(w, -1);
    w.U8(0).U8(0x10);
    // The bitmap fill has no stops and default colours and matrices, then bitmap id 3, repeat 1
    // and type 0x41.
    w.NewObject("CMorphFillStyle", 1).I32(1).U16(0);
    Rgba(w, swf::SwfRgba{});
    Rgba(w, swf::SwfRgba{});
    MatrixForm(w, swf::CMatrix{});
    MatrixForm(w, swf::CMatrix{});
    w.U16(3).U8(1).U8(0x41);
    // End colour kRed, start colour kBlue, then end width -40 before start width 20.
    w.U16(1).NewObject("CMorphLineStyle", 1).I32(1);
    Rgba(w, kRed);
    Rgba(w, kBlue);
    I16(w, -40);
    w.U16(20);
    w.I32(110).I32(-10).I32(220).I32(-20);  // end bounds
    w.I32(100).I32(0).I32(200).I32(1);      // start bounds
    w.I32(1).U16(2);                        // end edges, inline
    w.NewObject("CCurvedEdgeRecord", 1).I32(1).U8(3).I32(1).I32(7).I32(8).I32(5).I32(6);
    w.NewObject("CShapeRecord", 1).I32(1).U8(0);
    w.I32(1).U16(2);  // start edges
    w.NewObject("CCurvedEdgeRecord", 1).I32(1).U8(3).I32(1).I32(3).I32(4).I32(1).I32(2);
    w.NewObject("CShapeRecord", 1).I32(1).U8(0);

    CheckForm<swf::CDefineMorphShape>(morph, w.Get(), &ExpectSameMorph);
}

// The morph fill's gradient count is checked against ten bytes per entry, not one.
TEST(ShapeForms, MorphGradientCountIsBoundedByItsEntrySize) {
    OldWriter w;
    // Twenty entries at ten bytes each need 200 bytes, but only 150 follow, so the read ends in
    // EndOfFile. A bound of one byte per entry would have let the count through.
    w.NewObject("CMorphFillStyle", 1).I32(1).U16(20).Raw(Bytes(150, 0));
    EXPECT_EQ(ReadFailure<swf::CMorphFillStyle>(w.Get()), Cause::EndOfFile);
}

}  // namespace
}  // namespace kino::model
