/*
 * Builds the byte-level SWF files that the failure tests feed to the reader: sprites nested to a
 * chosen depth, runs of empty shapes, a header with its length field rewritten, and the list of
 * malformed files. Each malformed file is named by what is wrong with it and, where it matters,
 * given its own first id. Every file is put together from the builders Tag, Concat, Word, DWord,
 * Swf and SwfWith.
 */
#include "malformedfiles.h"

#include <algorithm>

namespace kino::swfimport::test {

Bytes NestedSprites(int depth) {
    // Builds from the inside out: each pass wraps what is built so far in a sprite tag with file
    // id level, a frame count of 1 and a closing End tag. Depth 2 yields sprite 1 holding sprite
    // 2, which holds nothing but its End.
    Bytes content;  // the tags of the innermost sprite
    for (int level = depth; level >= 1; --level)
        content = Tag(39, Concat({Word(static_cast<uint32_t>(level)), Word(1), content, EndTag()}));
    return Swf({content});
}

Bytes EmptyShapes(int count) {
    Bytes tags;
    // Every shape has file id 9, no bounds and no styles; the count is what runs the reader out of
    // ids.
    for (int i = 0; i < count; ++i) Append(tags, Tag(2, Concat({Word(9), NoRect(), {0, 0, 0, 0}})));
    return Swf({tags});
}

Bytes WithLength(Bytes file, uint32_t length) {
    // Bytes 4 to 7 are the header's 32-bit file length, written little-endian; the file is taken
    // by value, patched and returned.
    const Bytes word = DWord(length);
    std::copy(word.begin(), word.end(), file.begin() + 4);
    return file;
}

std::vector<MalformedFile> MalformedFiles() {
    // A one-frame movie that reads, the base for the header cases.
    const Bytes valid = Swf({ShowFrame()});
    // A glyph whose style change brings new styles, which outlines without styles cannot.
    const Bytes glyphWithStyles = Concat({{0x10}, Bits().U(0, 1).U(0x10, 5).Done(), {0, 0, 0, 0}});
    // Only the case of more definitions than ids sets a first id, 0xFFFE, where its two shapes
    // need one id more than is left.
    return {
        {"no signature", Bytes(30, 0)},
        {"compressed", [&] { Bytes f = valid; f[0] = 'C'; return f; }()},
        {"shorter than 8 bytes", {'F', 'W', 'S', 5}},
        {"header length 20", WithLength(Concat({valid, Bytes(30, 0)}), 20)},
        {"header length past the bytes", WithLength(valid, static_cast<uint32_t>(valid.size() + 1))},
        {"tag header cut off by the file's end", SwfWith(Concat({ShowFrame(), {0x40}}))},
        {"tag header cut off by its sprite's end",
         Swf({Tag(39, Concat({Word(1), Word(1), ShowFrame(), {0x40}}))})},
        {"tag length past the file", SwfWith(Concat({Word(2 << 6 | 63), DWord(1000), {1, 2, 3}, EndTag()}))},
        {"tag longer than its sprite",
         Swf({Tag(39, Concat({Word(1), Word(1), Word(1 << 6 | 10), EndTag()}))})},
        {"sprites nested 17 deep", NestedSprites(17)},
        {"more definitions than ids", EmptyShapes(2), 0xFFFE},
        {"text glyph index of 33 bits",
         Swf({Tag(11, Concat({Word(1), NoRect(), NoMatrix(), {33, 1, 0x01}, Bytes(6, 0xFF), {0}}))})},
        {"text glyph entries of no bits",
         Swf({Tag(11, Concat({Word(1), NoRect(), NoMatrix(), {0, 0, 0x7F, 0x7F, 0}}))})},
        {"unknown fill style", Swf({Tag(2, Concat({Word(1), NoRect(), {1, 0x13, 0, 0, 0, 0, 0}}))})},
        {"new styles in a glyph", Swf({Tag(10, Concat({Word(1), Word(2), glyphWithStyles}))})},
        {"huge fill count", Swf({Tag(22, Concat({Word(1), NoRect(), {0xFF, 0xFF, 0xFF}}))})},
        {"huge glyph offset table", Swf({Tag(10, Concat({Word(1), Word(0xFFFE)}))})},
        {"huge DefineFont2 glyph count", Swf({Tag(48, Concat({Word(1), {0, 0, 0}, Word(0xFFFF)}))})},
        {"huge kerning count",
         Swf({Tag(48, Concat({Word(1), {0x80, 0, 0}, Word(0), Word(2), Bytes(6, 0), Word(0xFFFF)}))})},
        {"font info codes past the tag",
         Swf({Tag(10, Concat({Word(1), Word(2), {0x10, 0}})), Tag(13, Concat({Word(1), {0, 0}}))})},
        {"action payload past its record", Swf({Tag(12, {0x81, 0x01, 0x00, 0x05, 0x00})})},
        {"action record past the tag", Swf({Tag(12, {0x83, 0x10, 0x00, 'a', 0})})},
        {"string without its zero byte", Swf({Tag(12, {0x8B, 0x01, 0x00, 'a', 0x00})})},
        {"action code alone at the tag's end", Swf({Tag(12, {0x06, 0x96})})},
        {"action length cut off by the tag's end", Swf({Tag(12, {0x06, 0x96, 0x05})})},
        {"button actions past the next condition",
         Swf({Tag(34, Concat({Word(1), {0}, Word(3), {0}, Word(8), Word(8),
                              {0x81, 0x02, 0x00, 0x01, 0x00, 0x00}, Word(0), Word(8), {0}}))})},
        {"button condition past the tag",
         Swf({Tag(34, Concat({Word(1), {0}, Word(3), {0}, Word(100), Word(8), {0}}))})},
        {"glyph outlines overlap", Swf({Tag(10, Concat({Word(1), Word(4), Word(4), {0x10, 0x00}}))})},
        {"button conditions overlap",
         Swf({Tag(34, Concat({Word(1), {0}, Word(3), {0}, Word(1), Word(8), {0}}))})},
        {"morph end edges past the tag",
         Swf({Tag(46, Concat({Word(1), NoRect(), NoRect(), DWord(1000), {0, 0, 0, 0}}))})},
        {"JPEG part past the tag", Swf({Tag(35, Concat({Word(1), DWord(100), {1, 2}}))})},
        {"lossless header cut short", Swf({Tag(20, Concat({Word(1), {5}, Word(1)}))})},
        {"placement cut short", Swf({Tag(26, {0x06, 0x01, 0x00, 0x07})})},
    };
}

}  // namespace kino::swfimport::test
