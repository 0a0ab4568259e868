/*
 * Checks the text dump of SWF files by building each file byte by byte in memory and matching
 * lines of the DumpSwf output. Tag writes a tag header and body, and Swf wraps tags in an
 * uncompressed version-5 header and a closing End tag, then patches the file length in with
 * SetLength. Stored wraps bytes in a zlib stream for lossless bitmaps and CWS files. Has tests for
 * a substring, and Clean tests for the absence of every word the dump uses to report damage. The
 * tests cover header and tag fields, sprite nesting, damaged and cut files, compression and
 * nesting depth.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/swfdump.h"

using kino::cli::DumpSwf;
using Bytes = std::vector<uint8_t>;

namespace {

// Tag header (the long form from 63 bytes on) followed by the body.
Bytes Tag(int code, const Bytes& body) {
    // Only bodies under 63 bytes fit the six-bit length field; the value 63 there means a
    // four-byte little-endian length follows.
    const auto size = static_cast<uint32_t>(body.size());
    // The code sits in the upper ten bits and the short length in the lower six. For example, code
    // 26 with a 29-byte body gives 26 << 6 | 29 = 0x069D, written low byte first as 0x9D 0x06.
    const uint32_t head = static_cast<uint32_t>(code) << 6 | (size < 63 ? size : 63);
    Bytes t = {static_cast<uint8_t>(head), static_cast<uint8_t>(head >> 8)};
    // A body of exactly 63 bytes also takes the long form, because 63 in the short field is taken
    // to announce it.
    if (size >= 63)
        for (int i = 0; i < 4; ++i) t.push_back(static_cast<uint8_t>(size >> (8 * i)));
    t.insert(t.end(), body.begin(), body.end());
    return t;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Writes the declared length little-endian into bytes 4 to 7, after the three signature bytes and
// the version byte. The file must already hold at least 8 bytes.
void SetLength(Bytes& file, uint32_t length) {
    for (int i = 0; i < 4; ++i) file[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
}

// FWS version 5, frame 550 x 400 px (15-bit RECT), 12 fps; the tags, then End.
Bytes Swf(const std::vector<Bytes>& tags, uint16_t frames) {
    // Bytes 8 to 16 hold the frame RECT, byte 17 the fractional part and byte 18 the whole part of
    // the frame rate, and bytes 19 and 20 the frame count, so the first tag starts at offset 21.
    Bytes f = {'F', 'W', 'S', 5, 0, 0, 0, 0,
               0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00,  // x 0..11000, y 0..8000
               0x00, 0x0C, static_cast<uint8_t>(frames), static_cast<uint8_t>(frames >> 8)};
    for (const Bytes& t : tags) f.insert(f.end(), t.begin(), t.end());
    // These two zero bytes are the End tag: code 0, length 0.
    f.push_back(0);
    f.push_back(0);
    // The length is patched last so that it matches the finished file; one ShowFrame gives 21 + 2
    // + 2 = 25 bytes.
    SetLength(f, static_cast<uint32_t>(f.size()));
    return f;
}

// A zlib stream of one stored (uncompressed) deflate block.
Bytes Stored(const Bytes& data) {
    // The length is cut to 16 bits, so the data must stay under 65536 bytes. The stream is always
    // 11 bytes longer than the data: 16 bytes give 27, and 10 bytes give 21.
    const auto n = static_cast<uint16_t>(data.size());
    // 0x78 0x01 is the zlib header and 0x01 opens a final stored block. The length and its one's
    // complement follow, each low byte first.
    Bytes z = {0x78, 0x01, 0x01, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
               static_cast<uint8_t>(~n), static_cast<uint8_t>(~n >> 8)};
    z.insert(z.end(), data.begin(), data.end());
    // This is the Adler-32 checksum of the uncompressed data, appended big-endian after the block
    // as zlib requires.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const uint32_t adler = b << 16 | a;
    for (int shift = 24; shift >= 0; shift -= 8) z.push_back(static_cast<uint8_t>(adler >> shift));
    return z;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Words the dump uses for every kind of damage it finds.
bool Clean(const std::string& text) {
    // A match on any of these words fails the check, so a case that expects an unknown action or a
    // mismatch has to skip it.
    for (const char* word : {"truncated", "invalid", "mismatch", "left over", "Unknown"})
        if (Has(text, word)) return false;
    return true;
}

// Matrix: scale 1.5 0.5, rotate 0.25 -0.25, translate 200 -100.
const Bytes kMatrix = {0xC9, 0x80, 0x00, 0x20, 0x00, 0x30, 0x40, 0x00, 0xC0, 0x00, 0x4B, 0x23, 0x38};
// Matrix: translate 20 40 only.
const Bytes kMove = {0x0E, 0x51, 0x40};
// Matrix: translate 0 0 (the default matrix).
const Bytes kIdentity = {0x02, 0x00};
// CXFORMWITHALPHA: mult 1 1 1 0.5, add 10 -20 0 0.
const Bytes kCxformAlpha = {0xE9, 0x00, 0x40, 0x10, 0x02, 0x00, 0x0A, 0xFB, 0x00, 0x00, 0x00};
// CXFORM: mult 0.5 1 0.25, no add terms.
const Bytes kCxform = {0x68, 0x80, 0x40, 0x04, 0x00};

// DefineShape3 id 1: bounds 0..400 x 0..200, one red solid fill, no lines, a
// rectangle of four straight edges and one curve.
const Bytes kShape = Concat({{0x01, 0x00},
                             {0x50, 0x00, 0xC8, 0x00, 0x06, 0x40},
                             {0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF},
                             {0x00},
                             {0x10, 0x14, 0x27, 0x81, 0x90, 0xDD, 0x64, 0x70, 0x4E, 0x1B, 0xB3, 0x88,
                              0x1C, 0x40}});

// DoAction: GoToFrame 5, GetURL "a" "", Push 1, Stop.
const Bytes kActions = {0x81, 0x02, 0x00, 0x05, 0x00, 0x83, 0x03, 0x00, 0x61, 0x00, 0x00, 0x96,
                        0x05, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00};

// DefineButton2 id 4: one record (all states, character 1, layer 1, identity, no
// colour terms) and one condition (release) with GetURL "u" "_blank".
const Bytes kButton2 = Concat({{0x04, 0x00, 0x00, 0x0B, 0x00},
                               {0x0F, 0x01, 0x00, 0x01, 0x00},
                               kIdentity,
                               {0x00, 0x00},
                               {0x00, 0x00, 0x08, 0x00},
                               {0x83, 0x09, 0x00, 'u', 0x00, '_', 'b', 'l', 'a', 'n', 'k', 0x00},
                               {0x00}});

// DefineSprite id 7 with one frame placing character 2 at depth 1.
const Bytes kSprite = Concat({{0x07, 0x00, 0x01, 0x00},
                              Tag(26, Concat({{0x06, 0x01, 0x00, 0x02, 0x00}, kIdentity})),
                              Tag(1, {}),
                              Tag(0, {})});

}  // namespace

TEST(SwfDump, HeaderFields) {
    const std::string text = DumpSwf(Swf({Tag(1, {})}, 1));
    // File length 25 is the 21-byte header plus the ShowFrame and End tags. Offsets such as @21
    // and @23 count from the start of the file.
    EXPECT_TRUE(Has(text, "signature FWS (uncompressed), version 5, file length 25\n")) << text;
    // At 20 twips per pixel, 11000 twips give 550 px and 8000 give 400 px.
    EXPECT_TRUE(Has(text, "frame rect x 0..11000 y 0..8000 twips (550 x 400 px)\n")) << text;
    EXPECT_TRUE(Has(text, "frame rate 12 fps, frame count 1\n")) << text;
    EXPECT_TRUE(Has(text, "@21 ShowFrame (1) len 0: end of frame 1\n")) << text;
    EXPECT_TRUE(Has(text, "@23 End (0) len 0\n")) << text;
    // ShowFrame and End both count as tags.
    EXPECT_TRUE(Has(text, "2 tags, 1 frames shown\n")) << text;
    EXPECT_TRUE(Clean(text)) << text;

    Bytes fractional = Swf({}, 1);
    fractional[17] = 0x80;  // 12.5 frames per second; no ShowFrame for the one frame announced
    const std::string other = DumpSwf(fractional);
    EXPECT_TRUE(Has(other, "frame rate 12.5 fps")) << other;
    EXPECT_TRUE(Has(other, "0 frames shown -- mismatch: header frame count 1")) << other;
}

TEST(SwfDump, TagFields) {
    struct Case {
        Bytes tag;
        std::string expected;
    };
    // Each expected length is the body size. For example, PlaceObject2 with 5 fixed bytes, 13
    // matrix bytes and 11 cxform bytes reports len 29. A 3 x 2 px 32-bit bitmap should inflate to
    // 3 * 2 * 4 = 24 bytes, so 16 bytes are reported as a mismatch.
    const Case cases[] = {
        {Tag(26, Concat({{0x0E, 0x01, 0x00, 0x02, 0x00}, kMatrix, kCxformAlpha})),
         "PlaceObject2 (26) len 29: flags 0x0E (character matrix cxform), depth 1, character 2, "
         "matrix (scale 1.5 0.5; rotate 0.25 -0.25; translate 200 -100), "
         "cxform with alpha (mult 1 1 1 0.5; add 10 -20 0 0)\n"},
        {Tag(26, Concat({{0x05, 0x03, 0x00}, kMove})),
         "PlaceObject2 (26) len 6: flags 0x05 (move matrix), depth 3, matrix (translate 20 40)\n"},
        {Tag(26, Concat({{0x72, 0x02, 0x00, 0x09, 0x00, 0x05, 0x00, 'c', 'l', 'i', 'p', 0x00, 0x04,
                          0x00}})),
         "flags 0x72 (character ratio name clipDepth), depth 2, character 9, ratio 5, "
         "name \"clip\", clip depth 4\n"},
        {Tag(4, Concat({{0x02, 0x00, 0x01, 0x00}, kMove, kCxform})),
         "PlaceObject (4) len 12: character 2, depth 1, matrix (translate 20 40), "
         "cxform (mult 0.5 1 0.25)\n"},
        {Tag(5, {0x02, 0x00, 0x03, 0x00}), "RemoveObject (5) len 4: character 2, depth 3\n"},
        {Tag(28, {0x03, 0x00}), "RemoveObject2 (28) len 2: depth 3\n"},
        {Tag(9, {0xFF, 0x80, 0x00}), "SetBackgroundColor (9) len 3: #FF8000\n"},
        {Tag(43, {'i', 'n', '"', 'o', 0x00}), "FrameLabel (43) len 5: \"in\\\"o\"\n"},
        {Tag(12, kActions),
         "DoAction (12) len 21: GoToFrame 5, GetURL \"a\" \"\", Push 1, Stop\n"},
        {Tag(12, {0x96, 0x08, 0x00, 0x00, 'x', 0x00, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0x99, 0x02, 0x00,
                  0xFD, 0xFF, 0x3C, 0x88, 0x03, 0x00, 0x01, 0x00, 0x00, 0x9E, 0x00, 0x00, 0x00}),
         "Push \"x\" 1.5, Jump -3, Unknown action 0x3C, Unknown action 0x88 len 3, Call\n"},
        {Tag(12, {0x00}), "DoAction (12) len 1: no actions\n"},
        {Tag(77, {1, 2, 3}), "Unknown (77) len 3\n"},
        {Tag(32, kShape),
         "DefineShape3 (32) len 29: id 1, bounds x 0..400 y 0..200, 1 fills [solid #FF0000FF], "
         "0 lines [], records (1 style changes, 4 straight, 1 curved)\n"},
        {Tag(36, Concat({{0x03, 0x00, 0x05, 0x02, 0x00, 0x02, 0x00},
                         Stored(Bytes{0xFF, 0x10, 0x20, 0x30, 0xFF, 0x10, 0x20, 0x30, 0xFF, 0x10, 0x20,
                                      0x30, 0xFF, 0x10, 0x20, 0x30})})),
         "DefineBitsLossless2 (36) len 34: id 3, format 5 (32-bit ARGB), 2 x 2 px, zlib 27 bytes, "
         "inflates to 16 bytes\n"},
        {Tag(20, Concat({{0x03, 0x00, 0x03, 0x03, 0x00, 0x01, 0x00, 0x01},  // 3 x 1, 2 colours
                         Stored(Bytes{1, 2, 3, 4, 5, 6, 0, 1, 1, 0})})),
         "format 3 (8-bit colour-mapped), 3 x 1 px, 2 colours, zlib 21 bytes, inflates to 10 bytes\n"},
        {Tag(20, Concat({{0x03, 0x00, 0x05, 0x03, 0x00, 0x02, 0x00}, Stored(Bytes(16, 0x7F))})),
         "format 5 (32-bit RGB), 3 x 2 px, zlib 27 bytes, inflates to 16 bytes, expected 24: "
         "mismatch"},
        // The quantisation table holds the bytes of a start-of-frame marker: the
        // size comes from the real SOF0 segment after it.
        {Tag(21, {0x05, 0x00, 0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x09, 0xFF,
                  0xC0, 0x00, 0x0B, 0x08, 0x00, 0x09, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x03,
                  0x00, 0x02, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xDA, 0x00, 0x02, 0x12, 0xFF, 0x00,
                  0x34, 0xFF, 0xD9, 0xFF, 0xD9}),
         "DefineBitsJPEG2 (21) len 44: id 5, JPEG 42 bytes, 2 x 3 px\n"},
        {Tag(35, {0x06, 0x00, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xD8, 0xFF, 0xD9, 0x78, 0x01}),
         "DefineBitsJPEG3 (35) len 12: id 6, JPEG 4 bytes, alpha 2 bytes\n"},
        {Tag(34, kButton2),
         "DefineButton2 (34) len 31: id 4, 1 records, 1 conditions\n"
         "    record: states [up over down hit], character 1, layer 1, matrix (translate 0 0), "
         "cxform with alpha (none)\n"
         "    condition 0x0008 (OverDownToOverUp): GetURL \"u\" \"_blank\"\n"},
        {Tag(7, Concat({{0x05, 0x00, 0x01, 0x02, 0x00, 0x03, 0x00}, kIdentity, {0x00, 0x07, 0x00}})),
         "DefineButton (7) len 12: id 5, 1 records\n"
         "    record: states [up], character 2, layer 3, matrix (translate 0 0)\n"
         "    actions: Stop\n"},
        {Tag(46, {0x09, 0x00, 0x40, 0x03, 0x20, 0x03, 0x20, 0x48, 0x01, 0x90, 0x00, 0x64, 0x00, 0x11,
                  0x00, 0x00, 0x00, 0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00,
                  0x10, 0x0C, 0x27, 0x61, 0x90, 0x00, 0x00, 0x04, 0x26, 0xE3, 0x20, 0x00}),
         "DefineMorphShape (46) len 40: id 9, start bounds x 0..100 y 0..100, end bounds x 0..200 y "
         "0..200, 1 fills [solid #FF0000FF to #0000FFFF], 0 lines, start records (1 style changes, 1 "
         "straight, 0 curved), end records (1 style changes, 1 straight, 0 curved)\n"},
        {Tag(37, {0x08, 0x00, 0x00, 0x80, 0x00, 'v', 0x00, 'h', 'i', 0x00}),
         "DefineEditText (37) len 10: id 8, bounds x 0..0 y 0..0, variable \"v\", text \"hi\"\n"},
    };
    for (const Case& c : cases) {
        // The file announces zero frames and no case has a ShowFrame, so the frame count check
        // adds no mismatch of its own.
        const std::string text = DumpSwf(Swf({c.tag}, 0));
        EXPECT_TRUE(Has(text, c.expected)) << text;
        // Cases whose expected text holds an unknown action or tag, or a size mismatch, would fail
        // Clean on purpose, so only the others must dump without damage words.
        if (!Has(c.expected, "Unknown") && !Has(c.expected, "mismatch")) {
            EXPECT_TRUE(Clean(text)) << text;
        }
    }
}

TEST(SwfDump, LongTagHeader) {
    // 0x023F is code 8 shifted left by six with 63 in the length field, so the dump takes the
    // length 63 from the next four bytes.
    Bytes tag = {0x3F, 0x02, 63, 0, 0, 0};  // JPEGTables, 63-byte body in the long form
    tag.resize(tag.size() + 63, 0xAB);
    const std::string text = DumpSwf(Swf({tag, Tag(1, {})}, 1));
    // ShowFrame starts at 21 + 6 header bytes + 63 body bytes = 90.
    EXPECT_TRUE(Has(text, "@21 JPEGTables (8) len 63: 63 bytes\n@90 ShowFrame")) << text;
    EXPECT_TRUE(Clean(text)) << text;
}

TEST(SwfDump, SpriteTagsAreIndentedBelowIt) {
    const std::string text = DumpSwf(Swf({Tag(39, kSprite), Tag(1, {})}, 1));
    // The sprite body starts at 23, and its own tags follow its 2-byte id and 2-byte frame count,
    // so the first nested tag is at 27. Each nesting level is indented by four spaces.
    EXPECT_TRUE(Has(text,
                    "@21 DefineSprite (39) len 17: id 7, frame count 1\n"
                    "    @27 PlaceObject2 (26) len 7: flags 0x06 (character matrix), depth 1, "
                    "character 2, matrix (translate 0 0)\n"
                    "    @36 ShowFrame (1) len 0: end of frame 1\n"
                    "    @38 End (0) len 0\n"
                    "@40 ShowFrame (1) len 0: end of frame 1\n"))
        << text;
    // The count of six takes in the three tags inside the sprite besides the sprite, ShowFrame and
    // End of the file.
    EXPECT_TRUE(Has(text, "6 tags, 1 frames shown\n")) << text;
    EXPECT_TRUE(Clean(text)) << text;

    Bytes twoFrames = kSprite;
    // Byte 2 of the sprite body is the low byte of its frame count, which now claims two frames
    // against the sprite's one ShowFrame.
    twoFrames[2] = 2;
    const std::string other = DumpSwf(Swf({Tag(39, twoFrames)}, 0));
    EXPECT_TRUE(Has(other, "id 7, frame count 2, mismatch: 1 ShowFrame tags\n")) << other;
}

TEST(SwfDump, DamageIsReportedWhereItIs) {
    struct Case {
        Bytes file;
        std::vector<std::string> expected;
    };
    Bytes declaredLonger = Swf({Tag(1, {})}, 1);
    // The header claims 30 bytes for a 25-byte file.
    SetLength(declaredLonger, 30);
    Bytes declaredShorter = Swf({Tag(1, {})}, 1);
    // One byte lies past the declared length.
    declaredShorter.push_back(0xEE);
    Bytes noEnd = Swf({Tag(9, {1, 2, 3})}, 0);
    // Dropping the last two bytes removes End. The length is patched afterwards, so only the
    // missing End tag can be reported.
    noEnd.resize(noEnd.size() - 2);
    SetLength(noEnd, static_cast<uint32_t>(noEnd.size()));
    Bytes cutTag = Swf({Tag(9, {1, 2, 3})}, 0);
    // Dropping three bytes removes End and the last colour byte, leaving 2 of the 3 body bytes.
    cutTag.resize(cutTag.size() - 3);
    SetLength(cutTag, static_cast<uint32_t>(cutTag.size()));

    // Each case lists parts that must all appear. Those that also expect End (0) show that the
    // dump goes on past the damaged tag.
    const Case cases[] = {
        // A body too short for its fields: the fields read so far, then the next tag.
        {Swf({Tag(26, {0x06, 0x01, 0x00, 0x02}), Tag(43, {'a', 'b', 0})}, 0),
         {"PlaceObject2 (26) len 4: flags 0x06 (character matrix), depth 1 -- truncated\n",
          "FrameLabel (43) len 3: \"ab\"\n", "End (0)"}},
        {Swf({Tag(12, {0x81, 0x02, 0x00, 0x05, 0x00, 0x07})}, 0),
         {"DoAction (12) len 6: GoToFrame 5, Stop -- truncated\n"}},
        {Swf({Tag(12, {0x81, 0x01, 0x00, 0x05, 0x06, 0x00})}, 0),
         {"DoAction (12) len 6: GoToFrame 0 [truncated], Play\n"}},
        {Swf({Tag(11, {0x01, 0x00, 0x00, 0x00, 40, 8, 0x01, 0xFF, 0xFF, 0x00})}, 0),
         {"DefineText (11) len 10: id 1, bounds x 0..0 y 0..0, matrix (translate 0 0) -- invalid: "
          "bit field of 40 bits\n",
          "End (0)"}},
        {Swf({Tag(32, {0x01, 0x00, 0x00, 0x01, 0x05, 0x00, 0x00})}, 0),
         {"id 1, bounds x 0..0 y 0..0 -- invalid: fill style type 0x05\n"}},
        {Swf({Tag(9, {1, 2, 3, 4})}, 0), {"#010203 -- 1 bytes left over\n"}},
        {declaredLonger, {"truncated: 25 of 30 bytes present\n", "End (0)"}},
        {declaredShorter, {"1 bytes beyond the declared file length are ignored\n", "End (0)"}},
        {noEnd, {"SetBackgroundColor (9) len 3: #010203\n@26 truncated: no End tag\n"}},
        {cutTag, {"@21 SetBackgroundColor (9) len 3 -- truncated: 2 of 3 bytes present\n"}},
        {Concat({Swf({}, 0), {0x00}}), {"1 bytes beyond the declared file length"}},
        {Bytes{'G', 'I', 'F', '8', '9', 'a'}, {"invalid: not a SWF file (signature bytes 0x47 0x49 0x46)"}},
        {Bytes{'F', 'W'}, {"truncated: 2 bytes, no SWF signature"}},
        {Bytes{'F', 'W', 'S', 5, 30}, {"signature FWS, truncated header (5 bytes)"}},
        {Bytes{'Z', 'W', 'S', 13, 0, 0, 0, 0}, {"LZMA-compressed"}},
    };
    for (const Case& c : cases) {
        const std::string text = DumpSwf(c.file);
        // The missing part is printed before the whole dump so that a failure names which line was
        // not found.
        for (const std::string& part : c.expected) EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
    }
}

// Every prefix of a small file, with its declared length kept or patched to the
// prefix (so only the tags can show the cut), reports "truncated" and reads no byte
// past the end (the sanitizer build checks that); every byte changed to 0x00 or
// 0xFF still dumps.
TEST(SwfDump, EveryTruncationAndCorruptionOfASmallFile) {
    // The file holds one tag of most kinds the dump decodes, so that a cut or corruption lands
    // inside each of them in turn.
    const Bytes file = Swf({Tag(9, {0xFF, 0xFF, 0xFF}), Tag(32, kShape),
                            Tag(26, Concat({{0x0E, 0x01, 0x00, 0x01, 0x00}, kMatrix, kCxformAlpha})),
                            Tag(12, kActions), Tag(39, kSprite), Tag(34, kButton2),
                            Tag(43, {'e', 0}), Tag(1, {})},
                           1);
    const std::string whole = DumpSwf(file);
    // The assertion stops the test if the intact file already reports damage, since the loops
    // below would then prove nothing.
    ASSERT_TRUE(Clean(whole)) << whole;

    for (size_t n = 0; n < file.size(); ++n) {
        Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        // Unpatched, the declared length exceeds the prefix, so a file-level truncation is
        // reported. Prefixes under 8 bytes do not even hold the whole length field.
        EXPECT_TRUE(Has(DumpSwf(prefix), "truncated")) << n;
        if (n >= 8) {
            // With the length patched to n, the header agrees with the prefix, so "truncated" must
            // come from the tag that was cut or from the missing End.
            SetLength(prefix, static_cast<uint32_t>(n));
            const std::string text = DumpSwf(prefix);
            EXPECT_TRUE(Has(text, "truncated")) << n << "\n" << text;
        }
    }
    for (size_t i = 0; i < file.size(); ++i) {
        for (const uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}}) {
            Bytes changed = file;
            changed[i] = value;
            // Only non-empty output is required of each changed file; what it reports depends on
            // the byte.
            EXPECT_FALSE(DumpSwf(changed).empty()) << i;
        }
    }
}

TEST(SwfDump, CompressedFileDumpsLikeItsUncompressedForm) {
    const Bytes plain = Swf({Tag(12, kActions), Tag(39, kSprite), Tag(1, {})}, 1);
    // The CWS header keeps the uncompressed length of the plain file, and only the bytes after the
    // 8-byte header go into the zlib stream.
    Bytes packed = {'C', 'W', 'S', 6, plain[4], plain[5], plain[6], plain[7]};
    const Bytes stream = Stored(Bytes(plain.begin() + 8, plain.end()));
    packed.insert(packed.end(), stream.begin(), stream.end());

    const std::string a = DumpSwf(plain);
    const std::string b = DumpSwf(packed);
    // 67 = 21 header + 23 DoAction + 19 sprite + 2 ShowFrame + 2 End; 78 = 8 header + 59 data
    // bytes + 11 bytes of zlib framing.
    EXPECT_TRUE(Has(b, "signature CWS (zlib-compressed), version 6, file length 67 uncompressed, 78 "
                       "compressed\n"))
        << b;
    // Everything after the first line, which is the signature line where the two dumps differ,
    // must be identical.
    EXPECT_EQ(a.substr(a.find('\n')), b.substr(b.find('\n'))) << a << b;

    Bytes cut = packed;
    // Keeping 40 bytes leaves 32 bytes of the zlib stream, so the cut falls inside the stored
    // data.
    cut.resize(40);
    const std::string c = DumpSwf(cut);
    EXPECT_TRUE(Has(c, "invalid: zlib stream ends early after 33 bytes\n")) << c;
    EXPECT_TRUE(Has(c, "truncated")) << c;
}

TEST(SwfDump, DeeplyNestedSpritesStopCleanly) {
    Bytes sprite = Tag(39, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00});
    // Each wrap adds a sprite of id 1 with frame count 0 holding the previous sprite and an End
    // tag, giving 41 levels in all.
    for (int i = 0; i < 40; ++i) sprite = Tag(39, Concat({{0x01, 0x00, 0x00, 0x00}, sprite, Tag(0, {})}));
    const std::string text = DumpSwf(Swf({sprite}, 0));
    // Indentation grows by four spaces per level, so 32 spaces appear but 36 never do: the dump
    // stops descending at that depth.
    EXPECT_TRUE(Has(text, "\n" + std::string(32, ' ') + "@")) << text;
    EXPECT_FALSE(Has(text, "\n" + std::string(36, ' ') + "@")) << text;
    EXPECT_TRUE(Has(text, "frame count 0, nested too deep: tags not shown\n")) << text;
    // There is no ShowFrame at any depth, and the header announces zero frames, so no mismatch
    // follows.
    EXPECT_TRUE(Has(text, "0 frames shown\n")) << text;
}
