/*
 * Builds one in-memory project in which stored model members hold values other than their
 * defaults. The project gets movie options, a background image and sound, a control panel, a font
 * style, an imported demo movie and three scenes. The image, text and sound are allocated through
 * the project's manager and put in its libraries first. Their ids are kept so the scene objects
 * and background entries can refer to them. The first two scenes get a picture, text, graphic and
 * audio object each; the third stays empty.
 */
#include "sampleproject.h"

#include "cli/demomovie.h"
#include "model/fontstyle.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"

namespace kino::cli::test {

namespace {

using namespace model;

// Sets every animated track with its own transition and non-default begin or end values. n shifts
// the start position and the trail flag, so objects given different n differ. For example, n = 1
// gives posXB 10, posYB -5 and the trail on, while n = 2 gives 20, -10 and no trail.
void Animate(CVFBObject& o, int n) {
    o.m_posTransition = kTransitionWaves;
    o.m_posHorzB = 3;
    o.m_posXB = 10 * n;
    o.m_posYB = -5 * n;
    o.m_scaleTransition = kTransitionWobble;
    o.m_scaleHorzB = 0.5f;
    o.m_scaleVertE = 1.75f;
    o.m_skewTransition = kTransitionZigZag;
    o.m_skewSorR = 0;
    o.m_skewHorzE = 45.0f;
    o.m_skewVertE = -30.0f;
    o.m_alphaTransition = kTransitionLinear;
    o.m_alphaB = 20;
    o.m_alphaE = 90;
    o.m_colorTransition = kTransitionLinear;
    o.m_colorAddE = {40, -20, 0};
    o.m_colorMulB = {50, 100, 150};
    o.m_colorPickE = 0x00112233;
    o.m_sfxDropShadow = 1;
    o.m_sfxTrail = n % 2;
    o.m_quickEffectName = "Fly In";
}

}  // namespace

std::unique_ptr<CVFBData> BuildSampleProject() {
    auto p = std::make_unique<CVFBData>();
    p->m_width = 480;
    p->m_height = 360;
    p->m_bgColor = 0x00203040;
    p->m_description = "A sample with every part";
    p->m_loopMovie = 1;
    p->m_movieUrl = "http://example.com/";
    p->m_movieTarget = "_blank";
    p->m_redirectUrl = "http://example.com/end";
    p->m_controlPanelName = "Blue Buttons";
    p->m_preloaderName = "Bar";
    p->m_bgKind = 1;
    p->m_bgImageName = "sky.jpg";
    p->m_sceneCounter = 4;
    p->m_reservedBytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

    engine::CFlashManager& m = p->m_manager;
    auto image = std::make_unique<engine::CImageData>();
    // This call's result is dropped, so the image takes the id allocated after it. The same
    // happens before the text.
    m.AllocateCharacterId();
    image->m_id = m.AllocateCharacterId();
    image->m_fileName = "sky.jpg";
    image->m_folder = "/home/user/Pictures/";
    image->m_jpegData = {0xFF, 0xD8, 0xFF, 0xD9};
    image->m_pixelWidth = 320;
    image->m_pixelHeight = 200;
    image->m_quality = 65;
    // The id is read before the unique_ptr is moved into the library; the text and sound do the
    // same.
    const int32_t imageId = image->m_id;
    m.m_imageLibrary.Append(std::move(image));
    m.AllocateCharacterId();
    auto text = std::make_unique<engine::CTextObject>(static_cast<int16_t>(m.AllocateCharacterId()),
                                                      "Caf\xE9 \x80 5", "Verdana", 20, 1, 0);
    text->m_colour2.m_red = 200;
    const int32_t textId = text->m_id;
    m.m_textLibrary.AddText(std::move(text));
    auto sound = std::make_unique<engine::CAudioObject>();
    sound->m_id = static_cast<int16_t>(m.AllocateCharacterId());
    sound->m_fileName = "theme.mp3";
    sound->m_format = 0;
    sound->m_data = {0xFF, 0xFB, 0x90, 0x00};
    sound->m_length = 4200;
    const int32_t soundId = sound->m_id;
    m.m_audioLibrary.Append(std::move(sound));
    // Default-built entries are enough to make the instance and tween libraries non-empty.
    m.m_instanceLibrary.Append(std::make_unique<engine::CFOInstance>());
    m.m_tweenLibrary.Append(std::make_unique<engine::CTweenObject>());

    p->m_importedMovies.push_back(BuildDemoMovie());

    p->m_bgImage.m_charId = imageId;
    p->m_bgImage.m_scaleHorzB = 1.5f;
    p->m_bgAudio.m_charId = soundId;
    p->m_bgAudio.m_fileName = "theme.mp3";
    p->m_controlPanel.m_charId = 2;

    auto style = std::make_unique<CFontStyle>();
    style->m_styleName = "Heading";
    style->m_bold = 1;
    style->m_textColor = 0x000000FF;
    p->m_fontStyles.push_back(std::move(style));

    // The three scenes last 0.2, 1.2 and 2.2 seconds, with the labels "Scene 1" to "Scene 3".
    for (int s = 0; s < 3; ++s) {
        auto scene = std::make_unique<CVFBFrame>();
        scene->m_label = "Scene " + std::to_string(s + 1);
        scene->m_duration = 0.2 + s;
        if (s == 2) {  // an empty scene at the end
            p->AppendScene(std::move(scene));
            continue;
        }
        auto picture = std::make_unique<CVFBBitmapObject>();
        picture->m_charId = imageId;
        picture->m_fileName = "sky.jpg";
        picture->m_imageWidth = 320;
        picture->m_imageHeight = 200;
        picture->m_linkType = 1;
        picture->m_link = "http://example.com/sky";
        picture->m_linkTarget = "_blank";
        // In each scene the picture gets n = s and the text gets n = s + 1. In scene 2, for
        // example, those are n = 1 and n = 2, so no two animated objects in the project share
        // values.
        Animate(*picture, s);
        auto words = std::make_unique<CVFBTextObject>();
        words->m_charId = textId;
        words->m_text = "Caf\xE9 \x80 5";
        words->m_fontName = "Verdana";
        words->m_bold = 1;
        words->m_linkType = 2;
        // This names the label of the third, empty scene, so the link points at a scene that
        // exists.
        words->m_link = "Scene 3";
        Animate(*words, s + 1);
        auto graphic = std::make_unique<CVFBSpriteObject>();
        graphic->m_charId = 4;
        graphic->m_fileName = "demo.swf";
        graphic->m_sfxBlur = graphic->m_sfxPulse = graphic->m_sfxStarburst = 1;
        auto audio = std::make_unique<CVFBAudioObject>();
        audio->m_charId = soundId;
        audio->m_fileName = "theme.mp3";
        // Objects go in as picture, text, graphic, then audio.
        scene->m_objects.push_back(std::move(picture));
        scene->m_objects.push_back(std::move(words));
        scene->m_objects.push_back(std::move(graphic));
        scene->m_objects.push_back(std::move(audio));
        p->AppendScene(std::move(scene));
    }
    return p;
}

}  // namespace kino::cli::test
