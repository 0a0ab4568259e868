/*
 * Tests the byte and bit reader behind the SWF reader: little-endian words, bit fields read most
 * significant bit first and sign-extended from their width, byte reads that realign,
 * zero-terminated strings, and the limits a scope puts on reads, each overstep thrown as
 * CSwfReadError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "swfimport/swfinput.h"

namespace kino::swfimport {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(SwfInput, ReadsLittleEndianWordsAndBitFieldsMostSignificantFirst) {
    const Bytes data = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xA5, 0xF0, 0x0F};
    CSwfInput in(data.data(), data.size());
    EXPECT_EQ(in.ReadU16(), 0x1234);
    EXPECT_EQ(in.ReadU32(), 0x12345678u);
    EXPECT_EQ(in.ReadUBits(3), 0b101u);  // 0xA5 = 1010 0101
    EXPECT_EQ(in.ReadUBits(9), 0b001011111u);  // across the byte: 00101 then 1111
    EXPECT_EQ(in.ReadU8(), 0x0F);  // byte reads drop the bits left over
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(SwfInput, SignedFieldsAreSignExtendedFromTheirWidth) {
    struct Case {
        Bytes data;
        int bits;
        int32_t value;
    };
    // Each field's top bit is its sign, so 17 bits of 1 then 16 zeros give -65536, and the last
    // case shows a zero-width field reads as 0 whatever the byte holds.
    const Case cases[] = {
        {{0x80}, 1, -1},
        {{0x40}, 2, 1},
        {{0xF0}, 4, -1},
        {{0x80}, 4, -8},
        {{0x70}, 4, 7},
        {{0xFF, 0xFF, 0x80}, 17, -1},
        {{0x80, 0x00, 0x00}, 17, -65536},
        {{0x80, 0x00, 0x00, 0x00}, 32, INT32_MIN},
        {{0x7F, 0xFF, 0xFF, 0xFF}, 32, INT32_MAX},
        {{0xFF}, 0, 0},
    };
    for (const Case& c : cases) {
        CSwfInput in(c.data.data(), c.data.size());
        EXPECT_EQ(in.ReadSBits(c.bits), c.value) << c.bits << " bits";
    }
}

TEST(SwfInput, RefusesFieldsWiderThan32BitsAndReadsPastTheLimit) {
    const Bytes data(8, 0xFF);
    CSwfInput wide(data.data(), data.size());
    EXPECT_THROW(wide.ReadUBits(33), CSwfReadError);

    CSwfInput in(data.data(), data.size());
    {
        // Within this scope only bytes 0 to 2 are readable, so after the 2-byte word one byte is
        // left, and each read below needs two.
        const CLimitScope tag(in, 3);
        EXPECT_EQ(in.ReadU16(), 0xFFFF);
        EXPECT_THROW(in.ReadU16(), CSwfReadError);
        EXPECT_THROW(in.Seek(4), CSwfReadError);
        EXPECT_THROW(in.ReadBlock(2), CSwfReadError);
        EXPECT_THROW(in.ReadUBits(9), CSwfReadError);
        EXPECT_THROW(CLimitScope(in, 9), CSwfReadError);  // wider than the tag around it
    }
    EXPECT_EQ(in.Limit(), 8u);  // the tag's limit is gone with its scope
    // Seeking to the very end is allowed; only reading there throws.
    in.Seek(8);
    EXPECT_THROW(in.ReadU8(), CSwfReadError);
}

TEST(SwfInput, StringsEndAtTheirZeroByteAndNeedOne) {
    const Bytes data = {'a', 'b', 0, 'c'};
    CSwfInput in(data.data(), data.size());
    EXPECT_EQ(in.ReadString(), "ab");
    // The second string starts at 'c' and the data ends before any zero byte.
    EXPECT_THROW(in.ReadString(), CSwfReadError);
}

}  // namespace
}  // namespace kino::swfimport
