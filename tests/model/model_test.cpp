/*
 * Checks the in-memory project model without files. It covers the defaults of a new project and of
 * each scene-object kind, character id allocation, and copying objects and scenes under the
 * copyEffects and continueFromEnd flags. It also covers packing the old effect fields into bits,
 * and the scene and object lists. Scenes own their objects through unique_ptr: they take them with
 * InsertObjectAtFront and hand them back with RemoveObject. Index 0 of a scene's object list is
 * the front object.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "model/fontstyle.h"
#include "model/kinoramadoc.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"

using namespace kino::model;

namespace {

// Labels the scene so a test can tell scenes apart after list operations.
std::unique_ptr<CVFBFrame> Scene(const char* label) {
    auto scene = std::make_unique<CVFBFrame>();
    scene->m_label = label;
    return scene;
}

// Collects the scene labels in play order so a list test can compare the whole sequence at once.
std::vector<std::string> Labels(const CVFBData& data) {
    std::vector<std::string> labels;
    for (int i = 0; i < data.GetSceneCount(); ++i) labels.push_back(data.GetScene(i)->m_label);
    return labels;
}

}  // namespace

TEST(NewProject, HasOneDefaultSceneOnAWhiteCanvasWithNothingElse) {
    // A document has no project until NewDocument runs.
    CKinoramaDoc doc;
    EXPECT_EQ(doc.GetData(), nullptr);
    doc.NewDocument();
    const CVFBData* data = doc.GetData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(doc.IsModified());

    ASSERT_EQ(data->GetSceneCount(), 1);
    const CVFBFrame* scene = data->GetScene(0);
    EXPECT_EQ(scene->m_label, "");  // the view labels it "Scene 1"
    EXPECT_EQ(scene->m_duration, 5.0);
    EXPECT_EQ(scene->GetObjectCount(), 0);
    EXPECT_EQ(scene->m_legacySoundId, -1);

    EXPECT_EQ(data->m_frameRate, 12u);
    EXPECT_EQ(data->m_width, 300);
    EXPECT_EQ(data->m_height, 225);
    EXPECT_EQ(data->m_bgColor, 0x00FFFFFFu);
    EXPECT_EQ(data->m_bgKind, 0);
    EXPECT_EQ(data->m_loopMovie, 0);
    EXPECT_EQ(data->m_sceneCounter, 1);
    EXPECT_EQ(data->m_fixAspect, 1);
    EXPECT_EQ(data->m_resizeMode, 2);
    EXPECT_TRUE(data->m_fontStyles.empty());
    EXPECT_TRUE(data->m_importedMovies.empty());
    EXPECT_EQ(data->m_pMovie, nullptr);

    // No background picture or graphic, control panel, preloader or background sound.
    const CVFBObject* embedded[] = {&data->m_bgImage, &data->m_bgGraphic, &data->m_controlPanel,
                                    &data->m_preloader, &data->m_bgAudio};
    // Each embedded object starts with char id -1, which these tests treat as nothing imported.
    for (const CVFBObject* object : embedded) EXPECT_EQ(object->m_charId, -1);
    EXPECT_EQ(data->m_controlPanelName, "");
    EXPECT_EQ(data->m_preloaderName, "");
    EXPECT_EQ(data->m_bgGraphicName, "");

    // Reserved and legacy members start at the values the project file expects.
    EXPECT_EQ(data->m_reservedInt1, 1);
    EXPECT_EQ(data->m_legacyControlPanel, 1);
    EXPECT_EQ(data->m_legacyControlPanelStyle, 0);
    EXPECT_EQ(data->m_legacyId1, -1);
    EXPECT_EQ(data->m_legacyId2, -1);
    EXPECT_EQ(data->m_legacyImageHeight, -1);
    EXPECT_EQ(data->m_legacyImageWidth, -1);
    EXPECT_EQ(data->m_reservedBytes, (std::array<uint8_t, 12>{}));
    EXPECT_EQ(data->m_manager.m_reservedA, 1);
    EXPECT_EQ(data->m_manager.m_reservedB, 0);
}

TEST(NewProject, ReplacesThePreviousProjectAndClearsTheModifiedFlag) {
    CKinoramaDoc doc;
    doc.NewDocument();
    doc.GetData()->AppendScene(Scene("extra"));
    doc.GetData()->m_width = 640;
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());

    // A second NewDocument drops the extra scene and the width of 640 and returns to the defaults
    // with the flag cleared.
    doc.NewDocument();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetData()->GetSceneCount(), 1);
    EXPECT_EQ(doc.GetData()->m_width, 300);
}

TEST(CharacterIds, ANewProjectAllocatesOneThenTwo) {
    CKinoramaDoc doc;
    doc.NewDocument();
    kino::engine::CFlashManager& manager = doc.GetData()->m_manager;
    // A fresh manager starts at 1, and each allocation returns the counter and then advances it.
    EXPECT_EQ(manager.AllocateCharacterId(), 1);
    EXPECT_EQ(manager.AllocateCharacterId(), 2);
    EXPECT_EQ(manager.GetNextCharacterId(), 3);

    manager.SetNextCharacterId(40);  // a compile gives its ids back
    EXPECT_EQ(manager.AllocateCharacterId(), 40);
    EXPECT_EQ(manager.GetNextCharacterId(), 41);

    // A counter read from a file may sit at the top of its range; no overflow.
    manager.SetNextCharacterId(INT32_MAX);
    EXPECT_EQ(manager.AllocateCharacterId(), INT32_MAX);
    // Allocating at INT32_MAX must leave the counter wrapped to INT32_MIN and not rely on signed
    // overflow.
    EXPECT_EQ(manager.GetNextCharacterId(), INT32_MIN);
}

TEST(SceneObjects, EachSubclassStartsWithItsKindAndSize) {
    struct Case {
        std::unique_ptr<CVFBObject> object;
        int32_t type;
        int32_t width, height;
        ObjectRect beginRect;
    };
    // Only the graphic kind starts with a size, 300 by 300 with a matching begin rect. The other
    // kinds start at -1 for width and height.
    Case cases[] = {
        {std::make_unique<CVFBBitmapObject>(), kObjectImage, -1, -1, {}},
        {std::make_unique<CVFBTextObject>(), kObjectText, -1, -1, {}},
        {std::make_unique<CVFBSpriteObject>(), kObjectGraphic, 300, 300, {0, 0, 300, 300}},
        {std::make_unique<CVFBAudioObject>(), kObjectAudio, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.object->m_type, c.type);
        EXPECT_EQ(c.object->m_width, c.width);
        EXPECT_EQ(c.object->m_height, c.height);
        EXPECT_EQ(c.object->m_beginRect, c.beginRect);
        EXPECT_EQ(c.object->m_charId, -1);
        EXPECT_EQ(c.object->m_quickEffectName, "<Customized>");
        EXPECT_EQ(c.object->m_pOwner, nullptr);
        // A scene copy makes its objects through this; they must keep their kind.
        EXPECT_EQ(c.object->CreateSameKind()->m_type, c.type);
    }

    const CVFBTextObject text;
    EXPECT_EQ(text.m_fontName, "Arial");
    EXPECT_EQ(text.m_fontSize, 18);
    EXPECT_EQ(text.m_reservedInt, 35);
    const CVFBBitmapObject image;
    EXPECT_EQ(image.m_imageKind, -1);
    EXPECT_EQ(image.m_imageWidth, -1);
    EXPECT_EQ(image.m_imageHeight, -1);
    const CFontStyle style;
    EXPECT_EQ(style.m_faceName, "Times New Roman");
    EXPECT_EQ(style.m_sizeText, "12");
}

TEST(SceneObjects, TracksStartStillAndRunFromTheCentreToBottomRight) {
    // On a fresh object every track is still. Position codes go from 1 to 2 with zero offsets,
    // scale from 1 to 2, rotation from 0 to 360, opacity from 100 to 0, and the colour multipliers
    // stay at 100.
    const CVFBAudioObject o;
    for (uint16_t style : {o.m_posTransition, o.m_scaleTransition, o.m_skewTransition,
                           o.m_alphaTransition, o.m_colorTransition}) {
        EXPECT_EQ(style, kTransitionNone);
    }
    EXPECT_EQ((std::vector<int32_t>{o.m_posHorzB, o.m_posVertB, o.m_posXB, o.m_posYB, o.m_posHorzE,
                                    o.m_posVertE, o.m_posXE, o.m_posYE}),
              (std::vector<int32_t>{1, 1, 0, 0, 2, 2, 0, 0}));
    EXPECT_EQ((std::vector<float>{o.m_scaleHorzB, o.m_scaleVertB, o.m_scaleHorzE, o.m_scaleVertE}),
              (std::vector<float>{1.0f, 1.0f, 2.0f, 2.0f}));
    EXPECT_EQ(o.m_skewSorR, 1);  // rotate
    EXPECT_EQ((std::vector<float>{o.m_skewHorzB, o.m_skewVertB, o.m_skewHorzE, o.m_skewVertE}),
              (std::vector<float>{0.0f, 0.0f, 360.0f, 360.0f}));
    EXPECT_EQ(o.m_alphaB, 100);
    EXPECT_EQ(o.m_alphaE, 0);
    EXPECT_EQ(o.m_colorAddB, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(o.m_colorMulB, (std::array<int32_t, 3>{100, 100, 100}));
    EXPECT_EQ(o.m_colorMulE, (std::array<int32_t, 3>{100, 100, 100}));
    EXPECT_EQ(o.m_linkType, 0);
    // Zoom-from uses bits 0x000C and slide-in uses bits 0x0600, so values of 1 give 0x0004 plus
    // 0x0200.
    EXPECT_EQ(o.PackOldEffects(), 0x204u);  // zoom-from 1 and slide-in 1
}

namespace {

// An image whose begin and end values all differ, with position, skew and colour
// animated and scale and opacity still.
void FillSource(CVFBBitmapObject& s) {
    s.m_width = 800;
    s.m_height = 600;
    s.m_beginRect = {10, 20, 810, 620};
    // The old effect fields are non-zero so PackOldEffects can tell whether a copy took them.
    s.m_oldZoom = 2, s.m_oldZoomFrom = 0, s.m_oldSlideDir = 3, s.m_oldSlideSpeed = 2;
    s.m_oldSlideIn = 0, s.m_oldSpin = 1, s.m_oldFade = 1;
    s.m_posTransition = kTransitionLinear;
    s.m_posHorzB = 0, s.m_posVertB = 0, s.m_posXB = 5, s.m_posYB = 6;
    s.m_posHorzE = 3, s.m_posVertE = 3, s.m_posXE = 150, s.m_posYE = 160;
    s.m_scaleTransition = kTransitionNone;
    s.m_scaleHorzB = 0.5f, s.m_scaleVertB = 0.25f, s.m_scaleHorzE = 3.0f, s.m_scaleVertE = 4.0f;
    s.m_skewSorR = 0;
    s.m_skewTransition = kTransitionWaves;
    s.m_skewHorzB = 10.0f, s.m_skewVertB = 20.0f, s.m_skewHorzE = 30.0f, s.m_skewVertE = 40.0f;
    s.m_alphaTransition = kTransitionNone;
    s.m_alphaB = 80, s.m_alphaE = 20;
    s.m_colorTransition = kTransitionZigZag;
    s.m_colorAddB = {1, 2, 3}, s.m_colorAddE = {-4, -5, -6};
    s.m_colorMulB = {90, 80, 70}, s.m_colorMulE = {10, 20, 30};
    s.m_colorPickB = 0x00112233, s.m_colorPickE = 0x00445566;
    s.m_linkType = 1, s.m_link = "http://example.org/", s.m_linkTarget = "_blank";
    s.m_sfxDropShadow = 1, s.m_sfxPulse = 1, s.m_sfxTrail = 1, s.m_sfxBlur = 1;
    s.m_sfxStarburst = 1;
    s.m_quickEffectName = "Fly In";
    s.m_charId = 7;
    s.m_fileName = "dog.jpg", s.m_imageKind = 2, s.m_imageWidth = 40, s.m_imageHeight = 30;
    // The image bytes contain a zero, so the length-taking constructor is needed to keep all four
    // bytes.
    s.m_imageData = std::string("\xFF\xD8\0\x01", 4);
}

}  // namespace

TEST(ObjectCopy, FlagsChooseEffectsAndWhereTheTracksBegin) {
    struct Case {
        bool copyEffects, continueFromEnd;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "copyEffects " << c.copyEffects << " continueFromEnd "
                                        << c.continueFromEnd);
        CVFBBitmapObject source;
        FillSource(source);
        CVFBData owner;
        CVFBBitmapObject d;
        // A fresh source and destination are used for each of the four flag combinations, so no
        // case sees another's result.
        source.CopyTo(d, &owner, c.copyEffects, c.continueFromEnd);

        // Always copied.
        EXPECT_EQ(d.m_pOwner, &owner);
        EXPECT_EQ(d.m_charId, 7);
        EXPECT_EQ(d.m_width, 800);
        EXPECT_EQ(d.m_height, 600);
        EXPECT_EQ(d.m_beginRect, (ObjectRect{10, 20, 810, 620}));
        EXPECT_EQ(d.m_skewSorR, 0);
        EXPECT_EQ(d.m_linkType, 1);
        EXPECT_EQ(d.m_link, "http://example.org/");
        EXPECT_EQ(d.m_linkTarget, "_blank");
        EXPECT_EQ(d.m_quickEffectName, "Fly In");
        EXPECT_EQ(d.m_fileName, "dog.jpg");
        EXPECT_EQ(d.m_imageKind, 2);
        EXPECT_EQ(d.m_imageWidth, 40);
        EXPECT_EQ(d.m_imageHeight, 30);
        EXPECT_EQ(d.m_imageData, source.m_imageData);
        // End values are the source's whatever the flags.
        EXPECT_EQ((std::vector<int32_t>{d.m_posHorzE, d.m_posVertE, d.m_posXE, d.m_posYE}),
                  (std::vector<int32_t>{3, 3, 150, 160}));
        EXPECT_EQ(d.m_scaleHorzE, 3.0f);
        EXPECT_EQ(d.m_scaleVertE, 4.0f);
        EXPECT_EQ(d.m_skewHorzE, 30.0f);
        EXPECT_EQ(d.m_skewVertE, 40.0f);
        EXPECT_EQ(d.m_alphaE, 20);
        EXPECT_EQ(d.m_colorAddE, source.m_colorAddE);
        EXPECT_EQ(d.m_colorMulE, source.m_colorMulE);
        EXPECT_EQ(d.m_colorPickE, 0x00445566u);

        // Transition styles and legacy effects only with copyEffects.
        const CVFBBitmapObject fresh;
        // Without copyEffects, the expected styles and old effects are those of a
        // default-constructed object, not the source's.
        const CVFBObject& styles = c.copyEffects ? static_cast<const CVFBObject&>(source) : fresh;
        EXPECT_EQ(d.m_posTransition, styles.m_posTransition);
        EXPECT_EQ(d.m_scaleTransition, styles.m_scaleTransition);
        EXPECT_EQ(d.m_skewTransition, styles.m_skewTransition);
        EXPECT_EQ(d.m_alphaTransition, styles.m_alphaTransition);
        EXPECT_EQ(d.m_colorTransition, styles.m_colorTransition);
        EXPECT_EQ(d.PackOldEffects(), styles.PackOldEffects());
        EXPECT_EQ(d.m_oldFade, styles.m_oldFade);

        // Special effects with either flag.
        const int32_t sfx = (c.copyEffects || c.continueFromEnd) ? 1 : 0;
        for (int32_t on :
             {d.m_sfxDropShadow, d.m_sfxPulse, d.m_sfxTrail, d.m_sfxBlur, d.m_sfxStarburst}) {
            EXPECT_EQ(on, sfx);
        }

        // Begin values: the source's end on animated tracks when continuing, else its begin.
        const bool fromEnd = c.continueFromEnd;
        EXPECT_EQ(
            (std::vector<int32_t>{d.m_posHorzB, d.m_posVertB, d.m_posXB, d.m_posYB}),
            fromEnd ? (std::vector<int32_t>{3, 3, 150, 160}) : (std::vector<int32_t>{0, 0, 5, 6}));
        EXPECT_EQ(d.m_scaleHorzB, 0.5f);  // still track: never from the end
        EXPECT_EQ(d.m_scaleVertB, 0.25f);
        EXPECT_EQ(d.m_skewHorzB, fromEnd ? 30.0f : 10.0f);
        EXPECT_EQ(d.m_skewVertB, fromEnd ? 40.0f : 20.0f);
        EXPECT_EQ(d.m_alphaB, 80);  // still track
        EXPECT_EQ(d.m_colorAddB, fromEnd ? source.m_colorAddE : source.m_colorAddB);
        EXPECT_EQ(d.m_colorMulB, fromEnd ? source.m_colorMulE : source.m_colorMulB);
        EXPECT_EQ(d.m_colorPickB, fromEnd ? 0x00445566u : 0x00112233u);
    }
}

// The source's width is still -1, but its picture is 40 by 30 pixels, so the copy is sized at 20
// twips per pixel: 800 by 600.
TEST(ObjectCopy, AnUnknownSizeIsMeasuredFromTheCopiedPicture) {
    CVFBBitmapObject source;
    source.m_imageWidth = 40;
    source.m_imageHeight = 30;
    CVFBBitmapObject dest;
    source.CopyTo(dest, nullptr, true, false);
    EXPECT_EQ(dest.m_width, 800);
    EXPECT_EQ(dest.m_height, 600);
}

TEST(ObjectCopy, TextAndFileNamesTravelWithTheirKind) {
    CVFBTextObject text;
    text.m_text = "Hello";
    text.m_fontName = "Courier New";
    text.m_fontSize = 36;
    text.m_reservedInt = 7;
    text.m_textColor = 0x000000FF;
    text.m_bold = 1;
    text.m_italic = 1;
    CVFBTextObject textCopy;
    text.CopyTo(textCopy, nullptr, false, false);
    EXPECT_EQ(textCopy.m_text, "Hello");
    EXPECT_EQ(textCopy.m_fontName, "Courier New");
    EXPECT_EQ(textCopy.m_fontSize, 36);
    EXPECT_EQ(textCopy.m_reservedInt, 7);
    EXPECT_EQ(textCopy.m_textColor, 0x000000FFu);
    EXPECT_EQ(textCopy.m_bold, 1);
    EXPECT_EQ(textCopy.m_italic, 1);
    EXPECT_EQ(textCopy.m_width, -1);  // measured later from the text library

    CVFBSpriteObject graphic;
    graphic.m_fileName = "clock_mc";
    graphic.m_width = 2000;
    graphic.m_height = 1000;
    CVFBSpriteObject graphicCopy;
    // A graphic's size is copied as it stands, not measured.
    graphic.CopyTo(graphicCopy, nullptr, false, false);
    EXPECT_EQ(graphicCopy.m_fileName, "clock_mc");
    EXPECT_EQ(graphicCopy.m_width, 2000);
    EXPECT_EQ(graphicCopy.m_height, 1000);

    CVFBAudioObject sound;
    sound.m_fileName = "theme.mp3";
    CVFBAudioObject soundCopy;
    sound.CopyTo(soundCopy, nullptr, false, false);
    EXPECT_EQ(soundCopy.m_fileName, "theme.mp3");
}

// Width and height are 20 times the pixel counts: 0 stays 0 and -1 stays unknown. A count whose
// product would pass INT32_MAX gives INT32_MAX, while 107374182 still fits as 2147483640.
TEST(ImageSize, TwentyTwipsPerPixelAndUnknownStaysUnknown) {
    struct Case {
        int32_t pixelsW, pixelsH, twipsW, twipsH;
    };
    for (const Case c : {Case{40, 30, 800, 600}, Case{0, 1, 0, 20}, Case{-1, 25, -1, 500},
                         Case{INT32_MAX, 107374182, INT32_MAX, 2147483640}}) {
        CVFBBitmapObject image;
        image.m_imageWidth = c.pixelsW;
        image.m_imageHeight = c.pixelsH;
        image.SetSize();
        EXPECT_EQ(image.m_width, c.twipsW) << c.pixelsW;
        EXPECT_EQ(image.m_height, c.twipsH) << c.pixelsH;
    }
}

// Each field, set alone, must land in its own range: zoom 0x0003, zoom-from 0x000C, slide
// direction 0x0070, slide speed 0x0180, slide-in 0x0600, spin 0x1800 and fade 0x6000.
TEST(OldEffects, EachFieldHasItsOwnBits) {
    struct Case {
        int32_t CVFBObject::*field;
        int32_t value;
        uint32_t packed;
    };
    const Case cases[] = {
        {&CVFBObject::m_oldZoom, 3, 0x0003},     {&CVFBObject::m_oldZoomFrom, 3, 0x000C},
        {&CVFBObject::m_oldSlideDir, 7, 0x0070}, {&CVFBObject::m_oldSlideSpeed, 3, 0x0180},
        {&CVFBObject::m_oldSlideIn, 3, 0x0600},  {&CVFBObject::m_oldSpin, 3, 0x1800},
        {&CVFBObject::m_oldFade, 3, 0x6000},     {&CVFBObject::m_oldSlideDir, 4, 0x0040},
        {&CVFBObject::m_oldFade, 2, 0x4000},
    };
    for (const Case& c : cases) {
        CVFBTextObject object;
        // Unpacking zero clears every old field first, so only the one field set below reaches the
        // packed value.
        object.UnpackOldEffects(0);
        object.*c.field = c.value;
        EXPECT_EQ(object.PackOldEffects(), c.packed) << std::hex << c.packed;

        CVFBTextObject unpacked;
        unpacked.UnpackOldEffects(c.packed);
        EXPECT_EQ(unpacked.*c.field, c.value) << std::hex << c.packed;
        EXPECT_EQ(unpacked.PackOldEffects(), c.packed);  // and nothing else was set
    }
}

TEST(OldEffects, RoundTripAndValuesCutToTheirField) {
    CVFBTextObject object;
    object.m_oldZoom = 2, object.m_oldZoomFrom = 1, object.m_oldSlideDir = 5;
    object.m_oldSlideSpeed = 2, object.m_oldSlideIn = 0, object.m_oldSpin = 1, object.m_oldFade = 2;
    const uint32_t packed = object.PackOldEffects();
    // Fade 2 gives 0x4000, spin 1 gives 0x0800, slide speed 2 gives 0x0100, slide direction 5
    // gives 0x0050, zoom-from 1 gives 0x0004 and zoom 2 gives 0x0002.
    EXPECT_EQ(packed, 0x4000u | 0x0800u | 0x0100u | 0x0050u | 0x0004u | 0x0002u);
    CVFBTextObject back;
    back.UnpackOldEffects(packed);
    EXPECT_EQ((std::vector<int32_t>{back.m_oldZoom, back.m_oldZoomFrom, back.m_oldSlideDir,
                                    back.m_oldSlideSpeed, back.m_oldSlideIn, back.m_oldSpin,
                                    back.m_oldFade}),
              (std::vector<int32_t>{2, 1, 5, 2, 0, 1, 2}));

    // An out-of-range value must not spill into its neighbour.
    CVFBTextObject wide;
    wide.UnpackOldEffects(0);
    // Zoom 5 keeps only its low two bits, which leaves 1. Slide direction -1 fills just its own
    // three bits, 0x0070.
    wide.m_oldZoom = 5;
    wide.m_oldSlideDir = -1;
    EXPECT_EQ(wide.PackOldEffects(), 0x0001u | 0x0070u);
    // Bits above the fade field mean nothing.
    back.UnpackOldEffects(0xFFFF8000u);
    EXPECT_EQ(back.PackOldEffects(), 0u);
}

TEST(SceneCopy, CopiesEverythingButTheLabelAndKeepsTheObjectOrder) {
    CVFBFrame source;
    source.m_label = "Intro";
    source.m_reservedInt = 9;
    source.m_legacySoundName = "a.wav";
    source.m_legacySoundBytes = std::string("RIFF\0", 5);
    source.m_legacyName2 = "b";
    source.m_reservedText = "c";
    source.m_duration = 7.5;
    source.m_legacySoundId = 4;

    // Front to back: text, a fading-out image, a fading-in graphic, a sound.
    auto text = std::make_unique<CVFBTextObject>();
    text->m_text = "Title";
    auto image = std::make_unique<CVFBBitmapObject>();
    image->m_fileName = "fades.jpg";
    image->m_oldFade = 2;
    auto graphic = std::make_unique<CVFBSpriteObject>();
    graphic->m_fileName = "clock_mc";
    graphic->m_oldFade = 1;
    auto sound = std::make_unique<CVFBAudioObject>();
    sound->m_fileName = "theme.mp3";
    // Inserting at the front in reverse order leaves the text at index 0 and the sound at the
    // back.
    source.InsertObjectAtFront(std::move(sound));
    source.InsertObjectAtFront(std::move(graphic));
    source.InsertObjectAtFront(std::move(image));
    source.InsertObjectAtFront(std::move(text));

    struct Case {
        bool continueFromEnd;
        std::vector<int32_t> types;  // of the copies, front to back
    };
    const Case cases[] = {
        {false, {kObjectText, kObjectImage, kObjectGraphic, kObjectAudio}},
        {true, {kObjectText, kObjectGraphic, kObjectAudio}},  // the fade-out stays behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.continueFromEnd);
        CVFBData owner;
        CVFBFrame dest;
        dest.m_label = "Scene 2";
        // The object already in the scene shows that copies go in front of it and that it is kept
        // as the last object.
        dest.InsertObjectAtFront(std::make_unique<CVFBAudioObject>());
        CVFBObject* existing = dest.GetObject(0);
        // With continueFromEnd, the image with m_oldFade 2 is left out, while the graphic with
        // m_oldFade 1 is still copied.
        source.CopyTo(dest, &owner, true, c.continueFromEnd);

        EXPECT_EQ(dest.m_label, "Scene 2");
        EXPECT_EQ(dest.m_reservedInt, 9);
        EXPECT_EQ(dest.m_legacySoundName, "a.wav");
        EXPECT_EQ(dest.m_legacySoundBytes, source.m_legacySoundBytes);
        EXPECT_EQ(dest.m_legacyName2, "b");
        EXPECT_EQ(dest.m_reservedText, "c");
        EXPECT_EQ(dest.m_duration, 7.5);
        EXPECT_EQ(dest.m_legacySoundId, 4);

        // The copies go in front of what the scene held.
        ASSERT_EQ(dest.GetObjectCount(), static_cast<int>(c.types.size()) + 1);
        EXPECT_EQ(dest.GetObject(dest.GetObjectCount() - 1), existing);
        for (size_t i = 0; i < c.types.size(); ++i) {
            const CVFBObject* copy = dest.GetObject(static_cast<int>(i));
            EXPECT_EQ(copy->m_type, c.types[i]) << i;
            EXPECT_EQ(copy->m_pOwner, &owner) << i;
            // Each copy is a new object and never one of the source's own pointers.
            for (int k = 0; k < source.GetObjectCount(); ++k) EXPECT_NE(copy, source.GetObject(k));
        }
        EXPECT_EQ(static_cast<const CVFBTextObject*>(dest.GetObject(0))->m_text, "Title");
        const auto* lastCopy = static_cast<const CVFBAudioObject*>(
            dest.GetObject(static_cast<int>(c.types.size()) - 1));
        EXPECT_EQ(lastCopy->m_fileName, "theme.mp3");
    }
    // Copying leaves the source's four objects in place.
    EXPECT_EQ(source.GetObjectCount(), 4);
}

TEST(SceneCopy, OntoItselfDoublesTheObjects) {
    CVFBFrame scene;
    auto first = std::make_unique<CVFBTextObject>();
    first->m_text = "one";
    auto second = std::make_unique<CVFBTextObject>();
    second->m_text = "two";
    scene.InsertObjectAtFront(std::move(second));
    scene.InsertObjectAtFront(std::move(first));

    // Copying a scene onto itself must copy only the objects it held before, so each appears once
    // more in front: one, two, one, two.
    scene.CopyTo(scene, nullptr, true, false);
    std::vector<std::string> texts;
    for (int i = 0; i < scene.GetObjectCount(); ++i) {
        texts.push_back(static_cast<const CVFBTextObject*>(scene.GetObject(i))->m_text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "one", "two"}));
}

TEST(SceneList, AppendInsertAndRemoveKeepPlayOrder) {
    CVFBData data;
    EXPECT_EQ(data.GetSceneCount(), 0);  // a new document adds the first scene
    EXPECT_EQ(data.AppendScene(Scene("a")), 0);
    EXPECT_EQ(data.AppendScene(Scene("c")), 1);
    EXPECT_EQ(data.InsertScene(1, Scene("b")), 1);
    EXPECT_EQ(data.InsertScene(0, Scene("first")), 0);
    // An index past the end appends, and a negative index inserts at the front. The return value
    // is where the scene landed, here 4 with four scenes already present.
    EXPECT_EQ(data.InsertScene(99, Scene("last")), 4);
    EXPECT_EQ(data.InsertScene(-3, Scene("front")), 0);
    EXPECT_EQ(Labels(data), (std::vector<std::string>{"front", "first", "a", "b", "c", "last"}));

    // Removing index 0 drops "front", index 4 then drops "last", and index 2 drops "b". That
    // leaves three scenes, so indexes 3 and -1 fail.
    EXPECT_TRUE(data.RemoveScene(0));
    EXPECT_TRUE(data.RemoveScene(4));
    EXPECT_TRUE(data.RemoveScene(2));
    EXPECT_FALSE(data.RemoveScene(3));
    EXPECT_FALSE(data.RemoveScene(-1));
    EXPECT_EQ(Labels(data), (std::vector<std::string>{"first", "a", "c"}));
    EXPECT_EQ(data.GetScene(3), nullptr);
    EXPECT_EQ(data.GetScene(-1), nullptr);
}

TEST(SceneObjectList, NewObjectsGoOnTopAndRemovingHandsThemBack) {
    CVFBFrame scene;
    auto bottom = std::make_unique<CVFBAudioObject>();
    auto top = std::make_unique<CVFBTextObject>();
    CVFBObject* bottomPtr = bottom.get();
    CVFBObject* topPtr = top.get();
    scene.InsertObjectAtFront(std::move(bottom));
    scene.InsertObjectAtFront(std::move(top));
    ASSERT_EQ(scene.GetObjectCount(), 2);
    EXPECT_EQ(scene.GetObject(0), topPtr);
    EXPECT_EQ(scene.GetObject(1), bottomPtr);
    // An index outside the list gives a null pointer, not an error.
    EXPECT_EQ(scene.GetObject(2), nullptr);

    std::unique_ptr<CVFBObject> removed = scene.RemoveObject(0);
    EXPECT_EQ(removed.get(), topPtr);  // not deleted: the caller owns it now
    EXPECT_EQ(scene.GetObjectCount(), 1);
    EXPECT_EQ(scene.GetObject(0), bottomPtr);
    // Out-of-range removals return null and leave the list as it was.
    EXPECT_EQ(scene.RemoveObject(1), nullptr);
    EXPECT_EQ(scene.RemoveObject(-1), nullptr);
    EXPECT_EQ(scene.GetObjectCount(), 1);
}
