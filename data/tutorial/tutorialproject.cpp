/*
 * Assembles the tutorial project in memory from the shipped files under dataFolder and a landscape
 * picture drawn in code. BuildTutorialProject sets the canvas, background and control panel, then
 * adds scenes in order through Builder. Builder wraps the project: it makes scenes, text records
 * shared by look, the single landscape image and imported graphics, and appends each object to its
 * scene with the project as owner. A missing background or control panel returns null, while a
 * graphic that cannot be imported is simply left out of its scene. Objects are sized only after
 * every scene exists.
 */
#include "tutorialproject.h"

#include <cmath>
#include <cstdio>

#include "model/movieassets.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"
#include "platform/imagecodec.h"

namespace kino::tutorial {

namespace {

// 400 × 300 matches the backgrounds WriteBackgrounds writes.
constexpr int32_t kCanvasWidth = 400;  // the size of the shipped backgrounds
constexpr int32_t kCanvasHeight = 300;
constexpr int32_t kPictureWidth = 160;
constexpr int32_t kPictureHeight = 110;

// Colours as the project keeps them, 0x00BBGGRR.
constexpr uint32_t kNavy = 0x00602010;
// With the red byte lowest, kNavy 0x00602010 is red 0x10, green 0x20 and blue 0x60.
constexpr uint32_t kRed = 0x002020B0;

// A landscape to move, scale and tint: green hills under a blue sky with a sun.
std::vector<uint8_t> LandscapeJpeg() {
    // Three bytes per pixel in R, G, B order, row by row, so pixel (x, y) starts at byte (y × 160
    // + x) × 3.
    platform::RgbImage image{kPictureWidth, kPictureHeight,
                             std::vector<uint8_t>(size_t{kPictureWidth} * kPictureHeight * 3)};
    for (int32_t y = 0; y < kPictureHeight; ++y) {
        for (int32_t x = 0; x < kPictureWidth; ++x) {
            uint8_t* p = &image.pixels[(size_t(y) * kPictureWidth + size_t(x)) * 3];
            // The hill line sits about 68 pixels down and swings 12 pixels either way along a
            // sine. The sun is a disc of radius 13 centred at (120, 27.5).
            const double hill = kPictureHeight * 0.62 + 12 * std::sin(x / 17.0);
            const bool sun = std::hypot(x - kPictureWidth * 0.75, y - kPictureHeight * 0.25) < 13;
            if (sun) {
                p[0] = 255, p[1] = 220, p[2] = 80;
            } else if (y > hill) {
                // Below the hill, green grows with depth. The deepest point is at most about 53
                // pixels below the line, so 120 + 53 stays within a byte.
                p[0] = 50, p[1] = static_cast<uint8_t>(120 + (y - hill)), p[2] = 60;
            } else {
                p[0] = 110, p[1] = static_cast<uint8_t>(160 + y / 2), p[2] = 235;
            }
        }
    }
    // The image is encoded as JPEG at quality 90.
    return platform::EncodeJpeg(image, 90);
}

class Builder {
public:
    Builder(model::CVFBData& project, std::string dataFolder)
        : project_(project), dataFolder_(std::move(dataFolder)) {}

    model::CVFBFrame& Scene(const char* label, double seconds) {
        auto scene = std::make_unique<model::CVFBFrame>();
        scene->m_label = label;
        scene->m_duration = seconds;
        // AppendScene gives back the new scene's index, and GetScene turns it into the reference
        // callers fill in.
        return *project_.GetScene(project_.AppendScene(std::move(scene)));
    }

    // A line of text: one text record per look, shared by the scenes that show it.
    model::CVFBTextObject& Text(model::CVFBFrame& scene, const char* line, int32_t size,
                                uint32_t colour, bool bold = false) {
        engine::CTextLibrary& texts = project_.m_manager.GetTextLibrary();
        auto entry = std::make_unique<engine::CTextObject>(int16_t{-1}, line, "Arial", size,
                                                           bold ? 1 : 0, 0);
        // Splits 0x00BBGGRR into bytes: the low byte is red, and alpha is always opaque.
        const engine::CTextColour rgba{static_cast<uint8_t>(colour & 0xFF),
                                       static_cast<uint8_t>((colour >> 8) & 0xFF),
                                       static_cast<uint8_t>((colour >> 16) & 0xFF), 255};
        entry->SetColour1(rgba);
        entry->SetColour2(rgba);
        entry->SetColour3(rgba);
        // A record equal to this one, from any scene, is reused through its id. Only a new look
        // allocates ids and joins the library.
        int32_t id = texts.FindEqualId(*entry);
        if (id == -1) {
            // A text takes two ids: the font's below the text's.
            project_.m_manager.AllocateCharacterId();
            id = project_.m_manager.AllocateCharacterId();
            entry->SetId(static_cast<int16_t>(id));
            texts.AddText(std::move(entry));
        }
        auto text = std::make_unique<model::CVFBTextObject>();
        text->m_charId = id;
        text->m_text = line;
        text->m_fontName = "Arial";
        text->m_fontSize = size;
        text->m_reservedInt = size;
        text->m_textColor = colour;
        text->m_bold = bold ? 1 : 0;
        return Place(scene, std::move(text));
    }

    // Title at the top and an explanation at the bottom, both still.
    void Caption(model::CVFBFrame& scene, const char* title, const char* line1, const char* line2) {
        // The title keeps vertical anchor 0 with an offset of 12. The two lines use vertical
        // anchor 3, so 222 and 240 are pixel positions.
        Still(Text(scene, title, 22, kNavy, true), 1, 0, 0, 12);
        Still(Text(scene, line1, 11, kNavy), 1, 3, 0, 222);
        Still(Text(scene, line2, 11, kNavy), 1, 3, 0, 240);
    }

    model::CVFBBitmapObject& Picture(model::CVFBFrame& scene) {
        // The image is made and encoded once, on the first call. Like a text, it takes two ids and
        // keeps the second, and later calls only point at pictureId_.
        if (pictureId_ == -1) {
            auto picture = std::make_unique<engine::CImageData>();
            project_.m_manager.AllocateCharacterId();
            picture->m_id = project_.m_manager.AllocateCharacterId();
            picture->m_fileName = "Landscape.jpg";
            picture->m_jpegData = LandscapeJpeg();
            picture->m_pixelWidth = kPictureWidth;
            picture->m_pixelHeight = kPictureHeight;
            pictureId_ = picture->m_id;
            project_.m_manager.m_imageLibrary.Append(std::move(picture));
        }
        auto image = std::make_unique<model::CVFBBitmapObject>();
        image->m_charId = pictureId_;
        image->m_fileName = "Landscape.jpg";
        image->m_imageWidth = kPictureWidth;
        image->m_imageHeight = kPictureHeight;
        return Place(scene, std::move(image));
    }

    // One of the shipped graphics, by name ("Star"); null when it cannot be read.
    model::CVFBSpriteObject* Graphic(model::CVFBFrame& scene, const char* name) {
        auto graphic = std::make_unique<model::CVFBSpriteObject>();
        int32_t width = 0;
        int32_t height = 0;
        const std::string path = dataFolder_ + "/Graphics/" + name + ".swf";
        // Fills in the file name, width and height; -1 means the import failed. Each message goes
        // to stderr with the path in front.
        const int32_t id = project_.ImportGraphic(path, graphic->m_fileName, width, height,
                                                  [&](const std::string& message) {
                                                      std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
                                                  });
        if (id == -1) return nullptr;
        graphic->m_charId = id;
        graphic->m_width = width;
        graphic->m_height = height;
        return &Place(scene, std::move(graphic));
    }

    // An object that stays where it is put: anchors, or pixels with anchor 3.
    static void Still(model::CVFBObject& object, int32_t horz, int32_t vert, int32_t x, int32_t y) {
        // Begin and end hold the same anchors and offsets and there is no transition, so the
        // object does not move.
        object.m_posTransition = model::kTransitionNone;
        object.m_posHorzB = horz;
        object.m_posVertB = vert;
        object.m_posXB = x;
        object.m_posYB = y;
        object.m_posHorzE = horz;
        object.m_posVertE = vert;
        object.m_posXE = x;
        object.m_posYE = y;
    }

private:
    template <typename T>
    T& Place(model::CVFBFrame& scene, std::unique_ptr<T> object) {
        // The reference is taken before the move. A unique_ptr keeps its object's address, so it
        // stays valid while the scene holds the object.
        T& raw = *object;
        raw.m_pOwner = &project_;
        // The first object of a scene is drawn on top: later ones go underneath.
        scene.m_objects.push_back(std::move(object));
        return raw;
    }

    model::CVFBData& project_;
    std::string dataFolder_;
    // -1 until Picture first runs.
    int32_t pictureId_ = -1;
};

}  // namespace

std::unique_ptr<model::CVFBData> BuildTutorialProject(const std::string& dataFolder) {
    auto project = std::make_unique<model::CVFBData>();
    model::CVFBData& p = *project;
    p.m_width = kCanvasWidth;
    p.m_height = kCanvasHeight;
    p.m_bgColor = 0x00F0E0C0;
    p.m_description = "Kinorama tutorial";
    Builder build(p, dataFolder);

    // The sky behind every scene, and the buttons to rewind, play and stop.
    if (!p.SetBackgroundGraphic(dataFolder + "/Backgrounds/Sky.swf") || p.m_bgGraphic.m_charId == -1)
        return nullptr;
    p.m_bgGraphicName = "Sky";
    p.m_bgKind = 2;
    // Chosen by name from the folder in the ControlPanelFolder setting. When no panel is found the
    // id stays -1, and the build fails.
    model::ChooseControlPanel(p, "Blue Buttons");
    if (p.m_controlPanel.m_charId == -1) return nullptr;

    // 1. Welcome: the title grows out of the middle while it fades in.
    model::CVFBFrame& welcome = build.Scene("Welcome", 5.0);
    auto& title = build.Text(welcome, "Welcome to Kinorama", 26, kNavy, true);
    Builder::Still(title, 1, 1, 0, 0);
    // Scale goes linearly from 0.2 to 1.0 while opacity goes from 0 to 100.
    title.m_scaleTransition = model::kTransitionLinear;
    title.m_scaleHorzB = title.m_scaleVertB = 0.2f;
    title.m_scaleHorzE = title.m_scaleVertE = 1.0f;
    title.m_alphaTransition = model::kTransitionLinear;
    title.m_alphaB = 0;
    title.m_alphaE = 100;
    build.Caption(welcome, "A tour in seven scenes",
                  "Each scene of this project shows one kind of effect.",
                  "Open a scene in the tree to see how it is made.");

    // 2. Movement: a star crosses the canvas on a wave.
    model::CVFBFrame& movement = build.Scene("Movement", 5.0);
    build.Caption(movement, "Movement", "The Position page sets where an object starts and ends;",
                  "the Waves transition makes the star bob on its way.");
    if (model::CVFBSpriteObject* star = build.Graphic(movement, "Star")) {
        // Only the horizontal anchor changes, from 0 to 2, at vertical anchor 1, so the path runs
        // across the canvas with the waves on top.
        star->m_posTransition = model::kTransitionWaves;
        star->m_posHorzB = 0;
        star->m_posVertB = 1;
        star->m_posHorzE = 2;
        star->m_posVertE = 1;
    }

    // 3. Scale: the picture grows from a quarter to full size.
    model::CVFBFrame& scale = build.Scene("Scale", 4.0);
    build.Caption(scale, "Scale", "The Scale page sets the size at the start and the end:",
                  "here from 25 % to 150 %, with the Linear transition.");
    auto& growing = build.Picture(scale);
    Builder::Still(growing, 1, 1, 0, 0);
    growing.m_scaleTransition = model::kTransitionLinear;
    // Both axes go from 0.25 to 1.5 of the picture's size.
    growing.m_scaleHorzB = growing.m_scaleVertB = 0.25f;
    growing.m_scaleHorzE = growing.m_scaleVertE = 1.5f;

    // 4. Rotation: the pinwheel turns twice, wobbling.
    model::CVFBFrame& rotation = build.Scene("Rotation", 4.0);
    build.Caption(rotation, "Rotation", "The Rotation page turns an object by an angle,",
                  "here twice round with the Wobble transition.");
    if (model::CVFBSpriteObject* pinwheel = build.Graphic(rotation, "Pinwheel")) {
        Builder::Still(*pinwheel, 1, 1, 0, 0);
        // m_skewSorR = 1 makes the skew values a turn. 720 degrees is two full turns.
        pinwheel->m_skewSorR = 1;
        pinwheel->m_skewTransition = model::kTransitionWobble;
        pinwheel->m_skewHorzB = pinwheel->m_skewVertB = 0.0f;
        pinwheel->m_skewHorzE = pinwheel->m_skewVertE = 720.0f;
    }

    // 5. Fade: one heart fades in while the other fades out.
    model::CVFBFrame& fade = build.Scene("Fade", 4.0);
    build.Caption(fade, "Fade", "Opacity goes from 0 % (invisible) to 100 % (solid)",
                  "or back: one heart appears as the other goes.");
    if (model::CVFBSpriteObject* appearing = build.Graphic(fade, "Heart")) {
        // The same graphic is imported twice. The first copy sits at horizontal anchor 0 with a
        // 40-pixel offset, the second at anchor 2.
        Builder::Still(*appearing, 0, 1, 40, 0);
        appearing->m_alphaTransition = model::kTransitionLinear;
        appearing->m_alphaB = 0;
        appearing->m_alphaE = 100;
    }
    if (model::CVFBSpriteObject* vanishing = build.Graphic(fade, "Heart")) {
        Builder::Still(*vanishing, 2, 1, 0, 0);
        vanishing->m_alphaTransition = model::kTransitionLinear;
        vanishing->m_alphaB = 100;
        vanishing->m_alphaE = 0;
    }

    // 6. Colour: the picture turns to an evening red.
    model::CVFBFrame& colour = build.Scene("Colour", 4.0);
    build.Caption(colour, "Colour", "The Color page tints an object: the landscape",
                  "turns from its own colours to an evening red.");
    auto& tinted = build.Picture(colour);
    Builder::Still(tinted, 1, 1, 0, 0);
    tinted.m_colorTransition = model::kTransitionLinear;
    // Only the end tint is set: red is added and green and blue are taken away, while the
    // multipliers scale green to 70 % and blue to 60 %.
    tinted.m_colorAddE = {90, -30, -60};
    tinted.m_colorMulE = {100, 70, 60};

    // 7. Special effects: each graphic carries one effect.
    model::CVFBFrame& effects = build.Scene("Special Effects", 5.0);
    build.Caption(effects, "Special Effects", "Drop shadow, trail, pulse, star burst and blur:",
                  "each of these graphics carries one of them.");
    struct Effect {
        const char* graphic;
        int32_t x;
        // A pointer to one int flag of CVFBObject, so that one loop can switch on a different
        // effect for each graphic.
        int32_t model::CVFBObject::*flag;
    };
    const Effect list[] = {
        {"Sun", 20, &model::CVFBObject::m_sfxDropShadow},
        {"Arrow", 95, &model::CVFBObject::m_sfxTrail},
        {"Heart", 170, &model::CVFBObject::m_sfxPulse},
        {"Star", 245, &model::CVFBObject::m_sfxStarburst},
        {"Balloon", 320, &model::CVFBObject::m_sfxBlur},
    };
    for (const Effect& e : list) {
        model::CVFBSpriteObject* graphic = build.Graphic(effects, e.graphic);
        if (graphic == nullptr) continue;
        // Sets the flag that this entry names on this graphic.
        graphic->*e.flag = 1;
        graphic->m_posTransition = model::kTransitionLinear;
        // Anchor 3 makes x and y pixels. The graphics stand 75 pixels apart from x 20 to 320, and
        // each rises from y 150 to 80.
        graphic->m_posHorzB = graphic->m_posHorzE = 3;
        graphic->m_posVertB = graphic->m_posVertE = 3;
        graphic->m_posXB = graphic->m_posXE = e.x;
        graphic->m_posYB = 150;
        graphic->m_posYE = 80;
        graphic->m_scaleTransition = model::kTransitionLinear;
        // Scale is 0.6 at both ends, so it only shrinks the graphics.
        graphic->m_scaleHorzB = graphic->m_scaleVertB = 0.6f;
        graphic->m_scaleHorzE = graphic->m_scaleVertE = 0.6f;
    }

    // 8. Links: one text opens a web page, the other plays the tour again.
    model::CVFBFrame& links = build.Scene("Links", 6.0);
    build.Caption(links, "Links", "The Links page makes an object open a web page",
                  "or go to another scene. Click one of the texts:");
    auto& web = build.Text(links, "Visit the Kinorama web site", 16, kNavy, true);
    Builder::Still(web, 1, 3, 0, 95);
    // Link type 1 carries a web address and a target window. Type 2 names a scene label,
    // "Welcome", the first scene.
    web.m_linkType = 1;
    web.m_link = "https://kinorama.example.org/";
    web.m_linkTarget = "_blank";
    auto& again = build.Text(links, "Watch the tour again", 16, kRed, true);
    Builder::Still(again, 1, 3, 0, 145);
    again.m_linkType = 2;
    again.m_link = "Welcome";
    again.m_linkTarget = "";
    again.m_sfxPulse = 1;

    // With eight scenes this is 9.
    p.m_sceneCounter = p.GetSceneCount() + 1;
    // Runs once every scene is complete, so SetSize is called on each object of each scene.
    for (int i = 0; i < p.GetSceneCount(); ++i)
        for (auto& object : p.GetScene(i)->m_objects) object->SetSize();
    return project;
}

}  // namespace kino::tutorial
