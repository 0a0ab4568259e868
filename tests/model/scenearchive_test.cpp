/*
 * Tests the archive format of scenes, scene objects and font styles. OldWriter lays out bytes
 * field by field as each older own version or schema wrote them, CArchiveReader reads them back
 * through ReadObject, and the checks compare every member with the stored value or the constructor
 * default. Other tests write current objects with CArchiveWriter and compare the bytes, either
 * with a second write after a read or with a layout built by hand. Wrong classes, a too-new
 * version and cut-off input each check which CArchiveException cause comes back.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/fontstyle.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"
#include "oldwriter.h"

namespace kino::model {
namespace {

using test::Bytes;
using test::OldWriter;
using Cause = CArchiveException::Cause;

// Distinctive values for every stored member of the scene-object part, none equal to
// its default, so that a member read from the wrong place or left unread shows.
constexpr int32_t kPosHorzB = 3, kPosVertB = 0, kPosXB = -40, kPosYB = 55;
// The seven legacy effect fields in OldEffects order; version 1 onward stores them directly.
constexpr std::array<int32_t, 7> kOldEffects{2, 0, 4, 2, 0, 2, 1};
constexpr float kScaleHorzB = 0.5f, kScaleVertB = 0.25f, kScaleHorzE = 3.5f, kScaleVertE = 4.5f;
constexpr int32_t kCharId = 77, kWidth = 1200, kHeight = 900;
// Skew as stored: vertical before horizontal, begin then end.
constexpr float kSkewVertB = 10, kSkewHorzB = 20, kSkewVertE = 30, kSkewHorzE = 40;

// The scene-object part as own version v wrote it; for v = 0 the legacy effect kind.
Bytes ObjectPart(uint32_t v, int32_t type, uint32_t legacyKind = 0) {
    OldWriter w;
    // The common head of every version: own version, then the begin anchors and pixels.
    w.U32(v).I32(kPosHorzB).I32(kPosVertB).I32(kPosXB).I32(kPosYB);
    // Version 0 packed the entrance effect into one kind number, read back through the mapping
    // tested below; later versions store the seven fields.
    if (v == 0) {
        w.U32(legacyKind);
    } else {
        for (int32_t e : kOldEffects) w.I32(e);
    }
    w.I32(type);
    // Each later version appends its members, so a reader of version v must stop after the block v
    // wrote and default the rest.
    if (v > 1) w.F32(kScaleHorzB).F32(kScaleVertB);
    if (v > 2) w.I32(kCharId);
    if (v > 3) w.I32(kWidth).I32(kHeight);
    if (v >= 5) {
        w.F32(kScaleHorzE).F32(kScaleVertE);
        w.U16(1).U16(2).U16(3).U16(4).U16(0);  // pos, scale, skew, alpha styles; skew mode
        w.F32(kSkewVertB).F32(kSkewHorzB).F32(kSkewVertE).F32(kSkewHorzE);
        w.I32(60).I32(70);  // opacity begin, end
        w.U16(2);           // colour style
        // Colour terms in four groups of three: additive begin, additive end, multiplying begin,
        // multiplying end, in the order the assertions on m_colorAddB to m_colorMulE read them.
        for (int32_t c : {-1, -2, -3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) w.I32(c);
        w.I32(1).I32(2).I32(3).I32(4).I32(5);  // blur, drop shadow, pulse, starburst, trail
        // Link type 1, then its address and target.
        w.U16(1).Str("http://a.b").Str("_top");
        w.I32(0).I32(3).I32(-7).I32(8);  // end anchors, end pixels
    }
    if (v > 5) w.Str("<Zoom>");
    // Version 7 adds the two colour picks, the last members of this part.
    if (v >= 7) w.U32(0x123456).U32(0x654321);
    return w.Get();
}

// A whole audio object: class record, the object part, the audio part's own version 1 and its file
// name. Only the shared object part varies with v.
Bytes AudioObject(uint32_t v, uint32_t legacyKind = 0) {
    return OldWriter()
        .NewClass("CVFBAudioObject", 1)
        .Raw(ObjectPart(v, kObjectAudio, legacyKind))
        .U32(1)
        .Str("song.mp3")
        .Get();
}

// Reads bytes as one object reference of class T and checks that it used them all.
template <class T>
std::unique_ptr<T> ReadAll(const Bytes& bytes) {
    // A reader that skips trailing members leaves bytes unread, which AtEnd reports even when the
    // members it did read look right.
    CArchiveReader ar(bytes);
    std::unique_ptr<T> obj = ar.ReadObject<T>();
    EXPECT_TRUE(ar.AtEnd()) << ar.Remaining() << " bytes left";
    return obj;
}

template <class T>
std::optional<Cause> ReadFailure(const Bytes& bytes) {
    // Returns the cause of the first CArchiveException, or nullopt when the read succeeds; any
    // other exception passes through to the test.
    CArchiveReader ar(bytes);
    try {
        ar.ReadObject<T>();
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return std::nullopt;
}

// Writes one object reference with its class record, as the start of a whole archive.
Bytes Write(const CArchivable& obj) {
    CArchiveWriter ar;
    ar.WriteObject(&obj);
    return ar.TakeBytes();
}

// In the order that kOldEffects and the version 0 kind table use.
std::vector<int32_t> OldEffects(const CVFBObject& o) {
    return {o.m_oldZoom,    o.m_oldZoomFrom, o.m_oldSlideDir, o.m_oldSlideSpeed,
            o.m_oldSlideIn, o.m_oldSpin,     o.m_oldFade};
}

TEST(SceneObjectArchive, EachOwnVersionReadsItsFieldsAndDefaultsTheRest) {
    // Defaults come from a fresh object wherever the constructor decides them.
    const CVFBAudioObject def;  // constructor defaults
    // Each version goes through the same audio object, so a member read for a version that did not
    // store it shows up as a wrong value.
    for (uint32_t v = 0; v <= 7; ++v) {
        SCOPED_TRACE("own version " + std::to_string(v));
        const auto o = ReadAll<CVFBAudioObject>(AudioObject(v));
        ASSERT_TRUE(o);
        EXPECT_EQ(o->m_fileName, "song.mp3");
        EXPECT_EQ(o->m_type, kObjectAudio);
        EXPECT_EQ((std::vector<int32_t>{o->m_posHorzB, o->m_posVertB, o->m_posXB, o->m_posYB}),
                  (std::vector<int32_t>{kPosHorzB, kPosVertB, kPosXB, kPosYB}));
        // Kind 0 of version 0 is "no effect": the legacy fields keep their defaults.
        EXPECT_EQ(OldEffects(*o), v >= 1
                                      ? std::vector<int32_t>(kOldEffects.begin(), kOldEffects.end())
                                      : OldEffects(def));

        // The cut-offs of ObjectPart: begin scale from version 2, char id from 3, size from 4, the
        // track block from 5.
        const bool scaleB = v > 1, charId = v > 2, size = v > 3, tracks = v >= 5;
        EXPECT_EQ(o->m_scaleHorzB, scaleB ? kScaleHorzB : def.m_scaleHorzB);
        EXPECT_EQ(o->m_scaleVertB, scaleB ? kScaleVertB : def.m_scaleVertB);
        EXPECT_EQ(o->m_charId, charId ? kCharId : def.m_charId);
        EXPECT_EQ(o->m_width, size ? kWidth : def.m_width);
        EXPECT_EQ(o->m_height, size ? kHeight : def.m_height);

        EXPECT_EQ(o->m_scaleHorzE, tracks ? kScaleHorzE : def.m_scaleHorzE);
        EXPECT_EQ(o->m_scaleVertE, tracks ? kScaleVertE : def.m_scaleVertE);
        // Without tracks: no transitions, skew mode 1, colour style 0 and link type 0.
        EXPECT_EQ((std::vector<uint16_t>{o->m_posTransition, o->m_scaleTransition,
                                         o->m_skewTransition, o->m_alphaTransition, o->m_skewSorR,
                                         o->m_colorTransition, o->m_linkType}),
                  tracks ? (std::vector<uint16_t>{1, 2, 3, 4, 0, 2, 1})
                         : (std::vector<uint16_t>{0, 0, 0, 0, 1, 0, 0}));
        // Default skew runs 0 to 360 and opacity 100 to 0, the same values the default image
        // layout writes further down.
        EXPECT_EQ(
            (std::vector<float>{o->m_skewVertB, o->m_skewHorzB, o->m_skewVertE, o->m_skewHorzE}),
            tracks ? (std::vector<float>{kSkewVertB, kSkewHorzB, kSkewVertE, kSkewHorzE})
                   : (std::vector<float>{0, 0, 360, 360}));
        EXPECT_EQ(o->m_alphaB, tracks ? 60 : 100);
        EXPECT_EQ(o->m_alphaE, tracks ? 70 : 0);
        using Terms = std::array<int32_t, 3>;
        EXPECT_EQ(o->m_colorAddB, tracks ? (Terms{-1, -2, -3}) : def.m_colorAddB);
        EXPECT_EQ(o->m_colorAddE, tracks ? (Terms{4, 5, 6}) : def.m_colorAddE);
        EXPECT_EQ(o->m_colorMulB, tracks ? (Terms{7, 8, 9}) : def.m_colorMulB);
        EXPECT_EQ(o->m_colorMulE, tracks ? (Terms{10, 11, 12}) : def.m_colorMulE);
        EXPECT_EQ(
            (std::vector<int32_t>{o->m_sfxBlur, o->m_sfxDropShadow, o->m_sfxPulse,
                                  o->m_sfxStarburst, o->m_sfxTrail}),
            tracks ? (std::vector<int32_t>{1, 2, 3, 4, 5}) : (std::vector<int32_t>{0, 0, 0, 0, 0}));
        EXPECT_EQ(o->m_link, tracks ? "http://a.b" : "");
        EXPECT_EQ(o->m_linkTarget, tracks ? "_top" : "");
        // The default end anchors are 2 and 2 with zero pixels.
        EXPECT_EQ(
            (std::vector<int32_t>{o->m_posHorzE, o->m_posVertE, o->m_posXE, o->m_posYE}),
            tracks ? (std::vector<int32_t>{0, 3, -7, 8}) : (std::vector<int32_t>{2, 2, 0, 0}));

        // Versions below 6 get <Customized> as the quick effect name.
        EXPECT_EQ(o->m_quickEffectName, v > 5 ? "<Zoom>" : "<Customized>");
        EXPECT_EQ(o->m_colorPickB, v >= 7 ? 0x123456u : 0u);
        EXPECT_EQ(o->m_colorPickE, v >= 7 ? 0x654321u : 0u);
    }
}

TEST(SceneObjectArchive, VersionZeroEffectKindMapsOntoTheLegacyFields) {
    // zoom, zoom-from, slide direction, slide speed, slide in, spin, fade
    struct Case {
        uint32_t kind;
        std::vector<int32_t> effects;
    };
    // Kinds 1 and 2 set the zoom, 3 to 6 slide in directions 1 to 4 at speed 1, 7 and 8 spin, and
    // 9 and 10 fade. Kind 11 and the largest 32-bit value fall outside and leave the defaults, as
    // kind 0 does.
    const Case cases[] = {
        {0, {0, 1, 0, 0, 1, 0, 0}},          {1, {1, 1, 0, 0, 1, 0, 0}},
        {2, {2, 1, 0, 0, 1, 0, 0}},          {3, {0, 1, 1, 1, 1, 0, 0}},
        {4, {0, 1, 2, 1, 1, 0, 0}},          {5, {0, 1, 3, 1, 1, 0, 0}},
        {6, {0, 1, 4, 1, 1, 0, 0}},          {7, {0, 1, 0, 0, 1, 1, 0}},
        {8, {0, 1, 0, 0, 1, 2, 0}},          {9, {0, 1, 0, 0, 1, 0, 1}},
        {10, {0, 1, 0, 0, 1, 0, 2}},         {11, {0, 1, 0, 0, 1, 0, 0}},
        {0xFFFFFFFF, {0, 1, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // In version 0 the kind takes the place of the seven effect fields, so each case changes
        // only that one stored word.
        const auto o = ReadAll<CVFBAudioObject>(AudioObject(0, c.kind));
        ASSERT_TRUE(o);
        EXPECT_EQ(OldEffects(*o), c.effects);
    }
}

TEST(SceneObjectArchive, SubclassPartsReadTheirFieldsInOrder) {
    // Bitmap version 0 lacks the pixel size; both cut the folder from the file name.
    for (uint32_t version : {0u, 1u}) {
        SCOPED_TRACE("bitmap version " + std::to_string(version));
        OldWriter w;
        // The object part is version 7 in each case here, so only the subclass's own version
        // changes the layout.
        w.NewClass("CVFBBitmapObject", 1).Raw(ObjectPart(7, kObjectImage));
        // Bitmap part: own version, image kind, full path and image bytes; version 1 adds the
        // pixel size.
        w.U32(version).I32(2).Str("C:\\My Pictures\\cat.jpg").Str("JFIFDATA");
        if (version > 0) w.I32(640).I32(480);
        const auto o = ReadAll<CVFBBitmapObject>(w.Get());
        ASSERT_TRUE(o);
        EXPECT_EQ(o->m_imageKind, 2);
        EXPECT_EQ(o->m_fileName, "cat.jpg");
        EXPECT_EQ(o->m_imageData, "JFIFDATA");
        // Without a stored pixel size the reader leaves -1, the same value the default layout
        // writes.
        EXPECT_EQ(o->m_imageWidth, version > 0 ? 640 : -1);
        EXPECT_EQ(o->m_imageHeight, version > 0 ? 480 : -1);
        EXPECT_EQ(o->m_charId, kCharId);
    }

    OldWriter text;
    text.NewClass("CVFBTextObject", 3).Raw(ObjectPart(7, kObjectText));
    // Text part: own version 0, text, font name, size, a reserved value, colour, then the bold and
    // italic flags.
    text.U32(0).Str("Hello").Str("Verdana").U32(24).U32(36).U32(0x00112233).U32(1).U32(0);
    const auto t = ReadAll<CVFBTextObject>(text.Get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->m_text, "Hello");
    EXPECT_EQ(t->m_fontName, "Verdana");
    EXPECT_EQ(t->m_fontSize, 24);
    EXPECT_EQ(t->m_reservedInt, 36);
    EXPECT_EQ(t->m_textColor, 0x00112233u);
    EXPECT_EQ(t->m_bold, 1);
    EXPECT_EQ(t->m_italic, 0);

    // A graphic keeps its constructor size when the file is too old to store one.
    OldWriter sprite;
    // Object part version 3 stores no size, so width and height stay at the sprite constructor's
    // 300, unlike the -1 of the default image.
    sprite.NewClass("CVFBSpriteObject", 1).Raw(ObjectPart(3, kObjectGraphic)).U32(1).Str("clip1");
    const auto s = ReadAll<CVFBSpriteObject>(sprite.Get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->m_fileName, "clip1");
    EXPECT_EQ(s->m_width, 300);
    EXPECT_EQ(s->m_height, 300);
}

TEST(SceneObjectArchive, ALaterOwnVersionIsRefused) {
    OldWriter w;
    w.NewClass("CVFBAudioObject", 1).Raw(ObjectPart(7, kObjectAudio)).U32(1).Str("a.mp3");
    Bytes bytes = w.Get();
    // Offset 21 lies past the 0xFFFF tag, the schema, the name length and the 15 characters of the
    // class name: the low byte of the own version, raised from 7 to 8.
    bytes[2 + 2 + 2 + 15] = 8;  // the own version, just after the class record
    // The audio object is a CVFBObject, so the class matches, and the refusal is BadFormat for the
    // version.
    EXPECT_EQ(ReadFailure<CVFBObject>(bytes), Cause::BadFormat);
}

// A scene payload as stored schema s wrote it, holding one audio object of version 7.
Bytes OldScene(uint16_t s) {
    OldWriter w;
    // The first members are the same for every schema, and the two paths carry folders that the
    // reader cuts off.
    w.NewClass("CVFBFrame", s).U32(99).Str("RIFF....WAVE").Str("C:\\Sounds\\intro.wav");
    w.Str("D:\\old\\name2.txt").Str("res").F64(7.25);
    // Schema 1 adds a reserved integer, schema 3 the legacy sound id and schema 4 the label;
    // schema 2 changes only how the sound bytes are treated.
    if (s > 0) w.I32(42);
    if (s > 2) w.I32(13);
    if (s > 3) w.Str("Intro");
    // One object, written with its full class record since it is the first of its class in this
    // archive.
    w.U16(1).Raw(AudioObject(7));
    return w.Get();
}

TEST(SceneArchive, EachSchemaReadsItsFieldsAndDefaultsTheRest) {
    for (uint16_t s = 0; s <= 4; ++s) {
        SCOPED_TRACE("schema " + std::to_string(s));
        const auto scene = ReadAll<CVFBFrame>(OldScene(s));
        ASSERT_TRUE(scene);
        // WAV sounds of schemas 0 and 1 are encoded to MP3 (or dropped without an encoder).
        EXPECT_EQ(scene->m_legacySoundBytes == "RIFF....WAVE", s >= 2);
        EXPECT_EQ(scene->m_legacySoundName, "intro.wav");
        EXPECT_EQ(scene->m_legacyName2, "name2.txt");
        EXPECT_EQ(scene->m_reservedText, "res");
        EXPECT_EQ(scene->m_duration, 7.25);
        EXPECT_EQ(scene->m_reservedInt, s > 0 ? 42 : 0);
        // Without a stored sound id the scene gets -1.
        EXPECT_EQ(scene->m_legacySoundId, s > 2 ? 13 : -1);
        EXPECT_EQ(scene->m_label, s > 3 ? "Intro" : "");
        ASSERT_EQ(scene->GetObjectCount(), 1);
        const auto* audio = dynamic_cast<const CVFBAudioObject*>(scene->GetObject(0));
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->m_fileName, "song.mp3");
        EXPECT_EQ(audio->m_charId, kCharId);
    }
}

TEST(SceneArchive, SceneWithEveryObjectKindRoundTripsToIdenticalBytes) {
    CVFBFrame scene;
    scene.m_label = "Finale";
    scene.m_reservedInt = 9;
    scene.m_legacySoundName = "old.mp3";
    // Binary content with an embedded NUL: the length prefix, not a terminator, has to carry all
    // five bytes.
    scene.m_legacySoundBytes = std::string("ID3\0\xFF", 5);
    scene.m_legacyName2 = "n2";
    scene.m_reservedText = "r";
    scene.m_duration = 12.34;
    scene.m_legacySoundId = 6;

    auto image = std::make_unique<CVFBBitmapObject>();
    image->m_fileName = "cat.jpg";
    image->m_imageKind = 1;
    image->m_imageWidth = 640;
    image->m_imageHeight = 480;
    image->m_imageData = "x";
    image->m_colorPickB = 0xABCDEF;
    image->m_colorMulE = {1, 2, 3};
    auto text = std::make_unique<CVFBTextObject>();
    text->m_text = "Hi";
    text->m_fontName = "Courier New";
    text->m_fontSize = 30;
    text->m_reservedInt = 1;
    text->m_textColor = 0xFF;
    text->m_bold = 1;
    text->m_italic = 1;
    text->m_link = "Scene 2";
    text->m_linkType = 2;
    auto graphic = std::make_unique<CVFBSpriteObject>();
    graphic->m_fileName = "sprite7";
    graphic->m_skewSorR = 0;
    graphic->m_skewHorzE = -12.5f;
    // The sprite's legacy effects come from a packed word, and PackOldEffects has to give the same
    // word back after the round trip.
    graphic->UnpackOldEffects(0x7FFF);
    auto sound = std::make_unique<CVFBAudioObject>();
    sound->m_fileName = "beat.mp3";
    sound->m_charId = 4;
    sound->m_quickEffectName = "Fly";
    sound->m_sfxTrail = 1;
    scene.m_objects.push_back(std::move(image));
    scene.m_objects.push_back(std::move(text));
    scene.m_objects.push_back(std::move(graphic));
    scene.m_objects.push_back(std::move(sound));

    // Write, read and write again: equal bytes show that each written member is read back to the
    // same value and position.
    const Bytes first = Write(scene);
    const auto back = ReadAll<CVFBFrame>(first);
    ASSERT_TRUE(back);
    EXPECT_EQ(Write(*back), first);

    ASSERT_EQ(back->GetObjectCount(), 4);
    EXPECT_EQ(back->m_label, "Finale");
    EXPECT_EQ(back->m_legacySoundBytes, std::string("ID3\0\xFF", 5));
    const auto* t = dynamic_cast<const CVFBTextObject*>(back->GetObject(1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_fontName, "Courier New");
    EXPECT_EQ(t->m_italic, 1);
    const auto* g = dynamic_cast<const CVFBSpriteObject*>(back->GetObject(2));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->PackOldEffects(), 0x7FFFu);
    EXPECT_NE(dynamic_cast<const CVFBAudioObject*>(back->GetObject(3)), nullptr);
}

TEST(SceneArchive, ThreeImagesWriteOneClassRecordAndTwoClassReferences) {
    CVFBFrame scene;
    // Three default images: the writer has to emit the image class record once and refer back to
    // it afterwards.
    for (int i = 0; i < 3; ++i) scene.m_objects.push_back(std::make_unique<CVFBBitmapObject>());

    // A default image object, field by field in the current layout.
    OldWriter obj;
    // Own version 7, centre anchors (1, 1) with zero pixels, then the default legacy effects.
    obj.U32(7).I32(1).I32(1).I32(0).I32(0);
    for (int32_t e : {0, 1, 0, 0, 1, 0, 0}) obj.I32(e);
    // Type, begin scale 1 and 1, char id, width and height -1, end scale 2 and 2.
    obj.I32(kObjectImage).F32(1).F32(1).I32(-1).I32(-1).I32(-1).F32(2).F32(2);
    // Four transitions 0, skew mode 1, skew 0, 0, 360, 360, opacity 100 to 0, colour style 0.
    obj.U16(0).U16(0).U16(0).U16(0).U16(1).F32(0).F32(0).F32(360).F32(360).I32(100).I32(0).U16(0);
    // Additive colour terms zero, multiplying terms 100.
    for (int32_t c : {0, 0, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100}) obj.I32(c);
    obj.I32(0).I32(0).I32(0).I32(0).I32(0).U16(0).Str("").Str("");
    obj.I32(2).I32(2).I32(0).I32(0).Str("<Customized>").U32(0).U32(0);
    // Own version 1, kind -1, empty name and data, pixel size -1 and -1.
    obj.U32(1).I32(-1).Str("").Str("").I32(-1).I32(-1);  // image part

    // Indexes: 1 the scene's class, 2 the scene, 3 the image class, 4 to 6 the images.
    OldWriter w;
    // Scene own version 4, four empty strings, duration 5.0, reserved 0, sound id -1 and an empty
    // label: the values a fresh CVFBFrame writes.
    w.NewClass("CVFBFrame", 4)
        .U32(4)
        .Str("")
        .Str("")
        .Str("")
        .Str("")
        .F64(5.0)
        .I32(0)
        .I32(-1)
        .Str("");
    // Object count 3, then the first image with its full class record.
    w.U16(3).NewClass("CVFBBitmapObject", 1).Raw(obj.Get());
    // 0x8000 plus class index 3 refers back to the image class, so no class record is repeated.
    w.U16(0x8003).Raw(obj.Get()).U16(0x8003).Raw(obj.Get());
    EXPECT_EQ(Write(scene), w.Get());
}

TEST(SceneArchive, AnObjectOfAnotherClassInTheObjectListIsRefused) {
    // A font style and a scene where a scene object belongs.
    for (const Bytes& stranger : {OldWriter()
                                      .NewClass("CFontStyle", 2)
                                      .Str("")
                                      .Str("")
                                      .Str("")
                                      .Str("")
                                      .Str("")
                                      .Str("")
                                      .U32(0)
                                      .U32(0)
                                      .U32(0)
                                      .Get(),
                                  OldScene(4)}) {
        OldWriter w;
        w.NewClass("CVFBFrame", 4).U32(4).Str("").Str("").Str("").Str("").F64(5.0).I32(0).I32(-1);
        // Count 1, then the stranger where a scene object belongs, so the reader has to check the
        // class of each listed object.
        w.Str("").U16(1).Raw(stranger);
        EXPECT_EQ(ReadFailure<CVFBFrame>(w.Get()), Cause::BadClass);
    }
    // And a scene object where a scene is expected.
    EXPECT_EQ(ReadFailure<CVFBFrame>(AudioObject(7)), Cause::BadClass);
}

TEST(SceneArchive, EveryTruncationFailsWithTheArchiveError) {
    const Bytes whole = OldScene(4);
    // Every prefix from empty up to one byte short: a cut inside any field, the class record or
    // the nested audio object has to fail as EndOfFile and not with another cause.
    for (size_t n = 0; n < whole.size(); ++n) {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(ReadFailure<CVFBFrame>(part), Cause::EndOfFile) << n << " bytes";
    }
}

// Schema 1 stores the colour only as a name and the flags only as words; schema 2 appends the
// colour value after the two words.
Bytes OldFontStyle(uint16_t schema, std::string_view color, std::string_view words,
                   uint32_t word1 = 0, uint32_t word2 = 0) {
    OldWriter w;
    w.NewClass("CFontStyle", schema).Str("Title").Str("Georgia").Str("28").Str("rt");
    w.Str(color).Str(words).U32(word1).U32(word2);
    if (schema > 1) w.U32(0x00336699);
    return w.Get();
}

TEST(FontStyleArchive, SchemaOneTakesColourAndFlagsFromItsWords) {
    struct Case {
        std::string_view color, words;
        uint32_t rgb;
        int32_t bold, italic;
    };
    // Values hold red in the low byte: Red is 0x0000FF and Blue 0xFF0000, so Maroon is 0x000080.
    const Case cases[] = {
        {"Black", "", 0x000000, 0, 0},
        {"Maroon", "Bold", 0x000080, 1, 0},
        {"Green", "Italic", 0x008000, 0, 1},
        {"Olive", "Bold Italic", 0x008080, 1, 1},
        {"Navy", "Regular", 0x800000, 0, 0},
        {"Purple", "", 0x800080, 0, 0},
        {"Teal", "", 0x808000, 0, 0},
        {"Gray", "", 0x808080, 0, 0},
        {"Silver", "", 0xC0C0C0, 0, 0},
        {"Red", "", 0x0000FF, 0, 0},
        {"Lime", "", 0x00FF00, 0, 0},
        {"Yellow", "", 0x00FFFF, 0, 0},
        {"Blue", "", 0xFF0000, 0, 0},
        {"Fuchsia", "", 0xFF00FF, 0, 0},
        {"Aqua", "", 0xFFFF00, 0, 0},
        {"White", "", 0xFFFFFF, 0, 0},
        // Exact names and words only.
        {"red", "bold italic", 0x000000, 0, 0},
        {"Orange", "", 0x000000, 0, 0},
        {"White ", "", 0x000000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.color) + " / " + std::string(c.words));
        // The two words after the strings held nothing then; the style words decide.
        const auto f = ReadAll<CFontStyle>(OldFontStyle(1, c.color, c.words, 1, 1));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->m_textColor, c.rgb);
        EXPECT_EQ(f->m_bold, c.bold);
        EXPECT_EQ(f->m_italic, c.italic);
        // Schema 1 keeps nothing of the name and words once they have become a colour and flags.
        EXPECT_EQ(f->m_legacyColorName, "");
        EXPECT_EQ(f->m_legacyStyleWords, "");
        EXPECT_EQ(f->m_styleName, "Title");
        EXPECT_EQ(f->m_faceName, "Georgia");
        EXPECT_EQ(f->m_sizeText, "28");
        EXPECT_EQ(f->m_reservedText, "rt");
    }
}

TEST(FontStyleArchive, SchemaTwoReadsItsColourAndKeepsBoldAndItalicAcrossSaves) {
    const auto f = ReadAll<CFontStyle>(OldFontStyle(2, "Red", "Bold", 0, 1));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->m_textColor, 0x00336699u);  // stored, not derived from the name
    EXPECT_EQ(f->m_bold, 0);                 // the stored flags, not the words
    EXPECT_EQ(f->m_italic, 1);
    EXPECT_EQ(f->m_legacyColorName, "Red");  // kept as stored
    EXPECT_EQ(f->m_legacyStyleWords, "Bold");
    EXPECT_EQ(f->m_faceName, "Georgia");

    // A current write uses schema 2; the expected layout below shows the empty colour name and
    // words, with the flags stored as words.
    CFontStyle style;
    style.m_styleName = "Heading";
    style.m_bold = 1;
    style.m_italic = 1;
    style.m_textColor = 0x00A0B0C0;
    const Bytes bytes = Write(style);
    const auto back = ReadAll<CFontStyle>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_bold, 1);
    EXPECT_EQ(back->m_italic, 1);
    EXPECT_EQ(back->m_textColor, 0x00A0B0C0u);
    EXPECT_EQ(Write(*back), bytes);

    OldWriter expected;
    // The defaults of a fresh style: Times New Roman, size text 12 and an empty reserved text.
    expected.NewClass("CFontStyle", 2).Str("Heading").Str("Times New Roman").Str("12").Str("");
    // Empty colour name and style words, bold 1, italic 1, then the colour value.
    expected.Str("").Str("").U32(1).U32(1).U32(0x00A0B0C0);
    EXPECT_EQ(bytes, expected.Get());
}

}  // namespace
}  // namespace kino::model
