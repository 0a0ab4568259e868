#include <gtest/gtest.h>

#include <climits>

#include "swf/colortransform.h"
#include "swf/matrix.h"
#include "swf/swfrecords.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

// RecordBytes, not PaddedRecordBytes: MATRIX, CXFORM and RECT must pad themselves.

namespace {

CMatrix Make(int32_t sx, int32_t sy, int32_t r0, int32_t r1, int32_t tx, int32_t ty,
             bool scale, bool rotate) {
    CMatrix m;
    m.m_scaleX = sx;
    m.m_scaleY = sy;
    m.m_rotateSkew0 = r0;
    m.m_rotateSkew1 = r1;
    m.m_translateX = tx;
    m.m_translateY = ty;
    m.m_hasScale = scale;
    m.m_hasRotate = rotate;
    return m;
}

}  // namespace

TEST(Records, MatrixForms) {
    struct Case { const char* name; CMatrix m; Bytes bytes; };
    const Case cases[] = {
        // 0 0 00001 0 0 -> 0000 0010 0(pad)
        {"default", CMatrix{}, {0x02, 0x00}},
        // 0 0 00111 0010100 1100000: 32 needs 6 bits plus the sign
        {"translate", Make(0x10000, 0x10000, 0, 0, 20, -32, false, false), {0x0E, 0x53, 0x00}},
        // 1 10010, 0x10000 twice in 18 bits, 0 (no rotate), 00001 0 0
        {"unit scale", Make(0x10000, 0x10000, 0, 0, 0, 0, true, false),
         {0xC9, 0x00, 0x00, 0x40, 0x00, 0x01, 0x00}},
        // 0, 1 00010: -1 -> 11, 1 -> 01, then 00001 0 0
        {"rotate", Make(0x10000, 0x10000, -1, 1, 0, 0, false, true), {0x45, 0xA1, 0x00}},
    };
    for (const Case& c : cases) {
        auto w = c.m.MakeWriter();
        EXPECT_EQ(RecordBytes(*w), c.bytes) << c.name;
    }
    CSwfMatrix empty = CSwfMatrix::Empty();
    EXPECT_EQ(RecordBytes(empty), Bytes{0x00});
}

TEST(Records, ColorTransformForms) {
    CColorTransform none;  // no groups, yet sized over the default 256s: 10 bits
    EXPECT_EQ(RecordBytes(*none.MakeWriter()), Bytes{0x28});
    EXPECT_EQ(RecordBytes(*none.MakeWriterAlpha()), Bytes{0x28});

    CColorTransform t;
    t.m_hasMult = 1;
    t.m_hasAdd = 1;
    t.m_multA = 128;
    t.m_addR = -255;
    // 1 1 1010 | mult 256,256,256,128 | add -255,0,0,0, all in 10 bits
    std::string bits = "111010";
    auto field = [&](int v) {
        for (int i = 9; i >= 0; --i) bits += ((static_cast<unsigned>(v) >> i) & 1) ? '1' : '0';
    };
    for (int v : {256, 256, 256, 128, -255, 0, 0, 0}) field(v);
    while (bits.size() % 8) bits += '0';
    Bytes expected;
    for (size_t i = 0; i < bits.size(); i += 8)
        expected.push_back(static_cast<uint8_t>(std::stoi(bits.substr(i, 8), nullptr, 2)));
    EXPECT_EQ(RecordBytes(*t.MakeWriterAlpha()), expected);
    // Without alpha only three terms per group are written.
    EXPECT_EQ(RecordBytes(*t.MakeWriter()).size(), (6 + 60 + 7) / 8u);
}

TEST(Records, RectAndColor) {
    CSwfRect r(0, 11000, 0, 8000);  // 15 bits each: 5 + 60 bits -> 9 bytes
    EXPECT_EQ(RecordBytes(r), (Bytes{0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00}));
    CSwfRect zero(0, 0, 0, 0);
    EXPECT_EQ(RecordBytes(zero), (Bytes{0x08, 0x00}));

    CSwfColor rgb = CSwfColor::FromRgb(0x00FF8000);
    EXPECT_EQ(RecordBytes(rgb), (Bytes{0x00, 0x80, 0xFF}));
    CSwfColor rgba = CSwfColor::FromRgba(0x40FF8000);
    EXPECT_EQ(RecordBytes(rgba), (Bytes{0x00, 0x80, 0xFF, 0x40}));
}

// A 5-bit count names at most 31 bits: -2^30 fits exactly, and values beyond are held at
// the ends of 31 bits instead of asking for a count of 32 that the field cannot hold.
TEST(Records, FieldsOfThirtyOneBitsAtMost) {
    auto matrix = [](int32_t tx, int32_t ty) {
        return RecordBytes(*Make(0x10000, 0x10000, 0, 0, tx, ty, false, false).MakeWriter());
    };
    EXPECT_EQ(matrix(-(1 << 30), 0),
              (Bytes{0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(matrix(1 << 30, INT32_MIN),  // as (2^30 - 1, -2^30)
              (Bytes{0x3E, 0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x00}));
    CSwfRect r(INT32_MIN, INT32_MAX, 0, 0);
    EXPECT_EQ(RecordBytes(r), (Bytes{0xFC, 0x00, 0x00, 0x00, 0x07, 0xFF, 0xFF, 0xFF, 0xE0, 0x00,
                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(Records, ComposeMatrices) {
    const CMatrix id;
    const CMatrix r = ComposeMatrices(id, id);
    EXPECT_EQ(r.m_scaleX, 0x10000);
    EXPECT_EQ(r.m_scaleY, 0x10000);
    EXPECT_EQ(r.m_rotateSkew0, 0);
    EXPECT_EQ(r.m_rotateSkew1, 0);
    EXPECT_EQ(r.m_hasScale, 0);
    EXPECT_EQ(r.m_hasRotate, 0);

    const CMatrix t = Make(0x10000, 0x10000, 0, 0, 100, -40, false, false);
    const CMatrix b = Make(0x18000, 0x8000, 0x4000, -0x2000, 7, 9, true, true);
    const CMatrix tb = ComposeMatrices(t, b);
    EXPECT_EQ(tb.m_scaleX, b.m_scaleX);
    EXPECT_EQ(tb.m_scaleY, b.m_scaleY);
    EXPECT_EQ(tb.m_rotateSkew0, b.m_rotateSkew0);
    EXPECT_EQ(tb.m_rotateSkew1, b.m_rotateSkew1);
    EXPECT_EQ(tb.m_translateX, 107);
    EXPECT_EQ(tb.m_translateY, -31);

    // B first, then A: scale by 2 after a translation doubles the translation; the
    // product 1.5 * 1/3 truncates toward zero in single precision.
    const CMatrix a = Make(0x20000, 0x20000, 0, 0, 0, 0, true, false);
    const CMatrix ab = ComposeMatrices(a, Make(0x10000, 0x10000, 0, 0, -15, 15, false, false));
    EXPECT_EQ(ab.m_translateX, -30);
    EXPECT_EQ(ab.m_translateY, 30);
    const CMatrix third = ComposeMatrices(Make(0x18000, 0x10000, 0, 0, 0, 0, true, false),
                                          Make(0x5555, 0x10000, 0, 0, 0, 0, true, false));
    EXPECT_EQ(third.m_scaleX, static_cast<int32_t>((1.5f * (0x5555 / 65536.0f)) * 65536.0f));
}

TEST(Records, HugeMatrixProductsSaturateInsteadOfOverflowing) {
    const CMatrix big = Make(0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0x7FFFFFFF, 0, true, false);
    const CMatrix r = ComposeMatrices(big, big);
    EXPECT_EQ(r.m_scaleX, INT32_MAX);
    EXPECT_EQ(r.m_translateX, INT32_MAX);
}
