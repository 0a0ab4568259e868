/*
 * Tests the morph shape model. Each morph fill and line style writes its start and end values in
 * one record. CDefineMorphShape writes a tag whose offset field leads to the end edges, lists its
 * bitmap fills as dependencies, and copies deeply. GrowingSquare builds one fixed shape and
 * kGrowingSquareTag holds its whole tag; the movie output, the copy and the source are all
 * compared against it. Writers are reached through MakeWriter on each model object, or through
 * AddToWriter for a movie.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "swf/definemorphshape.h"
#include "swf/swfmorphwriter.h"
#include "swf/swfmoviewriter.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

std::unique_ptr<CMorphFillStyle> MorphBitmap(int16_t id, uint8_t repeat) {
    auto f = std::make_unique<CMorphFillStyle>();
    // The type is always clipped bitmap; m_repeat alone picks the fill byte, as the two bitmap
    // cases of FillAndLineForms show.
    f->m_type = kFillClippedBitmap;
    f->m_bitmapId = id;
    f->m_repeat = repeat;
    return f;
}

// A red-to-blue square growing from 100 to 200 twips, outlined by one line style.
CDefineMorphShape GrowingSquare() {
    CDefineMorphShape morph;
    morph.m_id = 5;
    morph.m_startBounds = {0, 100, 0, 100};
    morph.m_endBounds = {0, 200, 0, 200};
    auto fill = std::make_unique<CMorphFillStyle>();
    fill->m_startColor = {255, 0, 0, 255};
    fill->m_endColor = {0, 0, 255, 255};
    morph.m_fillStyles.push_back(std::move(fill));
    auto line = std::make_unique<CMorphLineStyle>();
    line->m_startWidth = 20;
    line->m_endWidth = 40;
    line->m_startColor = {0, 0, 0, 255};
    line->m_endColor = {0x10, 0x20, 0x30, 0x80};
    morph.m_lineStyles.push_back(std::move(line));

    auto start = std::make_unique<CStyleChangeRecord>();
    start->m_hasMoveTo = start->m_hasFillStyle0 = start->m_hasLineStyle = 1;
    start->m_moveX = start->m_moveY = 10;
    start->m_fillStyle0 = start->m_lineStyle = 1;
    morph.m_startEdges.m_records.push_back(std::move(start));
    morph.m_startEdges.m_records.push_back(std::make_unique<CStraightEdgeRecord>(100, 0));
    // A plain CShapeRecord closes each edge list as its end record.
    morph.m_startEdges.m_records.push_back(std::make_unique<CShapeRecord>());

    auto end = std::make_unique<CStyleChangeRecord>();
    end->m_hasMoveTo = end->m_hasFillStyle0 = 1;  // the index has no width here
    end->m_moveX = end->m_moveY = 20;
    end->m_fillStyle0 = 1;
    morph.m_endEdges.m_records.push_back(std::move(end));
    morph.m_endEdges.m_records.push_back(std::make_unique<CStraightEdgeRecord>(200, 0));
    morph.m_endEdges.m_records.push_back(std::make_unique<CShapeRecord>());
    return morph;
}

// The expected bytes for GrowingSquare, tag header included; three tests compare against them.
const Bytes kGrowingSquareTag = {
    0xB6, 0x0B,                                // code 46, length 54
    0x05, 0x00,                                // id
    0x40, 0x03, 0x20, 0x03, 0x20,              // start RECT 8 bits: 0, 100, 0, 100
    0x48, 0x01, 0x90, 0x00, 0x64, 0x00,        // end RECT 9 bits: 0, 200, 0, 200
    0x1E, 0x00, 0x00, 0x00,                    // 30 bytes to the end edges
    0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF,          // solid morph fill
    0x01, 0x14, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x10, 0x20, 0x30, 0x80,  // line
    // start SHAPE: NumFillBits 1, NumLineBits 1; move (10, 10) fill0 1 line 1;
    // (100, 0); end
    0x11, 0x2C, 0xAA, 0x57, 0xB0, 0xC8, 0x00,
    // end SHAPE: widths 0; move (20, 20), fill0 without bits; (200, 0); end
    0x00, 0x0C, 0xCA, 0x29, 0xB8, 0xC8, 0x00};

}  // namespace

TEST(MorphStyles, FillAndLineForms) {
    // Each case builds its style inside a lambda and returns only its writer. The expected bytes
    // are the record as PaddedRecordBytes gives it.
    struct Case { std::string name; std::function<std::unique_ptr<CSwfRecord>()> make; Bytes bytes; };
    const std::vector<Case> cases = {
        {"solid",
         [] {
             CMorphFillStyle f;
             f.m_startColor = {1, 2, 3, 4};
             f.m_endColor = {5, 6, 7, 8};
             return f.MakeWriter();
         },
         {0x00, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"linear gradient, default matrices",
         [] {
             CMorphFillStyle f;
             f.m_type = kFillLinearGradient;
             f.m_gradient = {{0, {255, 0, 0, 255}, 255, {0, 0, 255, 255}}};
             return f.MakeWriter();
         },
         {0x10, 0x02, 0x00, 0x02, 0x00, 0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,
          0xFF, 0xFF}},
        {"radial gradient, translated start matrix, no entries",
         [] {
             CMorphFillStyle f;
             f.m_type = kFillRadialGradient;
             f.m_startMatrix.m_translateX = 1;
             f.m_startMatrix.m_translateY = -1;
             return f.MakeWriter();
         },
         {0x12, 0x04, 0xE0, 0x02, 0x00, 0x00}},
        {"repeating bitmap", [] { return MorphBitmap(0x0102, 1)->MakeWriter(); },
         {0x40, 0x02, 0x01, 0x02, 0x00, 0x02, 0x00}},
        {"clipped bitmap", [] { return MorphBitmap(0x0102, 0)->MakeWriter(); },
         {0x41, 0x02, 0x01, 0x02, 0x00, 0x02, 0x00}},
        {"line style",
         [] {
             CMorphLineStyle l;
             l.m_startWidth = 20;
             l.m_endWidth = 40;
             l.m_startColor = {0, 0, 0, 255};
             l.m_endColor = {0x10, 0x20, 0x30, 0x80};
             return l.MakeWriter();
         },
         {0x14, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x10, 0x20, 0x30, 0x80}},
    };
    for (const Case& c : cases) {
        auto writer = c.make();
        // A null writer fails the case before its bytes are read.
        ASSERT_TRUE(writer) << c.name;
        EXPECT_EQ(PaddedRecordBytes(*writer), c.bytes) << c.name;
    }

    CMorphFillStyle repeating;  // the model keeps bitmaps as 0x41; 0x40 has no morph form
    repeating.m_type = kFillRepeatingBitmap;
    EXPECT_EQ(repeating.MakeWriter(), nullptr);
}

TEST(DefineMorphShape, TagWithOffsetToTheEndEdges) {
    CDefineMorphShape morph = GrowingSquare();
    CSwfMovieWriter movie;
    morph.AddToWriter(movie);
    // Adding the shape to a movie leaves m_written at 0.
    EXPECT_EQ(morph.m_written, 0);
    ASSERT_EQ(movie.TagCount(), 1);
    const Bytes file = movie.WriteToBytes(100, 100, 12);
    // Drops the bytes before the tag and the two-byte End tag after it, leaving just the morph
    // tag.
    EXPECT_EQ(Bytes(file.begin() + 22, file.end() - 2), kGrowingSquareTag);
}

TEST(DefineMorphShape, CollectDependenciesListsBitmapFills) {
    CDefineMorphShape morph;
    // Bitmap ids 6 and 8 are listed whatever their repeat flag. The solid fill adds none, and the
    // gradient's bitmap id 7 is skipped because only bitmap fills count.
    morph.m_fillStyles.push_back(MorphBitmap(6, 0));
    morph.m_fillStyles.push_back(std::make_unique<CMorphFillStyle>());
    morph.m_fillStyles.push_back(MorphBitmap(8, 1));
    auto gradient = std::make_unique<CMorphFillStyle>();
    gradient->m_type = kFillRadialGradient;
    gradient->m_bitmapId = 7;
    morph.m_fillStyles.push_back(std::move(gradient));

    std::vector<uint16_t> ids = {1};
    EXPECT_EQ(morph.CollectDependencies(ids), 2);
    // Ids are appended after the existing 1, and the return value counts only the added ones.
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 6, 8}));
}

TEST(DefineMorphShape, CopyIsDeepAndIndependent) {
    CDefineMorphShape source = GrowingSquare();
    // m_extra is set only to check that it is carried into the copy.
    source.m_extra = 77;
    CDefineMorphShape copy(source);
    EXPECT_EQ(copy.m_id, 5);
    EXPECT_EQ(copy.m_extra, 77);
    // The copy writes byte for byte what the source does.
    EXPECT_EQ(TagBytes(*copy.MakeWriter()), kGrowingSquareTag);

    copy.m_fillStyles[0]->m_endColor.b = 1;
    copy.m_lineStyles[0]->m_endWidth = 60;
    // Record 1 of the start edges is the straight edge that GrowingSquare built.
    static_cast<CStraightEdgeRecord&>(*copy.m_startEdges.m_records[1]).m_dx = 90;
    copy.m_endEdges.m_records.clear();
    copy.m_endBounds.xMax = 300;

    // After every change to the copy the source still writes the original bytes, so none of its
    // styles, records or bounds were shared.
    EXPECT_EQ(TagBytes(*source.MakeWriter()), kGrowingSquareTag);
    EXPECT_NE(TagBytes(*copy.MakeWriter()), kGrowingSquareTag);
}
