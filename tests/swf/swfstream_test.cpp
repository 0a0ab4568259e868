/*
 * Tests the SWF byte writer: bit fields packed from the top bit, little-endian words, the MinBits
 * rule, short and long tag headers, and outside chunks that TotalSize counts once and that move
 * into the stream that writes their tag header.
 */
#include <gtest/gtest.h>

#include "swf/swfstream.h"
#include "swfbytes.h"

using kino::swf::CSwfStream;
using kino::swf::MinBits;
using kino::swf::test::Bytes;

TEST(SwfStream, BitPackingMostSignificantFirst) {
    CSwfStream s;
    // 5 in 3 bits is 101, and FlushBits pads it with zeros to 10100000, which is 0xA0.
    s.WriteBits(5, 3);
    s.FlushBits();
    EXPECT_EQ(s.ToBytes(), Bytes{0xA0});

    CSwfStream t;  // crosses a byte boundary, then a value wider than its field is cut
    t.WriteBits(0x3, 6);
    // 000011 followed by 0x1FF cut to its low 4 bits, 1111, gives 0000 1111 11, which pads to 0x0F
    // 0xC0.
    t.WriteBits(0x1FF, 4);
    t.FlushBits();
    EXPECT_EQ(t.ToBytes(), (Bytes{0x0F, 0xC0}));
}

TEST(SwfStream, FlushOnEmptyAccumulatorDoesNothing) {
    CSwfStream s;
    // With no bits pending, FlushBits adds no byte before or after 0x12.
    s.FlushBits();
    s.WriteByte(0x12);
    s.FlushBits();
    EXPECT_EQ(s.ToBytes(), Bytes{0x12});
}

TEST(SwfStream, WordsAreLittleEndian) {
    CSwfStream s;
    s.WriteWord(0x1234);
    s.WriteDWord(0xA1B2C3D4);
    s.WriteString("ab", true);
    s.WriteString("c", false);
    EXPECT_EQ(s.ToBytes(), (Bytes{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 'a', 'b', 0, 'c'}));
}

TEST(SwfStream, MinBitsTable) {
    struct Case { uint32_t value; int extra; int bits; };
    // The result is the value's bit length plus extra: 0x10000 needs 17 bits, so with 1 extra it
    // needs 18; 0 with no extra needs none.
    for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{255, 0, 8}, Case{256, 0, 9},
                          Case{0x10000, 1, 18}, Case{0xFFFFFFFF, 0, 32}, Case{0, 0, 0}}) {
        EXPECT_EQ(MinBits(c.value, c.extra), c.bits) << c.value;
    }
    // The magnitude of INT32_MIN comes back as the unsigned 0x80000000, larger than 5 or 3.
    EXPECT_EQ(kino::swf::MaxAbs(-5, 3, INT32_MIN, 0), 0x80000000u);
}

TEST(SwfStream, TagHeaderShortAndLongForms) {
    struct Case { int32_t length; Bytes header; };
    // Code 8 shifted left by 6 is 0x200. A length up to 62 fits in the low 6 bits, while 63 and
    // above put 0x3F there and follow it with a 32-bit length.
    for (const Case& c : {Case{0, {0x00, 0x02}}, Case{62, {0x3E, 0x02}},
                          Case{63, {0x3F, 0x02, 0x3F, 0, 0, 0}},
                          Case{64, {0x3F, 0x02, 0x40, 0, 0, 0}}}) {
        CSwfStream s;
        s.WriteTagHeader(8, c.length, nullptr);
        EXPECT_EQ(s.ToBytes(), c.header) << c.length;
    }
}

TEST(SwfStream, AppendKeepsChunkPlacementAndCountsItOnce) {
    static const uint8_t payload[] = {0xAA, 0xBB, 0xCC};
    CSwfStream body;
    body.WriteByte(1);
    body.AddChunk(payload, 3);
    body.WriteByte(2);
    EXPECT_EQ(body.TotalSize(), 5);

    CSwfStream out;
    out.WriteByte(9);
    // The header 6 << 6 | 5 = 0x185 is written as 0x85 0x01. The body's chunk, at offset 1 in the
    // body, lands at 1 + 2 + 1 = 4 in out.
    out.WriteTagHeader(6, body.TotalSize(), &body);
    EXPECT_TRUE(body.Chunks().empty());
    EXPECT_EQ(out.TotalSize(), 1 + 2 + 5);
    ASSERT_EQ(out.Chunks().size(), 1u);
    EXPECT_EQ(out.Chunks()[0].offset, 4);
    EXPECT_EQ(out.ToBytes(), (Bytes{9, 0x85, 0x01, 1, 0xAA, 0xBB, 0xCC, 2}));
}
