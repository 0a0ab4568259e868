// Writes the seed files of the SWF reader's fuzz run into the folder given: movies of
// every kind written by the project's own writer, the demonstration movie and a movie
// laid out as a compile leaves it, hand-made files with the tags and values the writer
// never makes (the actions of later sets, sounds, edit texts, lists and blocks that end
// without their End), and malformed files the reader must refuse.
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/demomovie.h"
#include "malformedfiles.h"
#include "platform/files.h"
#include "playfiles.h"
#include "samplemovies.h"
#include "swffiles.h"

namespace {

using namespace kino::swfimport::test;

bool Save(const std::string& path, const Bytes& bytes) {
    if (kino::platform::WriteFileAtomically(path, bytes) == kino::platform::FileErrorKind::None) return true;
    std::fprintf(stderr, "swf_seeds: cannot write %s\n", path.c_str());
    return false;
}

std::string FileName(std::string what) {
    for (char& c : what)
        if (c == ' ' || c == '/') c = '-';
    return what + ".swf";
}

Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    if (compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) return {};
    packed.resize(size);
    return packed;
}

// Tags of SWF files from other tools: the older shape tags with RGB colours, a DefineFont2
// with wide offsets and codes and no layout, a DefineFontInfo with wide codes, pushed
// numbers of every type, a constant pool, sounds, edit texts, labels, unknown and empty
// tags, and a lossless bitmap whose data does not inflate.
Bytes HandMade() {
    const Bytes rgbStyles = Concat({{3},
                                    {0x00, 10, 20, 30},
                                    {0x10}, NoMatrix(), {2, 0, 1, 2, 3, 255, 4, 5, 6},
                                    {0x43}, Word(0xFFFF), NoMatrix(),
                                    {1}, Word(300), {7, 8, 9}});
    // Move and fill 0 (2-bit indexes), a general line, a curve, the end record.
    const Bytes edges = Bits().U(0, 1).U(0x05, 5).U(5, 5).S(-10, 5).S(12, 5).U(1, 2)
                            .U(1, 1).U(1, 1).U(4, 4).U(1, 1).S(-20, 6).S(30, 6)
                            .U(1, 1).U(0, 1).U(2, 4).S(5, 4).S(-5, 4).S(3, 4).S(1, 4)
                            .U(0, 6).Done();
    const Bytes glyph = {0x10, 0x00};
    const Bytes pushes = Concat({{0x96, 0x05, 0x00, 0x01}, DWord(0x3FC00000),
                                 {0x96, 0x09, 0x00, 0x06}, DWord(0x40040000), DWord(0),
                                 {0x96, 0x02, 0x00, 0x05, 0x01},
                                 {0x96, 0x01, 0x00, 0x02},
                                 {0x96, 0x02, 0x00, 0x04, 0x03},
                                 {0x88, 0x04, 0x00, 0x01, 0x00, 'a', 0x00},
                                 {0x96, 0x03, 0x00, 0x08, 0x00, 0x00},
                                 {0x3A, 0x47, 0x06, 0x00}});
    return Swf({
        Tag(9, {1, 2, 3}),
        Tag(8, {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x01, 0xFF, 0xD9}),
        Tag(6, Concat({Word(1), {0xFF, 0xD8, 0x01, 0xFF, 0xD9}})),
        Tag(2, Concat({Word(2), NoRect(), rgbStyles, {0x22}, edges})),
        Tag(22, Concat({Word(3), NoRect(), {0xFF}, Word(1), {0x00, 1, 2, 3}, {0}, {0x20}, edges})),
        Tag(48, Concat({Word(4), {0x20 | 0x08 | 0x04 | 0x01, 0}, {1, 'F'}, Word(1), DWord(8), DWord(10),
                        glyph, Word(0x263A)})),
        Tag(10, Concat({Word(5), Word(2), glyph})),
        Tag(13, Concat({Word(5), {1, 'G'}, {0x15}, Word(0x3042)})),
        Tag(14, Concat({Word(6), {0x2E}, DWord(0), {0xFF, 0xFB}})),
        Tag(37, Concat({Word(7), NoRect(), {0, 0}})),
        Tag(43, {'s', 0}),
        Tag(99, {1, 2, 3}),
        Tag(24, {}),
        Tag(20, Concat({Word(8), {5}, Word(2), Word(2), {0x78, 0x9C, 0xFF, 0xFF}})),
        Tag(36, Concat({Word(9), {3}, Word(3), Word(1), {1}, Deflate(Bytes(12, 0x40))})),
        Tag(4, Concat({Word(2), Word(1), NoMatrix(), Bits().U(1, 1).U(1, 1).U(10, 4).S(256, 10).S(-1, 10)
                                                         .S(0, 10).S(5, 10).S(5, 10).S(5, 10).Done()})),
        Tag(26, Concat({{0x7E}, Word(2), Word(3), NoMatrix(), {0x00}, Word(7), {'n', 0}, Word(9)})),
        Tag(12, pushes),
        Tag(1, {}, true),
        Tag(5, Concat({Word(2), Word(1)})),
        Tag(28, Word(2)),
        ShowFrame(),
    }, 2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: swf_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1] + std::string("/");
    bool ok = true;
    for (const SampleMovie& sample : SampleMovies())
        ok = Save(folder + sample.name + ".swf", sample.make()->WriteSwfToBytes()) && ok;
    ok = Save(folder + "compiled.swf", CompiledLikeMovie()->WriteSwfToBytes()) && ok;
    ok = Save(folder + "demo.swf", kino::cli::BuildDemoMovie()->WriteSwfToBytes()) && ok;
    ok = Save(folder + "handmade.swf", HandMade()) && ok;
    ok = Save(folder + "nested16.swf", NestedSprites(16)) && ok;
    ok = Save(folder + "later-actions.swf", play::ScriptMovie()) && ok;
    ok = Save(folder + "sounds-and-edit-texts.swf", play::SoundsLabelsAndEditTexts()) && ok;
    ok = Save(folder + "lists-without-end.swf", play::ListsWithoutEnd()) && ok;
    for (const MalformedFile& bad : MalformedFiles())
        if (bad.firstId == 1) ok = Save(folder + "bad-" + FileName(bad.what), bad.file) && ok;
    // Cut in the middle, with a header that says so.
    const Bytes fonts = SampleMovies()[3].make()->WriteSwfToBytes();
    const Bytes half(fonts.begin(), fonts.begin() + static_cast<std::ptrdiff_t>(fonts.size() / 2));
    ok = Save(folder + "bad-truncated.swf", WithLength(half, static_cast<uint32_t>(half.size()))) && ok;
    return ok ? 0 : 1;
}
