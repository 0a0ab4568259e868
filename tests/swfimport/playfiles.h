#pragma once

#include <string>
#include <vector>

#include "swffiles.h"

// Hand-made files of what a player needs beyond the import: the actions of later action
// sets, sounds, labels and edit texts, and lists and blocks that end without their End.
// The reader's tests and the fuzz seeds share them.
namespace kino::swfimport::test::play {

// One action record: the code, and for codes from 0x80 on the length and payload.
inline Bytes Record(uint8_t code, const Bytes& payload = {}) {
    if (code < 0x80) return {code};
    return Concat({{code}, Word(static_cast<uint32_t>(payload.size())), payload});
}

inline Bytes Str(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// Push values of every type, in the order of their type bytes.
inline const Bytes kAllPushValues = Concat({{0},
                                            Str("x"),
                                            {1},
                                            DWord(0x3FC00000),
                                            {2},
                                            {3},
                                            {4, 3},
                                            {5, 1},
                                            {6},
                                            DWord(0x40040000),
                                            DWord(0),
                                            {7},
                                            DWord(0xFFFFFFFE),
                                            {8, 1},
                                            {9, 0x02, 0x01}});

// The records of one frame script, each a record of its own kind.
inline std::vector<Bytes> ScriptRecords() {
    const Bytes body = Concat({Record(0x96, {4, 1}), Record(0x3E)});
    return {
        Record(0x88, Concat({Word(2), Str("a"), Str("bc")})),
        Record(0x96, kAllPushValues),
        Record(0x87, {2}),
        Record(0x9B, Concat({Str("f"), Word(2), Str("a"), Str("b"),
                             Word(static_cast<uint32_t>(body.size()))})),
        Record(0x96, {4, 1}),
        Record(0x3E),
        Record(0x8E, Concat({Str("g"), Word(1), {3}, Word(0x0101), {1}, Str("x"), Word(1)})),
        Record(0x3E),
        Record(0x94, Word(1)),
        Record(0x17),
        Record(0x8F, Concat({{0x05}, Word(1), Word(1), Word(0), {2}})),
        Record(0x2A),
        Record(0x07),
        Record(0x9F, {0x03, 0x10, 0x00}),
        Record(0x99, Word(1)),
        Record(0x70),
        Record(0xC5, {1, 2, 3}),
        Record(0x55),
        Record(0x66),
        Record(0x8F, Concat({{0x02}, Word(0), Word(0), Word(0), Str("e")})),
    };
}

// File ids 1 to 7 in the order they are defined, so that a read from id 1 keeps them.
inline Bytes SoundMp3() {
    return Tag(14, Concat({Word(1), {0x2F}, DWord(1152), Word(16), {0xFF, 0xFB, 0x90, 0x64}}));
}
inline Bytes SoundPcm() { return Tag(14, Concat({Word(2), {0x34}, DWord(4), {1, 2, 3, 4}})); }
inline const Bytes kEnvelopeInfo = Concat({{0x2F},
                                           DWord(100),
                                           DWord(2000),
                                           Word(3),
                                           {2},
                                           DWord(0),
                                           Word(32768),
                                           Word(0),
                                           DWord(44100),
                                           Word(0),
                                           Word(32768)});
inline Bytes StartSound() { return Tag(15, Concat({Word(1), kEnvelopeInfo})); }
inline Bytes StreamHead2() { return Tag(45, Concat({{0x0F, 0x2A}, Word(576), Word(5)})); }
inline Bytes StreamBlock() { return Tag(19, {0x40, 0x02, 0x00, 0x00, 0xFF, 0xFB}); }
inline Bytes Shape() { return Tag(2, Concat({Word(3), NoRect(), {0, 0, 0, 0}})); }
inline Bytes Button() {
    return Tag(
        34,
        Concat(
            {Word(4), {0}, Word(0), Concat({{0x01}, Word(3), Word(1), NoMatrix(), {0x00}}), {0}}));
}
inline Bytes ButtonSound() {
    return Tag(17, Concat({Word(4), Word(1), {0x00}, Word(0), Word(2), {0x10}, Word(0)}));
}
inline Bytes Font() {
    return Tag(
        48, Concat({Word(5), {0x00, 0}, {1, 'F'}, Word(1), Word(4), Word(6), {0x10, 0x00}, {'a'}}));
}
inline Bytes EditText() {
    const Bytes bounds = Bits().U(11, 5).S(-40, 11).S(800, 11).S(0, 11).S(300, 11).Done();
    return Tag(37, Concat({Word(6),
                           bounds,
                           {0x80 | 0x40 | 0x20 | 0x08 | 0x04 | 0x02 | 0x01},
                           {0x40 | 0x20 | 0x08 | 0x02 | 0x01},
                           Word(5),
                           Word(240),
                           {10, 20, 30, 200},
                           Word(50),
                           {2},
                           Word(20),
                           Word(40),
                           Word(10),
                           Word(static_cast<uint16_t>(-5)),
                           Str("v"),
                           Str("<b>hello</b>")}));
}
inline Bytes Label(const std::string& name) { return Tag(43, Str(name)); }
inline Bytes StreamHead() { return Tag(18, Concat({{0x00, 0x04}, Word(100)})); }
inline Bytes Sprite() {
    return Tag(39, Concat({Word(7), Word(1), Label("inner"), StreamHead(), StreamBlock(),
                           ShowFrame(), EndTag()}));
}

inline Bytes SoundsLabelsAndEditTexts() {
    return Swf(
        {Label("start"), SoundMp3(), SoundPcm(), StartSound(), StreamHead2(), StreamBlock(),
         Shape(), Button(), ButtonSound(), Font(), EditText(), ShowFrame(), Sprite(),
         Tag(26, Concat({{0x02}, Word(1), Word(6)})), Tag(26, Concat({{0x02}, Word(2), Word(4)})),
         Tag(26, Concat({{0x02}, Word(3), Word(7)})), ShowFrame()},
        2);
}

// A frame script of every kind of record, and a DefineButton2 whose conditions end with
// the next condition and with the tag instead of End actions.
inline Bytes ScriptMovie() {
    Bytes script;
    for (const Bytes& record : ScriptRecords()) Append(script, record);
    const Bytes first = Concat({Record(0x96, Concat({{0}, Str("n")})), Record(0x1C)});
    const Bytes last = Concat({Record(0x9F, {0x02, 0x01, 0x00}), Record(0x87, {1})});
    const Bytes button = Tag(34, Concat({Word(1),
                                         {0},
                                         Word(3),
                                         {0},
                                         Word(static_cast<uint32_t>(first.size() + 4)),
                                         Word(8),
                                         first,
                                         Word(0),
                                         Word(0x10),
                                         last}));
    return Swf({Tag(12, Concat({script, {0}})), button, ShowFrame()});
}

// Tag lists and action blocks that end with what holds them: a sprite without End, a
// frame script without its End action, an empty one, and a movie without End.
inline Bytes ListsWithoutEnd() {
    const Bytes shape = Tag(2, Concat({Word(1), NoRect(), {0, 0, 0, 0}}));
    const Bytes sprite =
        Tag(39, Concat({Word(2), Word(2), Tag(26, Concat({{0x02}, Word(1), Word(1)})), ShowFrame(),
                        Tag(12, {0x07}), ShowFrame()}));
    return SwfWith(
        Concat({shape, sprite, Tag(26, Concat({{0x02}, Word(1), Word(2)})),
                Tag(12, {0x06, 0x96, 0x03, 0x00, 0x00, 'a', 0x00}), Tag(12, {}), ShowFrame()}));
}

}  // namespace kino::swfimport::test::play
