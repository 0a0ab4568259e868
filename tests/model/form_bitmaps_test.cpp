/*
 * Checks both stored forms of bitmap definitions and of JPEG tables. The old form, built by
 * OldHeader, is only read: each case gives bytes and the object they must produce, showing what
 * each kind of bitmap kept. The current form, own version 2, is written and read back against
 * hand-built bytes. Forged lengths, counts and versions must fail with BadFormat. In a death test,
 * a huge stored length must end the read with EndOfFile before anything is allocated for it; this
 * is checked by capping the address space of the child process.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "formcheck.h"
#include "swf/definebits.h"
#include "swf/jpegtables.h"

namespace kino::model {
namespace {

using namespace formcheck;

// Compares every stored member, so a case shows any member that a form drops or moves.
void ExpectSameBits(const swf::CDefineBits& a, const swf::CDefineBits& b) {
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_written, b.m_written);
    EXPECT_EQ(a.m_lossless, b.m_lossless);
    EXPECT_EQ(a.m_version, b.m_version);
    EXPECT_EQ(a.m_data, b.m_data);
    EXPECT_EQ(a.m_tables, b.m_tables);
    EXPECT_EQ(a.m_alpha, b.m_alpha);
    EXPECT_EQ(a.m_width, b.m_width);
    EXPECT_EQ(a.m_height, b.m_height);
    EXPECT_EQ(a.m_format, b.m_format);
    EXPECT_EQ(a.m_colorCount, b.m_colorCount);
    EXPECT_EQ(a.m_paletteRgb, b.m_paletteRgb);
    EXPECT_EQ(a.m_paletteRgba, b.m_paletteRgba);
}

// --- The old form -------------------------------------------------------------

// The old form's header after the definition part (id 5, written 0) and own version 1.
OldWriter OldHeader(int32_t alphaLength, int32_t colorCount, int32_t dataLength,
                    int32_t tablesLength, uint8_t format, int16_t height, int32_t lossless,
                    uint8_t version, int16_t width) {
    OldWriter w;
    // The definition part is version 1, written 0 and id 5, then own version 1. The parameters
    // follow in the order they are stored, with height and width as signed 16-bit values.
    w.NewObject("CDefineBits", 1).I32(1).I32(0).U16(5).I32(1);
    w.I32(alphaLength).I32(colorCount).I32(dataLength).I32(tablesLength).U8(format);
    I16(w, height);
    w.I32(lossless).U8(version);
    I16(w, width);
    return w;
}

swf::CDefineBits Expected(int32_t lossless, uint8_t version) {
    // The constructor takes the version first, the reverse of this helper's arguments. Id 5
    // matches what OldHeader writes.
    swf::CDefineBits b(version, lossless);
    b.m_id = 5;
    return b;
}

// Only count + 1 bytes of a colour table were kept, into a table with room for
// count + 1 entries; a DefineBitsJPEG2 bitmap kept its alpha but not its tables.
TEST(BitmapForms, OldFormReadsWhatEachKindStored) {
    struct Case {
        const char* name;
        Bytes bytes;
        swf::CDefineBits expected;
    };
    std::vector<Case> cases;
    {
        // Two colours store count + 1 = 3 bytes, read into an RGB table of 3 entries (9 bytes)
        // whose last six stay zero.
        swf::CDefineBits e = Expected(1, 1);
        e.m_width = 3;
        e.m_height = 1;
        e.m_format = 3;
        e.m_colorCount = 2;
        e.m_data = {9, 8, 7, 0};
        e.m_paletteRgb = {10, 20, 30, 0, 0, 0, 0, 0, 0};
        cases.push_back({"lossless 1", OldHeader(0, 2, 4, 0, 3, 1, 1, 1, 3)
                                           .Raw({9, 8, 7, 0}).Raw({10, 20, 30}).Get(), e});
    }
    {
        // With no colours, one byte (0x55) is kept, and it lands in an RGBA table of one entry (4
        // bytes).
        swf::CDefineBits e = Expected(1, 2);
        e.m_width = 1;
        e.m_height = 1;
        e.m_format = 5;
        e.m_data = {1, 2, 3, 4};
        e.m_paletteRgba = {0x55, 0, 0, 0};
        cases.push_back({"lossless 2, no colour table",
                         OldHeader(0, 0, 4, 0, 5, 1, 1, 2, 1).Raw({1, 2, 3, 4}).U8(0x55).Get(),
                         e});
    }
    {
        // Alpha length 3 and tables length 9 are stored, but version 1 reads only the data, so
        // just the two data bytes follow.
        swf::CDefineBits e = Expected(0, 1);
        e.m_data = {0xAA, 0xBB};
        cases.push_back({"JPEG 1: lengths of absent blocks ignored",
                         OldHeader(3, 0, 2, 9, 0, 0, 0, 1, 0).Raw({0xAA, 0xBB}).Get(), e});
    }
    {
        // Version 2 reads the data and then the alpha. The tables length 5 has no bytes behind it,
        // and the tables come back empty.
        swf::CDefineBits e = Expected(0, 2);
        e.m_data = {0xAA, 0xBB, 0xCC};
        e.m_alpha = {0x11, 0x22};
        cases.push_back({"JPEG 2: tables were never stored",
                         OldHeader(2, 0, 3, 5, 0, 0, 0, 2, 0)
                             .Raw({0xAA, 0xBB, 0xCC}).Raw({0x11, 0x22}).Get(),
                         e});
    }
    {
        // Version 3 reads data, alpha and tables in that order.
        swf::CDefineBits e = Expected(0, 3);
        e.m_data = {0xAA};
        e.m_alpha = {0x11, 0x22};
        e.m_tables = {0x33, 0x44, 0x55};
        cases.push_back({"JPEG 3", OldHeader(2, 0, 1, 3, 0, 0, 0, 3, 0)
                                       .Raw({0xAA}).Raw({0x11, 0x22}).Raw({0x33, 0x44, 0x55})
                                       .Get(),
                         e});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These bytes are only read; no writing is checked against them.
        const auto bits = ReadOne<swf::CDefineBits>(c.bytes);
        ASSERT_NE(bits, nullptr);
        ExpectSameBits(c.expected, *bits);
    }
}

// --- The current form ---------------------------------------------------------

// A 256-colour lossless bitmap keeps its whole colour table, and a DefineBitsJPEG2
// bitmap its tables, which the old form lost.
TEST(BitmapForms, EveryKindSurvivesWriteAndRead) {
    struct Case {
        const char* name;
        swf::CDefineBits bits;
        Bytes expected;
    };
    std::vector<Case> cases;

    // The current header: version 1, the written flag, the id as a signed 16-bit value, then own
    // version 2.
    const auto header = [](OldWriter& w, const swf::CDefineBits& b) {
        w.NewObject("CDefineBits", 1).I32(1).I32(b.m_written);
        I16(w, b.m_id);
        w.I32(2);
    };
    {
        swf::CDefineBits b(2, 1);
        b.m_id = 12;
        b.m_written = 1;
        b.m_width = 4;
        b.m_height = 2;
        b.m_format = 3;
        b.m_colorCount = 256;
        b.m_data = Pattern(8, 0);
        b.m_paletteRgba = Pattern(1024, 3);
        OldWriter w;
        header(w, b);
        // Lossless, version, width and height as 16 bits, format and colour count, then five
        // blocks. Each block is a 32-bit length and its bytes, in the order data, tables, alpha,
        // RGB palette, RGBA palette.
        w.I32(1).U8(2).U16(4).U16(2).U8(3).I32(256);
        // 256 colours of 4 bytes each make the 1024-byte RGBA palette, all of which must be kept.
        w.I32(8).Raw(b.m_data).I32(0).I32(0).I32(0).I32(1024).Raw(b.m_paletteRgba);
        cases.push_back({"lossless 2, 256 colours", b, w.Get()});
    }
    {
        swf::CDefineBits b(1, 1);
        // Id -1 and height -2 check that signed 16-bit values keep their sign.
        b.m_id = -1;
        b.m_width = 3;
        b.m_height = -2;
        b.m_format = 3;
        b.m_colorCount = 256;
        b.m_data = Pattern(8, 50);
        // 256 RGB entries of 3 bytes each give 768 bytes.
        b.m_paletteRgb = Pattern(768, 9);
        OldWriter w;
        header(w, b);
        w.I32(1).U8(1).U16(3);
        I16(w, -2);
        w.U8(3).I32(256);
        w.I32(8).Raw(b.m_data).I32(0).I32(0).I32(768).Raw(b.m_paletteRgb).I32(0);
        cases.push_back({"lossless 1, 256 colours", b, w.Get()});
    }
    {
        swf::CDefineBits b(2, 0);
        b.m_id = 0x7FFF;
        b.m_data = Pattern(20, 1);
        // Version 2 keeps its tables in this form, which the old form did not.
        b.m_tables = Pattern(6, 2);
        OldWriter w;
        header(w, b);
        w.I32(0).U8(2).U16(0).U16(0).U8(0).I32(0);
        w.I32(20).Raw(b.m_data).I32(6).Raw(b.m_tables).I32(0).I32(0).I32(0);
        cases.push_back({"JPEG 2 with tables", b, w.Get()});
    }
    {
        swf::CDefineBits b(3, 0);
        b.m_id = 40;
        b.m_data = Pattern(5, 4);
        b.m_tables = Pattern(3, 5);
        b.m_alpha = Pattern(2, 6);
        OldWriter w;
        header(w, b);
        w.I32(0).U8(3).U16(0).U16(0).U8(0).I32(0);
        w.I32(5).Raw(b.m_data).I32(3).Raw(b.m_tables).I32(2).Raw(b.m_alpha).I32(0).I32(0);
        cases.push_back({"JPEG 3 with tables and alpha", b, w.Get()});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CheckForm is given the expected bytes, and ExpectSameBits compares the object read back
        // with the original.
        CheckForm<swf::CDefineBits>(c.bits, c.expected, &ExpectSameBits);
    }
}

TEST(BitmapForms, JpegTablesStoreLengthThenBytes) {
    swf::CJPEGTables tables;
    tables.m_data = {0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9};
    const Bytes expected = OldWriter()
                               .NewObject("CJPEGTables", 1)
                               .I32(1).I32(6).Raw({0xFF, 0xD8, 0x01, 0x02, 0xFF, 0xD9})
                               .Get();
    CheckForm<swf::CJPEGTables>(tables, expected,
                                [](const swf::CJPEGTables& a, const swf::CJPEGTables& b) {
                                    EXPECT_EQ(b.m_data, a.m_data);
                                });
}

// --- Forged input -------------------------------------------------------------

// A current-form bitmap with one block length forged (0: data ... 4: RGBA palette).
Bytes CurrentWithLength(int block, int32_t length) {
    OldWriter w;
    w.NewObject("CDefineBits", 1).I32(1).I32(0).U16(1).I32(2);
    w.I32(0).U8(2).U16(0).U16(0).U8(0).I32(0);
    // Block number `block` gets the forged length, and the other four get 0.
    for (int i = 0; i < 5; ++i) w.I32(i == block ? length : 0);
    // The 16 trailing zero bytes would satisfy a small length, so a negative length is refused for
    // its sign and not for running out of input. A huge length falls far short of them.
    return w.Raw(Bytes(16, 0)).Get();
}

TEST(BitmapForms, ForgedLengthsAndVersionsThrow) {
    struct Case {
        const char* name;
        Bytes bytes;
        Cause cause;
    };
    // Each case is padded so that the failure comes from the forged value as BadFormat, not as
    // EndOfFile. Own version 3 is past the 2 this reader handles.
    const Case cases[] = {
        {"old form, negative data length",
         OldHeader(0, 0, -1, 0, 0, 0, 0, 2, 0).Raw(Bytes(16, 0)).Get(), Cause::BadFormat},
        {"old form, negative colour count",
         OldHeader(0, -2, 0, 0, 3, 0, 1, 1, 0).Raw(Bytes(16, 0)).Get(), Cause::BadFormat},
        {"old form, negative alpha length",
         OldHeader(-3, 0, 0, 0, 0, 0, 0, 3, 0).Raw(Bytes(16, 0)).Get(), Cause::BadFormat},
        {"old form, negative tables length",
         OldHeader(0, 0, 0, -4, 0, 0, 0, 3, 0).Raw(Bytes(16, 0)).Get(), Cause::BadFormat},
        {"current form, negative tables length", CurrentWithLength(1, -1), Cause::BadFormat},
        {"current form, negative palette length", CurrentWithLength(4, INT32_MIN),
         Cause::BadFormat},
        {"a later own version",
         OldWriter().NewObject("CDefineBits", 1).I32(1).I32(0).U16(1).I32(3).Raw(Bytes(64, 0))
             .Get(),
         Cause::BadFormat},
        {"JPEG tables, negative length",
         OldWriter().NewObject("CJPEGTables", 1).I32(1).I32(-1).Raw(Bytes(4, 0)).Get(),
         Cause::BadFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name's prefix picks the family: only the JPEG tables case is read as CJPEGTables.
        const bool tables = std::string(c.name).starts_with("JPEG tables");
        EXPECT_EQ(tables ? ReadFailure<swf::CJPEGTables>(c.bytes)
                         : ReadFailure<swf::CDefineBits>(c.bytes),
                  c.cause);
    }
}

// Lets the address space of this process grow by at most `bytes` beyond what it maps
// now, so that an allocation sized from a forged length fails instead of succeeding.
void CapAddressSpaceGrowth(uint64_t bytes) {
    // VmSize in this file is the current size of the address space in kiB.
    std::ifstream status("/proc/self/status");
    std::string key;
    uint64_t kib = 0;
    // Reads word by word until the VmSize: key, then takes the number after it.
    while (status >> key) {
        if (key == "VmSize:") {
            status >> kib;
            break;
        }
    }
    // The soft and hard limits are both set to the current size plus the allowance. With a VmSize
    // of 100000 kiB and 64 MiB allowed, the cap is 102400000 + 67108864 bytes.
    const rlimit limit{kib * 1024 + bytes, kib * 1024 + bytes};
    // Exit code 10 marks a failed setup, which a death test expecting 0 reports as a failure, not
    // a pass.
    if (kib == 0 || setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(10);
}

// Exit code 0 when reading gives EndOfFile, else a code that tells what happened.
template <class Family>
[[noreturn]] void ReadUnderCapAndExit(const Bytes& bytes) {
    // 64 << 20 = 67108864 bytes (64 MiB), far below the lengths forged in the death test.
    CapAddressSpaceGrowth(uint64_t{64} << 20);
    // This runs in the death test's child process, so the cap and the exit do not reach the test
    // process itself.
    try {
        CArchiveReader ar(bytes);
        ReadForeign<Family>(ar);
    } catch (const CArchiveException& e) {
        // Exit code 0 only for EndOfFile. Code 1 is any other archive cause, 2 a failed
        // allocation, 3 any other exception, and 4 a read that returned without throwing.
        // std::_Exit ends the child at once, without unwinding or atexit handlers.
        std::_Exit(e.GetCause() == Cause::EndOfFile ? 0 : 1);
    } catch (const std::bad_alloc&) {
        std::_Exit(2);
    } catch (...) {
        std::_Exit(3);
    }
    std::_Exit(4);
}

// A stored length far beyond the bytes present ends the read before anything is
// allocated for it: with the address space capped, a large allocation would fail.
TEST(BitmapFormsDeathTest, HugeStoredLengthsThrowWithoutBigAllocation) {
    // About 2 GiB of data claimed (INT32_MAX bytes), with only 8 bytes present.
    const Bytes oldData = OldHeader(0, 0, INT32_MAX, 0, 0, 0, 0, 2, 0).Raw(Bytes(8, 0)).Get();
    // A colour count of INT32_MAX - 1 means count + 1 = INT32_MAX bytes of colour table.
    const Bytes oldPalette =
        OldHeader(0, INT32_MAX - 1, 0, 0, 3, 0, 1, 2, 0).Raw(Bytes(8, 0)).Get();
    const Bytes currentData = CurrentWithLength(0, INT32_MAX);
    // 0x40000000 alpha bytes is 1 GiB, still far above the 64 MiB cap.
    const Bytes currentAlpha = CurrentWithLength(2, 0x40000000);
    const Bytes tables =
        OldWriter().NewObject("CJPEGTables", 1).I32(1).I32(INT32_MAX).Raw(Bytes(8, 0)).Get();

    // A reader that allocated before checking would get bad_alloc under the cap and exit with 2,
    // failing the expected 0.
    EXPECT_EXIT(ReadUnderCapAndExit<swf::CDefineBits>(oldData), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ReadUnderCapAndExit<swf::CDefineBits>(oldPalette), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(ReadUnderCapAndExit<swf::CDefineBits>(currentData), testing::ExitedWithCode(0),
                "");
    EXPECT_EXIT(ReadUnderCapAndExit<swf::CDefineBits>(currentAlpha), testing::ExitedWithCode(0),
                "");
    EXPECT_EXIT(ReadUnderCapAndExit<swf::CJPEGTables>(tables), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kino::model
