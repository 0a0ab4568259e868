/*
 * Checks that the flash manager form writes its image, instance, tween, text and audio libraries,
 * followed by a counter and reserved fields, as one fixed byte layout, and reads that layout back.
 * A sample manager holds one sample record per library. It is written and compared with bytes
 * assembled by hand through OldWriter and the payload helpers, which spell out each field in file
 * order. Reads are compared member by member through the ExpectSame overloads, which recurse from
 * the manager into its records. Older record versions are read one record at a time, and truncated
 * or forged input is checked by the cause of the failure it raises.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audiolibrary.h"
#include "engine/flashmanager.h"
#include "engine/foinstance.h"
#include "engine/imagelibrary.h"
#include "engine/textlibrary.h"
#include "formcheck.h"
#include "model/form_flashmanager.h"

namespace kino::model {
namespace {

using engine::CAudioObject;
using engine::CFlashManager;
using engine::CFOInstance;
using engine::CFOState;
using engine::CImageData;
using engine::CTextColour;
using engine::CTextObject;
using engine::CTweenData;
using engine::CTweenObject;
using namespace formcheck;

// --- Comparison -----------------------------------------------------------------

void ExpectSame(const CImageData& a, const CImageData& b) {
    EXPECT_EQ(a.m_quality, b.m_quality);
    EXPECT_EQ(a.m_exportWidth, b.m_exportWidth);
    EXPECT_EQ(a.m_exportHeight, b.m_exportHeight);
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_folder, b.m_folder);
    EXPECT_EQ(a.m_fileName, b.m_fileName);
    EXPECT_EQ(a.m_jpegData, b.m_jpegData);
    EXPECT_EQ(a.m_pixelWidth, b.m_pixelWidth);
    EXPECT_EQ(a.m_pixelHeight, b.m_pixelHeight);
    EXPECT_EQ(a.m_linkAddress, b.m_linkAddress);
    EXPECT_EQ(a.m_linkTarget, b.m_linkTarget);
}

void ExpectSame(const CFOState& a, const CFOState& b) {
    EXPECT_EQ(a.m_colorAddRed, b.m_colorAddRed);
    EXPECT_EQ(a.m_colorAddGreen, b.m_colorAddGreen);
    EXPECT_EQ(a.m_colorAddBlue, b.m_colorAddBlue);
    EXPECT_EQ(a.m_colorMulRed, b.m_colorMulRed);
    EXPECT_EQ(a.m_colorMulGreen, b.m_colorMulGreen);
    EXPECT_EQ(a.m_colorMulBlue, b.m_colorMulBlue);
    EXPECT_EQ(a.m_reserved, b.m_reserved);
    EXPECT_EQ(a.m_alpha, b.m_alpha);
    EXPECT_EQ(a.m_rotation, b.m_rotation);
    EXPECT_EQ(a.m_scale, b.m_scale);
    EXPECT_EQ(a.m_angleHorz, b.m_angleHorz);
    EXPECT_EQ(a.m_angleVert, b.m_angleVert);
    EXPECT_EQ(a.m_scaleX, b.m_scaleX);
    EXPECT_EQ(a.m_scaleY, b.m_scaleY);
    EXPECT_EQ(a.m_x, b.m_x);
    EXPECT_EQ(a.m_y, b.m_y);
}

void ExpectSame(const CTweenData& a, const CTweenData& b) {
    EXPECT_EQ(a.m_endInstance, b.m_endInstance);
    EXPECT_EQ(a.m_tweenObject, b.m_tweenObject);
    EXPECT_EQ(a.m_posStyle, b.m_posStyle);
    EXPECT_EQ(a.m_scaleStyle, b.m_scaleStyle);
    EXPECT_EQ(a.m_angleStyle, b.m_angleStyle);
    EXPECT_EQ(a.m_colorStyle, b.m_colorStyle);
    EXPECT_EQ(a.m_alphaStyle, b.m_alphaStyle);
}

void ExpectSame(const CFOInstance& a, const CFOInstance& b) {
    EXPECT_EQ(a.m_endFrame, b.m_endFrame);
    EXPECT_EQ(a.m_depth, b.m_depth);
    EXPECT_EQ(a.m_startFrame, b.m_startFrame);
    EXPECT_EQ(a.m_charId, b.m_charId);
    ExpectSame(a.m_state, b.m_state);
    ExpectSame(a.m_tween, b.m_tween);
}

void ExpectSame(const CTweenObject& a, const CTweenObject& b) {
    EXPECT_EQ(a.m_value1, b.m_value1);
    EXPECT_EQ(a.m_value2, b.m_value2);
    EXPECT_EQ(a.m_value3, b.m_value3);
}

void ExpectSame(const CTextObject& a, const CTextObject& b) {
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_text, b.m_text);
    EXPECT_EQ(a.m_fontName, b.m_fontName);
    EXPECT_EQ(a.m_size, b.m_size);
    EXPECT_EQ(a.m_colour1, b.m_colour1);
    EXPECT_EQ(a.m_colour2, b.m_colour2);
    EXPECT_EQ(a.m_colour3, b.m_colour3);
    EXPECT_EQ(a.m_bold, b.m_bold);
    EXPECT_EQ(a.m_italic, b.m_italic);
    EXPECT_EQ(a.m_boxLeft, b.m_boxLeft);
    EXPECT_EQ(a.m_boxTop, b.m_boxTop);
    EXPECT_EQ(a.m_boxRight, b.m_boxRight);
    EXPECT_EQ(a.m_boxBottom, b.m_boxBottom);
    EXPECT_EQ(a.m_linkAddress, b.m_linkAddress);
    EXPECT_EQ(a.m_linkTarget, b.m_linkTarget);
    EXPECT_EQ(a.m_reserved, b.m_reserved);
}

void ExpectSame(const CAudioObject& a, const CAudioObject& b) {
    EXPECT_EQ(a.m_loop, b.m_loop);
    EXPECT_EQ(a.m_reservedB, b.m_reservedB);
    EXPECT_EQ(a.m_id, b.m_id);
    EXPECT_EQ(a.m_format, b.m_format);
    EXPECT_EQ(a.m_folder, b.m_folder);
    EXPECT_EQ(a.m_fileName, b.m_fileName);
    EXPECT_EQ(a.m_data, b.m_data);
    EXPECT_EQ(a.m_length, b.m_length);
    EXPECT_EQ(a.m_reservedC, b.m_reservedC);
    EXPECT_EQ(a.m_stereo, b.m_stereo);
    EXPECT_EQ(a.m_bitRate, b.m_bitRate);
    EXPECT_EQ(a.m_sampleRate, b.m_sampleRate);
    EXPECT_EQ(a.m_bitsPerSample, b.m_bitsPerSample);
}

// Every member the file stores; the last two reserved strings never go into it.
void ExpectSame(const CFlashManager& a, const CFlashManager& b) {
    // A generic lambda lets ExpectSameList call the ExpectSame overload that suits each library's
    // record type, since the overload set itself cannot be passed as one argument.
    const auto same = [](const auto& x, const auto& y) { ExpectSame(x, y); };
    ExpectSameList(a.m_imageLibrary.m_images, b.m_imageLibrary.m_images, same);
    ExpectSameList(a.m_instanceLibrary.m_instances, b.m_instanceLibrary.m_instances, same);
    ExpectSameList(a.m_tweenLibrary.m_tweens, b.m_tweenLibrary.m_tweens, same);
    ExpectSameList(a.m_textLibrary.m_texts, b.m_textLibrary.m_texts, same);
    ExpectSameList(a.m_audioLibrary.m_sounds, b.m_audioLibrary.m_sounds, same);
    EXPECT_EQ(a.m_nextCharId, b.m_nextCharId);
    EXPECT_EQ(a.m_reservedA, b.m_reservedA);
    EXPECT_EQ(a.m_reservedB, b.m_reservedB);
    EXPECT_EQ(a.m_reservedC, b.m_reservedC);
    EXPECT_EQ(a.m_reservedFlags, b.m_reservedFlags);
    EXPECT_EQ(a.m_reservedD, b.m_reservedD);
    EXPECT_EQ(a.m_reservedE, b.m_reservedE);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(a.m_reservedStrings[i], b.m_reservedStrings[i]);
    EXPECT_EQ(a.m_reservedF, b.m_reservedF);
    EXPECT_EQ(a.m_reservedG, b.m_reservedG);
}

// --- Reading and writing ----------------------------------------------------------

Bytes WriteManager(const CFlashManager& manager) {
    CArchiveWriter ar;
    WriteFlashManagerForm(ar, manager);
    return ar.TakeBytes();
}

// Reads a whole manager payload; the bytes must be used up exactly.
void ReadManager(const Bytes& bytes, CFlashManager& manager) {
    CArchiveReader ar(bytes);
    ReadFlashManagerForm(ar, manager);
    // Checking AtEnd catches a reader that stops before the last field, which the member
    // comparisons alone would miss whenever the unread values equal their initial ones.
    EXPECT_TRUE(ar.AtEnd());
}

// Reads into a fresh manager inside FailureOf, so a test can compare the Cause it reports for the
// given bytes.
std::optional<Cause> ReadManagerFailure(const Bytes& bytes) {
    return FailureOf([&] {
        CArchiveReader ar(bytes);
        CFlashManager manager;
        ReadFlashManagerForm(ar, manager);
    });
}

// --- A small manager: one record in each library, no member at its initial value --

CImageData SampleImage() {
    CImageData image;
    image.m_id = 2;
    image.m_fileName = "photo.jpg";
    image.m_folder = "C:\\pics\\";
    image.m_jpegData = Pattern(300, 0x20);  // long enough for the three-byte length
    image.m_pixelWidth = 640;
    image.m_pixelHeight = 480;
    image.m_exportWidth = 320;
    image.m_exportHeight = 240;
    image.m_quality = 75;
    image.m_linkAddress = "http://k.example/";
    image.m_linkTarget = "_self";
    return image;
}

CFOInstance SampleInstance() {
    CFOInstance instance;
    instance.m_charId = 4;
    instance.m_startFrame = 3;
    instance.m_depth = 30;
    instance.m_endFrame = 15;
    CFOState& s = instance.m_state;
    s.m_x = 100;
    s.m_y = -50;
    s.m_scale = 1.5f;
    s.m_rotation = 30.0f;
    s.m_alpha = 80;
    s.m_reserved = 9;
    s.m_scaleX = 2.0f;
    s.m_scaleY = 0.5f;
    s.m_angleHorz = 10.0f;
    s.m_angleVert = -20.0f;
    s.m_colorAddRed = 1;
    s.m_colorAddGreen = 2;
    s.m_colorAddBlue = 3;
    s.m_colorMulRed = 90;
    s.m_colorMulGreen = 80;
    s.m_colorMulBlue = 70;
    CTweenData& t = instance.m_tween;
    t.m_tweenObject = 0;
    t.m_endInstance = 1;
    t.m_posStyle = 1;
    t.m_scaleStyle = 2;
    t.m_angleStyle = 3;
    t.m_colorStyle = 4;
    t.m_alphaStyle = 2;
    return instance;
}

CTweenObject SampleTween() {
    CTweenObject tween;
    tween.m_value1 = 7;
    tween.m_value2 = 8;
    tween.m_value3 = 9;
    return tween;
}

CTextObject SampleText() {
    CTextObject text(6, "Hello", "Times New Roman", 20, 1, 2);
    text.m_colour1 = {1, 2, 3, 255};
    text.m_colour2 = {4, 5, 6, 200};
    text.m_colour3 = {7, 8, 9, 100};
    text.m_boxLeft = -1;
    text.m_boxTop = -2;
    text.m_boxRight = 1234;
    text.m_boxBottom = 345;
    text.m_linkAddress = "scene:2";
    text.m_linkTarget = "_top";
    text.m_reserved = 5;
    return text;
}

CAudioObject SampleAudio() {
    CAudioObject sound;
    sound.m_id = 8;
    sound.m_fileName = "song.mp3";
    sound.m_folder = "C:\\snd\\";
    sound.m_data = {0xFF, 0xFB, 0x90, 0x00, 0x00};
    sound.m_reservedC = 11;
    sound.m_length = 4500;
    // The expected bytes carry this format as the 16-bit value 1 in AudioPayload.
    sound.m_format = engine::kAudioFormatWav;
    sound.m_reservedB = 12;
    sound.m_sampleRate = 44100;
    sound.m_bitRate = 32;
    sound.m_bitsPerSample = 8;
    sound.m_stereo = 1;
    sound.m_loop = 1;
    return sound;
}

std::unique_ptr<CFlashManager> SampleManager() {
    // Each library gets one record, so every record type appears once in the bytes, and every
    // scalar differs from what a fresh manager writes, so a field left unwritten or unread shows
    // up.
    auto m = std::make_unique<CFlashManager>();
    m->m_imageLibrary.Append(std::make_unique<CImageData>(SampleImage()));
    m->m_instanceLibrary.Append(std::make_unique<CFOInstance>(SampleInstance()));
    m->m_tweenLibrary.Append(std::make_unique<CTweenObject>(SampleTween()));
    m->m_textLibrary.AddText(std::make_unique<CTextObject>(SampleText()));
    m->m_audioLibrary.Append(std::make_unique<CAudioObject>(SampleAudio()));
    m->m_nextCharId = 9;
    m->m_reservedA = 5;
    m->m_reservedB = 6;
    m->m_reservedC = 7;
    // The values 0x11 to 0x1C, one per slot, make the swapped order in ManagerTail visible.
    for (size_t i = 0; i < 12; ++i) m->m_reservedFlags[i] = static_cast<uint8_t>(0x11 + i);
    m->m_reservedD = 21;
    m->m_reservedE = 22;
    // Five strings are set, but the file holds only the first three, so a read leaves the last two
    // empty.
    m->m_reservedStrings = {"r1", "r2", "r3", "not stored", "nor this"};
    m->m_reservedF = 23;
    m->m_reservedG = 24;
    return m;
}

// The payloads, field by field as the file lays them out.
void ImagePayload(OldWriter& w, int32_t version) {
    // Version, id 2, file name and folder come first.
    w.I32(version).I32(2).Str("photo.jpg").Str("C:\\pics\\");
    // The JPEG bytes go as a 0xFF byte, then the count 300 as 16 bits, then the 300 raw bytes.
    w.U8(0xFF).U16(300).Raw(Pattern(300, 0x20));
    // Pixel width and height, export width and height, then quality.
    w.I32(640).I32(480).I32(320).I32(240).I32(75);
    // Only version 2 and later carry the link address and target.
    if (version >= 2) w.Str("http://k.example/").Str("_self");
}

void StatePayload(OldWriter& w, int32_t version) {
    // After the version come x, y, scale, rotation, alpha, the reserved value, scaleX and scaleY;
    // version 2 adds the two angles, and version 3 adds the three additive and then the three
    // multiplicative colour terms.
    w.I32(version).I32(100).I32(-50).F32(1.5f).F32(30.0f).I32(80).I32(9).F32(2.0f).F32(0.5f);
    if (version >= 2) w.F32(10.0f).F32(-20.0f);
    if (version >= 3) w.I32(1).I32(2).I32(3).I32(90).I32(80).I32(70);
}

void TweenDataPayload(OldWriter& w, int32_t version) {
    // Tween object 0, then end instance 1; version 2 adds the position, scale, angle, colour and
    // alpha styles as 16-bit values.
    w.I32(version).I32(0).I32(1);
    if (version >= 2) w.U16(1).U16(2).U16(3).U16(4).U16(2);
}

void InstancePayload(OldWriter& w, int32_t stateVersion, int32_t tweenVersion) {
    // The instance's own version 1, then char id 4, start frame 3, depth 30 and end frame 15; the
    // state and tween data that follow carry separate versions, so one instance version can hold
    // any mix of them.
    w.I32(1).I32(4).I32(3).I32(30).I32(15);
    StatePayload(w, stateVersion);
    TweenDataPayload(w, tweenVersion);
}

void TextPayload(OldWriter& w, int32_t version) {
    w.I32(version);
    // The text id goes as 16 bits, unlike the 32-bit image id.
    I16(w, 6);
    w.Str("Hello").Str("Times New Roman").I32(20);
    // The three colours as four raw bytes each, in the order m_colour1, m_colour2, m_colour3.
    w.Raw({1, 2, 3, 255, 4, 5, 6, 200, 7, 8, 9, 100});
    // Then 1 and 2, and the box's left, top, right and bottom edges; the negative edges -1 and -2
    // check that signed values survive.
    w.I32(1).I32(2).I32(-1).I32(-2).I32(1234).I32(345);
    if (version >= 2) w.Str("scene:2").Str("_top");
    // Only version 3 carries the reserved value 5.
    if (version >= 3) w.I32(5);
}

void AudioPayload(OldWriter& w) {
    w.I32(1);
    I16(w, 8);
    // The sound data goes as a string; the explicit length 5 keeps the zero bytes that a plain C
    // string literal would cut off.
    w.Str("song.mp3").Str("C:\\snd\\").Str(std::string("\xFF\xFB\x90\x00\x00", 5));
    // Reserved C 11, length 4500, format 1 as 16 bits, reserved B 12, sample rate, bit rate, bits
    // per sample, stereo and loop.
    w.I32(11).I32(4500).U16(1).I32(12).I32(44100).I32(32).I32(8).I32(1).I32(1);
}

// The tail after the libraries, for a manager of version 2.
void ManagerTail(OldWriter& w) {
    // Next char id 9, then reserved A, B and C.
    w.I32(9).I32(5).I32(6).I32(7);
    // Worked example: slots 1 and 2 hold 0x12 and 0x13 in the sample, so they go out as 0x13 then
    // 0x12; slots 5 and 6, and slots 9 and 10, swap the same way.
    w.Raw({0x11, 0x13, 0x12, 0x14, 0x15, 0x17, 0x16, 0x18, 0x19, 0x1B, 0x1A, 0x1C});
    // Reserved D and E, only three of the five reserved strings, then F and G.
    w.I32(21).I32(22).Str("r1").Str("r2").Str("r3").I32(23).I32(24);
}

Bytes SampleBytes() {
    OldWriter w;
    // Manager version 2, whose tail is the layout ManagerTail writes.
    w.I32(2);
    // Each library starts with its version 1 and a 16-bit count of 1, then the record's class name
    // and schema; the image schema 2 matches its payload version.
    w.I32(1).U16(1).NewObject("CImageData", 2);
    ImagePayload(w, 2);
    w.I32(1).U16(1).NewObject("CFOInstance", 1);
    InstancePayload(w, 3, 2);
    // The tween object's payload is its version 1 and then m_value2, m_value1 and m_value3, which
    // is why 8 comes before 7.
    w.I32(1).U16(1).NewObject("CTweenObject", 1).I32(1).I32(8).I32(7).I32(9);
    w.I32(1).U16(1).NewObject("CTextObject", 3);
    TextPayload(w, 3);
    w.I32(1).U16(1).NewObject("CAudioObject", 1);
    AudioPayload(w);
    ManagerTail(w);
    return w.Get();
}

// --- The current form -------------------------------------------------------------

TEST(FlashManagerForm, WritesTheLibrariesAndTheCounterInFileOrder) {
    // Byte-for-byte equality pins the writer's field order, field widths and flag shuffle.
    EXPECT_EQ(WriteManager(*SampleManager()), SampleBytes());
}

TEST(FlashManagerForm, ReadsBackEveryMemberAndWritesTheSameBytes) {
    const Bytes bytes = SampleBytes();
    CFlashManager read;
    ReadManager(bytes, read);
    ExpectSame(read, *SampleManager());
    EXPECT_EQ(read.m_reservedStrings[3], "");  // never stored
    EXPECT_EQ(read.m_reservedStrings[4], "");
    // Writing what was read must reproduce the input exactly, so nothing read is lost between a
    // read and a write.
    EXPECT_EQ(WriteManager(read), bytes);

    // A fresh manager too: empty libraries, initial counter and reserved values.
    const CFlashManager fresh;
    CFlashManager again;
    // Setting the counter to 77 first shows that the read replaces it with the fresh manager's
    // value.
    again.m_nextCharId = 77;
    ReadManager(WriteManager(fresh), again);
    ExpectSame(again, fresh);
}

// Records of a class seen before take a class reference, not a second class record.
TEST(FlashManagerForm, SecondRecordOfAClassRefersToItsClassRecord) {
    CFlashManager m;
    m.m_tweenLibrary.Append(std::make_unique<CTweenObject>());
    m.m_tweenLibrary.Append(std::make_unique<CTweenObject>(SampleTween()));
    OldWriter w;
    // Manager version 2, then empty image and instance libraries, each written as version 1 and
    // count 0.
    w.I32(2).I32(1).U16(0).I32(1).U16(0);
    // The tween library holds two records; a default tween object writes version 1, then 1, 1 and
    // 0 for its three values in file order.
    w.I32(1).U16(2).NewObject("CTweenObject", 1).I32(1).I32(1).I32(1).I32(0);
    w.NewObject("CTweenObject", 1).I32(1).I32(8).I32(7).I32(9);
    w.I32(1).U16(0).I32(1).U16(0);
    // Empty text and audio libraries, then the tail of a fresh manager: next id 1, reserved A 1, B
    // and C 0, twelve zero flags, D and E 0, and three empty strings, with F and G 0 after them.
    w.I32(1).I32(1).I32(0).I32(0).Raw(Bytes(12, 0)).I32(0).I32(0).Str("").Str("").Str("");
    w.I32(0).I32(0);
    EXPECT_EQ(WriteManager(m), w.Get());
    CFlashManager read;
    ReadManager(w.Get(), read);
    ExpectSame(read, m);
}

// The twelve reserved bytes go out with the 2nd and 3rd, 6th and 7th, 10th and 11th
// swapped, and come back into the slots they were written from.
TEST(FlashManagerForm, ShufflesTheReservedBytes) {
    CFlashManager m;
    for (size_t i = 0; i < 12; ++i) m.m_reservedFlags[i] = static_cast<uint8_t>(0xA0 + i);
    const Bytes bytes = WriteManager(m);
    // version, five empty libraries (version + count), next id, A, B, C.
    const size_t at = 4 + 5 * 6 + 4 * 4;
    // Worked offset: 4 + 30 + 16 puts the flags at byte 50, so the bytes must run to at least 62.
    ASSERT_GE(bytes.size(), at + 12);
    EXPECT_EQ(Bytes(bytes.begin() + at, bytes.begin() + at + 12),
              (Bytes{0xA0, 0xA2, 0xA1, 0xA3, 0xA4, 0xA6, 0xA5, 0xA7, 0xA8, 0xAA, 0xA9, 0xAB}));
    CFlashManager read;
    ReadManager(bytes, read);
    // Reading puts each byte back into the slot it was written from, so the array compares equal.
    EXPECT_EQ(read.m_reservedFlags, m.m_reservedFlags);
}

// --- Older versions -----------------------------------------------------------------

// Version 1 stops after reserved B: what follows keeps its initial value, whatever the
// manager held before.
TEST(FlashManagerForm, VersionOneLeavesTheLaterFieldsInitial) {
    OldWriter w;
    w.I32(1);
    w.I32(1).U16(1).NewObject("CImageData", 2);
    ImagePayload(w, 2);
    // Four empty libraries follow the image library, then next id 40 and reserved A and B, where
    // version 1 ends.
    for (int i = 0; i < 4; ++i) w.I32(1).U16(0);
    w.I32(40).I32(3).I32(4);

    // Starting from the full sample, with a record in every library and non-initial tail fields,
    // shows that the read replaces the libraries and resets unread fields rather than merging into
    // them.
    CFlashManager read = std::move(*SampleManager());
    ReadManager(w.Get(), read);

    CFlashManager expected;
    expected.m_imageLibrary.Append(std::make_unique<CImageData>(SampleImage()));
    expected.m_nextCharId = 40;
    expected.m_reservedA = 3;
    expected.m_reservedB = 4;
    ExpectSame(read, expected);
}

// Pairs a label with one record's bytes, which begin with its class record, and the record
// expected from them.
template <class T>
struct RecordCase {
    const char* name;
    Bytes bytes;
    T expected;
};

template <class T>
void CheckRecordCases(const std::vector<RecordCase<T>>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<T> read = ReadOne<T>(c.bytes);
        // An ASSERT returns from this helper, so a null read also skips the remaining cases of the
        // list.
        ASSERT_TRUE(read);
        ExpectSame(*read, c.expected);
    }
}

TEST(LibraryRecordForms, ImageDataOfVersionOneHasNoLink) {
    CImageData v1 = SampleImage();
    // A version 1 image has no link fields, so the read leaves the address empty and the target at
    // "_new".
    v1.m_linkAddress = "";
    v1.m_linkTarget = "_new";
    std::vector<RecordCase<CImageData>> cases;
    for (int32_t version : {1, 2}) {
        OldWriter w;
        // The schema in each class record matches the payload version written after it.
        w.NewObject("CImageData", static_cast<uint16_t>(version));
        ImagePayload(w, version);
        cases.push_back(
            {version == 1 ? "version 1" : "version 2", w.Get(), version == 1 ? v1 : SampleImage()});
    }
    CheckRecordCases(cases);
}

// The state and the tween data inside an instance each carry their own version.
TEST(LibraryRecordForms, InstanceReadsEveryStateAndTweenVersion) {
    const CFOInstance full = SampleInstance();
    CFOInstance state1 = full;  // no angles, no colour terms: those stay initial
    // Resetting the whole state and copying back only the version 1 fields gives what a version 1
    // state leaves behind.
    state1.m_state = CFOState();
    state1.m_state.m_x = full.m_state.m_x;
    state1.m_state.m_y = full.m_state.m_y;
    state1.m_state.m_scale = full.m_state.m_scale;
    state1.m_state.m_rotation = full.m_state.m_rotation;
    state1.m_state.m_alpha = full.m_state.m_alpha;
    state1.m_state.m_reserved = full.m_state.m_reserved;
    state1.m_state.m_scaleX = full.m_state.m_scaleX;
    state1.m_state.m_scaleY = full.m_state.m_scaleY;
    CFOInstance state2 = state1;  // angles, no colour terms
    state2.m_state.m_angleHorz = 10.0f;
    state2.m_state.m_angleVert = -20.0f;
    CFOInstance tween1 = full;  // no styles: those stay initial
    // Only the tween object and end instance exist in tween data of version 1.
    tween1.m_tween = CTweenData();
    tween1.m_tween.m_tweenObject = full.m_tween.m_tweenObject;
    tween1.m_tween.m_endInstance = full.m_tween.m_endInstance;

    struct Versions {
        const char* name;
        int32_t state;
        int32_t tween;
        CFOInstance expected;
    };
    // Each row varies one of the two nested versions while the other stays at its newest.
    const Versions versions[] = {
        {"state 1", 1, 2, state1},
        {"state 2", 2, 2, state2},
        {"state 3", 3, 2, full},
        {"tween data 1", 3, 1, tween1},
    };
    std::vector<RecordCase<CFOInstance>> cases;
    for (const Versions& v : versions) {
        OldWriter w;
        w.NewObject("CFOInstance", 1);
        InstancePayload(w, v.state, v.tween);
        cases.push_back({v.name, w.Get(), v.expected});
    }
    CheckRecordCases(cases);
}

TEST(LibraryRecordForms, TextReadsEveryVersion) {
    CTextObject v2 = SampleText();
    // Versions 1 and 2 carry no reserved value, so both expect it at 0.
    v2.m_reserved = 0;
    CTextObject v1 = v2;
    v1.m_linkAddress = "";
    // Version 1 also lacks the link, which reads back as an empty address and the target "_new".
    v1.m_linkTarget = "_new";
    const CTextObject expected[] = {v1, v2, SampleText()};
    std::vector<RecordCase<CTextObject>> cases;
    const char* names[] = {"version 1", "version 2", "version 3"};
    for (int32_t version = 1; version <= 3; ++version) {
        OldWriter w;
        w.NewObject("CTextObject", static_cast<uint16_t>(version));
        TextPayload(w, version);
        cases.push_back({names[version - 1], w.Get(), expected[version - 1]});
    }
    CheckRecordCases(cases);
}

// --- Damaged and forged input -------------------------------------------------------

TEST(FlashManagerForm, EveryTruncationThrows) {
    ExpectTruncationsFail(SampleBytes(), &ReadManagerFailure);
}

TEST(FlashManagerForm, AFailedReadLeavesTheManagerAsItWas) {
    const Bytes bytes = SampleBytes();
    // Dropping only the last byte leaves every library complete, so the failure comes in reserved
    // G, the final tail field.
    const Bytes cut(bytes.begin(), bytes.end() - 1);
    CFlashManager manager;
    manager.m_nextCharId = 33;
    manager.m_textLibrary.AddText(std::make_unique<CTextObject>());
    CArchiveReader ar(cut);
    EXPECT_THROW(ReadFlashManagerForm(ar, manager), CArchiveException);
    EXPECT_EQ(manager.m_nextCharId, 33);
    // The image in the bytes was read in full before the failure, yet the manager keeps its old
    // text and counter and gains no image, so a failed read changes neither libraries nor counter.
    EXPECT_EQ(manager.m_textLibrary.GetCount(), 1);
    EXPECT_EQ(manager.m_imageLibrary.GetCount(), 0);
}

TEST(FlashManagerForm, ForgedInputThrowsWithoutHarm) {
    const auto emptyLibraries = [](OldWriter& w, int count) {
        for (int i = 0; i < count; ++i) w.I32(1).U16(0);
    };
    struct Case {
        const char* name;
        Bytes bytes;
        Cause cause;
    };
    std::vector<Case> cases;
    {
        OldWriter w;
        // Version 3 is beyond the 2 this form writes, and it is refused as BadFormat even though
        // the rest is well formed.
        w.I32(3);
        emptyLibraries(w, 5);
        ManagerTail(w);
        cases.push_back({"manager of a later version", w.Get(), Cause::BadFormat});
    }
    {
        OldWriter w;
        // The image library claims version 2.
        w.I32(2).I32(2).U16(0);
        emptyLibraries(w, 4);
        ManagerTail(w);
        cases.push_back({"library of a later version", w.Get(), Cause::BadFormat});
    }
    {
        OldWriter w;
        // The count goes as 0xFFFF and then a 32-bit value near the int32 maximum, with no records
        // behind it; the read must end in EndOfFile.
        w.I32(2).I32(1).U16(0xFFFF).U32(0x7FFFFFFF);
        cases.push_back({"huge count", w.Get(), Cause::EndOfFile});
    }
    {
        OldWriter w;
        // A count of 1 whose only slot is a zero tag.
        w.I32(2).I32(1).U16(1).U16(0);
        emptyLibraries(w, 4);
        ManagerTail(w);
        cases.push_back({"empty slot", w.Get(), Cause::BadFormat});
    }
    {
        // The second slot names the image read for the first: it would have two owners.
        OldWriter w;
        w.I32(2).I32(1).U16(2).NewObject("CImageData", 2);
        ImagePayload(w, 2);
        // Tag 2 here points back at the image just read for the first slot.
        w.U16(2);
        emptyLibraries(w, 4);
        ManagerTail(w);
        cases.push_back({"second owner", w.Get(), Cause::BadFormat});
    }
    {
        OldWriter w;
        // A well-formed text record where the image library expects images fails as BadClass, not
        // BadFormat.
        w.I32(2).I32(1).U16(1).NewObject("CTextObject", 3);
        TextPayload(w, 3);
        emptyLibraries(w, 4);
        ManagerTail(w);
        cases.push_back({"text in the image library", w.Get(), Cause::BadClass});
    }
    {
        OldWriter w;
        w.I32(2);
        emptyLibraries(w, 3);
        w.I32(1).U16(1).NewObject("CTextObject", 3);
        // The class record says schema 3, but the payload's own version is 4, which the reader
        // refuses.
        TextPayload(w, 4);
        emptyLibraries(w, 1);
        ManagerTail(w);
        cases.push_back({"text of a later version", w.Get(), Cause::BadFormat});
    }
    {
        OldWriter w;
        w.I32(2).I32(1).U16(1).NewObject("CImageData", 2);
        // The JPEG length goes as 0xFF, then 0xFFFF, then 0xFFFFFFF0, far more than the bytes that
        // follow; the read must stop with EndOfFile.
        w.I32(2).I32(2).Str("a.jpg").Str("").U8(0xFF).U16(0xFFFF).U32(0xFFFFFFF0);
        cases.push_back({"JPEG longer than the file", w.Get(), Cause::EndOfFile});
    }
    // Each case's name goes into the failure message, so a mismatch identifies its input.
    for (const Case& c : cases) EXPECT_EQ(ReadManagerFailure(c.bytes), c.cause) << c.name;

    // Each state or tween data of a later version is refused as well.
    for (const auto& [state, tween] : {std::pair{4, 2}, std::pair{3, 3}}) {
        OldWriter w;
        w.NewObject("CFOInstance", 1);
        InstancePayload(w, state, tween);
        EXPECT_EQ(ReadFailure<CFOInstance>(w.Get()), Cause::BadFormat) << state << tween;
    }
}

}  // namespace
}  // namespace kino::model
