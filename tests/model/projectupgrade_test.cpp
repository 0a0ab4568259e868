/*
 * Tests UpgradeOldProject, which rewrites a project read from an old file in place. It renumbers
 * the library assets, turns the legacy sound and background fields of the project and its scenes
 * into objects, and moves links from library entries onto the scene objects that use them. It also
 * drops empty scenes after the first and turns the old entrance effects into animation tracks.
 * Each test builds an OldProject, adjusts its legacy fields, runs the upgrade once and checks the
 * result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/projectupgrade.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "model/vfbtextobject.h"

namespace kino::model {
namespace {

// An old project as read before the upgrade: one sound, text and picture in the
// libraries with the old one-id numbering, and a 100 x 100 pixel image at the top left
// of a 300 x 225 canvas.
struct OldProject {
    // Owns the libraries and the single scene built below.
    CVFBData data;
    // Points at the image held by scene 0, so that tests can set its legacy effects and read the
    // tracks afterwards; it stays valid while data owns the scene.
    CVFBBitmapObject* image = nullptr;

    OldProject() {
        // Old one-id numbering: sound 3, song 6, text 4, picture 5; the upgrade maps each id n to
        // 2n + 2.
        auto sound = std::make_unique<engine::CAudioObject>();
        sound->m_id = 3;
        sound->m_fileName = "theme.mp3";
        data.m_manager.m_audioLibrary.Append(std::move(sound));
        auto song = std::make_unique<engine::CAudioObject>();
        song->m_id = 6;
        song->m_fileName = "song.mp3";
        data.m_manager.m_audioLibrary.Append(std::move(song));
        auto text = std::make_unique<engine::CTextObject>();
        text->m_id = 4;
        text->m_linkAddress = "http://example.com/text";
        data.m_manager.m_textLibrary.AddText(std::move(text));
        // The 400 x 300 pixel size is what the background scale divides by, and the link fields
        // are what the upgrade moves onto the scene image.
        auto picture = std::make_unique<engine::CImageData>();
        picture->m_id = 5;
        picture->m_fileName = "sky.jpg";
        picture->m_pixelWidth = 400;
        picture->m_pixelHeight = 300;
        picture->m_linkAddress = "http://example.com/sky";
        picture->m_linkTarget = "_blank";
        data.m_manager.m_imageLibrary.Append(std::move(picture));
        // This is the counter the upgrade doubles; the instance and tween entries below show that
        // those libraries come out empty.
        data.m_manager.SetNextCharacterId(10);
        data.m_manager.m_instanceLibrary.Append(std::make_unique<engine::CFOInstance>());
        data.m_manager.m_tweenLibrary.Append(std::make_unique<engine::CTweenObject>());

        auto scene = std::make_unique<CVFBFrame>();
        auto img = std::make_unique<CVFBBitmapObject>();
        img->m_charId = 5;
        img->m_imageWidth = 100;
        img->m_imageHeight = 100;
        // Anchors Left and Top place the image at pixel (5, 5), the start that the slide cases
        // measure from.
        img->m_posHorzB = 0;
        img->m_posVertB = 0;
        image = img.get();
        scene->m_objects.push_back(std::move(img));
        data.AppendScene(std::move(scene));
    }
};

TEST(UpgradeOldProject, RenumbersAssetsAndMovesLegacyMediaAndLinksIntoObjects) {
    OldProject old;
    CVFBData& p = old.data;
    auto text = std::make_unique<CVFBTextObject>();
    text->m_charId = 4;
    p.GetScene(0)->m_objects.push_back(std::move(text));
    // Scene 2 has a sound of its own, scene 3 nothing: it goes.
    auto withSound = std::make_unique<CVFBFrame>();
    withSound->m_legacySoundId = 6;
    withSound->m_legacySoundName = "C:\\Music\\song.wav";
    withSound->m_legacySoundBytes = "RIFF";
    p.AppendScene(std::move(withSound));
    p.AppendScene(std::make_unique<CVFBFrame>());
    // The background sound is named theme.wav while the library holds theme.mp3 under id 3; the
    // upgrade still attaches it, takes the library's file name and empties the stored MP3 bytes.
    p.m_legacyId1 = 3;
    p.m_legacyName1 = "theme.wav";
    p.m_legacyText1 = "MP3 bytes";
    // Background picture stored at 800 x 150 against the library's 400 x 300: these give the begin
    // scale factors checked below.
    p.m_legacyId2 = 5;
    p.m_bgImageName = "sky.jpg";
    p.m_legacyText3 = "JPEG bytes";
    p.m_legacyImageWidth = 800;
    p.m_legacyImageHeight = 150;
    // Style 2 gives the Silver Buttons panel; in the file tests style 1 gives Blue Buttons and
    // style 0 Black Buttons.
    p.m_legacyControlPanelStyle = 2;

    UpgradeOldProject(p);

    const engine::CFlashManager& m = p.m_manager;
    // The old instances and tweens are not renumbered; both libraries are left empty.
    EXPECT_EQ(m.m_instanceLibrary.GetCount(), 0);
    EXPECT_EQ(m.m_tweenLibrary.GetCount(), 0);
    // 10 × 2 + 2, and one more for the control panel's import (its file is not there).
    EXPECT_EQ(m.GetNextCharacterId(), 23);
    // Each asset id n becomes 2n + 2: sound 3 becomes 8, text 4 becomes 10, picture 5 becomes 12.
    EXPECT_EQ(m.m_audioLibrary.GetAt(0)->m_id, 8);
    EXPECT_EQ(m.m_textLibrary.GetAt(0)->m_id, 10);
    EXPECT_EQ(m.m_imageLibrary.GetAt(0)->m_id, 12);

    EXPECT_EQ(p.m_bgAudio.m_charId, 8);
    EXPECT_EQ(p.m_bgAudio.m_fileName, "theme.mp3");
    EXPECT_EQ(p.m_legacyText1, "");
    EXPECT_EQ(p.m_bgImage.m_charId, 12);
    EXPECT_FLOAT_EQ(p.m_bgImage.m_scaleHorzB, 2.0f);  // 800 / 400
    EXPECT_FLOAT_EQ(p.m_bgImage.m_scaleVertB, 0.5f);  // 150 / 300
    EXPECT_EQ(p.m_legacyText3, "");
    EXPECT_EQ(p.m_controlPanelName, "Silver Buttons");

    ASSERT_EQ(p.GetSceneCount(), 2);
    const CVFBObject* image = p.GetScene(0)->GetObject(0);
    EXPECT_EQ(image->m_charId, 12);
    // The picture's link and target move to the scene object, which gets link type 1, and the
    // library entry's address is cleared.
    EXPECT_EQ(image->m_link, "http://example.com/sky");
    EXPECT_EQ(image->m_linkTarget, "_blank");
    EXPECT_EQ(image->m_linkType, 1);
    EXPECT_EQ(m.m_imageLibrary.GetAt(0)->m_linkAddress, "");
    const CVFBObject* textObject = p.GetScene(0)->GetObject(1);
    EXPECT_EQ(textObject->m_charId, 10);
    EXPECT_EQ(textObject->m_link, "http://example.com/text");
    // The library text had an address but no target, and the object ends up with _new.
    EXPECT_EQ(textObject->m_linkTarget, "_new");
    EXPECT_EQ(m.m_textLibrary.GetAt(0)->m_linkAddress, "");

    const CVFBFrame& second = *p.GetScene(1);
    // The scene's own sound, found in the library as id 6, becomes an audio object and its stored
    // bytes are cleared, while the third, empty scene is gone.
    EXPECT_EQ(second.m_legacySoundBytes, "");
    ASSERT_EQ(second.GetObjectCount(), 1);
    const auto* sound = dynamic_cast<const CVFBAudioObject*>(second.GetObject(0));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->m_charId, 14);  // song: 6 * 2 + 2
    EXPECT_EQ(sound->m_fileName, "song.mp3");
}

TEST(UpgradeOldProject, AnUnmeasuredOrMissingBackgroundKeepsItsScale) {
    // A stored size of -1 or 0 on either side leaves both factors at 1.0, even with the other side
    // measured, as these three pairs show.
    for (const auto& [w, h] : {std::pair{-1, -1}, std::pair{0, 0}, std::pair{800, -1}}) {
        OldProject old;
        old.data.m_legacyId2 = 5;
        old.data.m_bgImageName = "sky.jpg";
        old.data.m_legacyImageWidth = w;
        old.data.m_legacyImageHeight = h;
        UpgradeOldProject(old.data);
        EXPECT_EQ(old.data.m_bgImage.m_charId, 12);
        EXPECT_EQ(old.data.m_bgImage.m_scaleHorzB, 1.0f) << w << " x " << h;
        EXPECT_EQ(old.data.m_bgImage.m_scaleVertB, 1.0f);
    }
    // Names that no library entry carries: the background picture and sound stay unattached
    // although ids 5 and 3 exist, and without the old control panel flag no panel name is set.
    OldProject missing;
    missing.data.m_legacyId2 = 5;
    missing.data.m_bgImageName = "other.jpg";
    missing.data.m_legacyId1 = 3;
    missing.data.m_legacyName1 = "other.wav";
    missing.data.m_legacyControlPanel = 0;
    UpgradeOldProject(missing.data);
    EXPECT_EQ(missing.data.m_bgImage.m_charId, -1);
    EXPECT_EQ(missing.data.m_bgAudio.m_charId, -1);
    EXPECT_EQ(missing.data.m_controlPanelName, "");
}

TEST(UpgradeOldProject, KeepsTheBytesOfMediaThatNoLibraryHolds) {
    // With legacy ids that name nothing stored, and without any (files before the
    // libraries): the bytes are all there is of those media.
    for (const int32_t legacyId : {7, -1}) {
        SCOPED_TRACE(legacyId);
        OldProject old;
        CVFBData& p = old.data;
        // Id 7 names nothing stored and -1 names nothing at all; in both cases the stored bytes
        // stay and no object is attached.
        p.m_legacyId1 = legacyId;
        p.m_legacyName1 = "other.wav";
        p.m_legacyText1 = "MP3 bytes";
        p.m_legacyId2 = legacyId;
        p.m_bgImageName = "other.jpg";
        p.m_legacyText3 = "JPEG bytes";
        auto scene = std::make_unique<CVFBFrame>();
        scene->m_legacySoundId = legacyId;
        scene->m_legacySoundName = "other.wav";
        scene->m_legacySoundBytes = "scene MP3";
        p.AppendScene(std::move(scene));

        UpgradeOldProject(p);

        EXPECT_EQ(p.m_legacyText1, "MP3 bytes");
        EXPECT_EQ(p.m_bgAudio.m_charId, -1);
        EXPECT_EQ(p.m_legacyText3, "JPEG bytes");
        EXPECT_EQ(p.m_bgImage.m_charId, -1);
        ASSERT_EQ(p.GetSceneCount(), 2);  // a scene with a sound is not empty
        EXPECT_EQ(p.GetScene(1)->m_legacySoundBytes, "scene MP3");
        // No library entry backs the scene sound, so no audio object is created for it.
        EXPECT_EQ(p.GetScene(1)->GetObjectCount(), 0);
    }
}

// One row per legacy effect setting: the seven old fields going in, then the four track
// transitions expected out, begin and end anchors and pixels, a begin and an end scale factor used
// for both axes, the end skew angle for both axes, and begin and end opacity.
struct EffectCase {
    const char* name;
    int32_t zoom, zoomFrom, slideDir, slideSpeed, slideIn, spin, fade;
    // Expected tracks.
    uint16_t posT, scaleT, skewT, alphaT;
    int32_t horzB, vertB, xB, yB, horzE, vertE, xE, yE;
    float scaleB, scaleE, angleE;
    int32_t alphaB, alphaE;
};

TEST(UpgradeOldProject, LegacyEntranceEffectsBecomeTracks) {
    // The image begins at pixel (5, 5): anchors Left and Top.
    const uint16_t N = kTransitionNone, L = kTransitionLinear;
    // Rows without an effect keep the defaults: anchors (0, 0) at the begin and (2, 2) at the end,
    // scale 1 to 2, end skew 360, opacity 100 to 0 and no transitions. Zoom 1 in runs the scale 0
    // to 1, 1 out 1 to 3, 2 in 3 to 1 and 2 out 1 to 0.
    const EffectCase cases[] = {
        {"nothing", 0, 1, 0, 0, 1, 0, 0, N, N, N, N, 0, 0, 0, 0, 2, 2, 0, 0, 1, 2, 360, 100, 0},
        {"zoom 1 in", 1, 1, 0, 0, 1, 0, 0, N, L, N, N, 0, 0, 0, 0, 2, 2, 0, 0, 0, 1, 360, 100, 0},
        {"zoom 1 out", 1, 0, 0, 0, 1, 0, 0, N, L, N, N, 0, 0, 0, 0, 2, 2, 0, 0, 1, 3, 360, 100, 0},
        {"zoom 2 in", 2, 1, 0, 0, 1, 0, 0, N, L, N, N, 0, 0, 0, 0, 2, 2, 0, 0, 3, 1, 360, 100, 0},
        {"zoom 2 out", 2, 0, 0, 0, 1, 0, 0, N, L, N, N, 0, 0, 0, 0, 2, 2, 0, 0, 1, 0, 360, 100, 0},
        {"slide in 1 slow", 0, 1, 1, 0, 1, 0, 0, L, N, N, N, 3, 0, -70, 0, 0, 0, 0, 0, 1, 2, 360, 100, 0},
        {"slide in 2", 0, 1, 2, 1, 1, 0, 0, L, N, N, N, 3, 0, 205, 0, 0, 0, 0, 0, 1, 2, 360, 100, 0},
        {"slide in 3 fast", 0, 1, 3, 2, 1, 0, 0, L, N, N, N, 0, 3, 0, 405, 0, 0, 0, 0, 1, 2, 360, 100, 0},
        {"slide in 4 odd speed", 0, 1, 4, 3, 1, 0, 0, L, N, N, N, 0, 3, 0, -75, 0, 0, 0, 0, 1, 2, 360, 100, 0},
        {"slide out 1", 0, 1, 1, 1, 0, 0, 0, L, N, N, N, 0, 0, 0, 0, 3, 0, 205, 0, 1, 2, 360, 100, 0},
        {"slide out 2", 0, 1, 2, 0, 0, 0, 0, L, N, N, N, 0, 0, 0, 0, 3, 0, -70, 0, 1, 2, 360, 100, 0},
        {"slide out 3", 0, 1, 3, 2, 0, 0, 0, L, N, N, N, 0, 0, 0, 0, 0, 3, 0, -395, 1, 2, 360, 100, 0},
        {"slide out 4", 0, 1, 4, 0, 0, 0, 0, L, N, N, N, 0, 0, 0, 0, 0, 3, 0, 80, 1, 2, 360, 100, 0},
        {"spin 1", 0, 1, 0, 0, 1, 1, 0, N, N, L, N, 0, 0, 0, 0, 2, 2, 0, 0, 1, 2, 360, 100, 0},
        {"spin 2", 0, 1, 0, 0, 1, 2, 0, N, N, L, N, 0, 0, 0, 0, 2, 2, 0, 0, 1, 2, -360, 100, 0},
        {"fade 1", 0, 1, 0, 0, 1, 0, 1, N, N, N, L, 0, 0, 0, 0, 2, 2, 0, 0, 1, 2, 360, 0, 100},
        {"fade 2", 0, 1, 0, 0, 1, 0, 2, N, N, N, L, 0, 0, 0, 0, 2, 2, 0, 0, 1, 2, 360, 100, 0},
    };
    // A slide in moves the begin onto anchor 3 with defined pixels on one axis and ends at anchors
    // (0, 0), and a slide out does the reverse; spin 1 and 2 end at +360 and -360, fade 1 runs 0
    // to 100 and fade 2 100 to 0.
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        OldProject old;
        CVFBBitmapObject& o = *old.image;
        o.m_oldZoom = c.zoom;
        o.m_oldZoomFrom = c.zoomFrom;
        o.m_oldSlideDir = c.slideDir;
        o.m_oldSlideSpeed = c.slideSpeed;
        o.m_oldSlideIn = c.slideIn;
        o.m_oldSpin = c.spin;
        o.m_oldFade = c.fade;
        // The upgrade changes the scene object in place, so the reference taken before it reads
        // the results.
        UpgradeOldProject(old.data);
        EXPECT_EQ(o.m_posTransition, c.posT);
        EXPECT_EQ(o.m_scaleTransition, c.scaleT);
        EXPECT_EQ(o.m_skewTransition, c.skewT);
        EXPECT_EQ(o.m_alphaTransition, c.alphaT);
        EXPECT_EQ(o.m_posHorzB, c.horzB);
        EXPECT_EQ(o.m_posVertB, c.vertB);
        EXPECT_EQ(o.m_posXB, c.xB);
        EXPECT_EQ(o.m_posYB, c.yB);
        EXPECT_EQ(o.m_posHorzE, c.horzE);
        EXPECT_EQ(o.m_posVertE, c.vertE);
        EXPECT_EQ(o.m_posXE, c.xE);
        EXPECT_EQ(o.m_posYE, c.yE);
        // Each row holds one scale value, compared against both axes.
        EXPECT_EQ(o.m_scaleHorzB, c.scaleB);
        EXPECT_EQ(o.m_scaleVertB, c.scaleB);
        EXPECT_EQ(o.m_scaleHorzE, c.scaleE);
        EXPECT_EQ(o.m_scaleVertE, c.scaleE);
        EXPECT_EQ(o.m_skewHorzE, c.angleE);
        EXPECT_EQ(o.m_skewVertE, c.angleE);
        EXPECT_EQ(o.m_alphaB, c.alphaB);
        EXPECT_EQ(o.m_alphaE, c.alphaE);
        // The legacy fields stay for the record.
        EXPECT_EQ(o.m_oldSlideDir, c.slideDir);
        // 100 pixels at 20 twips each.
        EXPECT_EQ(o.m_width, 2000);  // measured from the picture on the way
    }
}

}  // namespace
}  // namespace kino::model
