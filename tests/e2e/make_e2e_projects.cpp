// Writes the projects that compile.test.mjs compiles with `kinorama compile` and plays
// in Ruffle, and what the compiler made of each:
//
//   e2e_projects OUTDIR
//
// For every project NAME, in OUTDIR:
//   NAME.krm            the project file
//   NAME.swf            the whole movie, compiled in this process with the pseudo-random
//                       sequence at its starting state, as a fresh `kinorama` has it
//   NAME.timeline.json  the in-memory movie of the same compile (movietimeline.h)
//   NAME.project.json   the project's own numbers (projectjson.h)
// and links.scene2.swf, the second scene of "links" compiled alone.
//
// Every object is a graphic: a one-frame sprite holding a solid rectangle, defined by
// this program in a movie appended to the project's imported movies.
//   tracks  400 x 300, one scene of 1 s, four rectangles whose five tracks move them
//           between different anchors, scales, angles, opacities and colours with the
//           Linear, Waves, Wobble and Zig-Zag transitions
//   begin   the same rectangles with every transition None: they stay in their begin
//           states
//   links   a scene of 20 s with a URL-linked and a scene-linked rectangle, a second
//           scene of 1 s with one rectangle, and a movie link over the whole canvas
//   scenes  four scenes: effects (drop shadow, pulse, trail, star burst, blur) in the
//           first, an empty one in the middle, a linked and skewed rectangle with a drop
//           shadow in the third, and an empty last scene that is left out; the movie
//           loops and redirects at its end
//   media   the project's own media instead of graphics: a picture of two solid halves
//           that moves, grows and turns, a bold text at a defined position, and a short
//           sound started with the scene
//   shipped the program's own files: the star of its graphics folder crossing the bottom
//           of the stage in a scene of 8 s, under the "Blue Buttons" control panel and
//           behind the "Loading Bar" preloader; the movie does not loop
// Keep tests/e2e/compile.test.mjs (and shipped.test.mjs) in step with these projects.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/compilemovie.h"
#include "compiler/transition.h"
#include "engine/movie.h"
#include "model/movieassets.h"
#include "model/projectfile.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "model/vfbframe.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"
#include "movietimeline.h"
#include "platform/imagecodec.h"
#include "platform/programfolders.h"
#include "platform/soundfile.h"
#include "projectjson.h"
#include "swf/defineshape.h"
#include "swf/fillstyle.h"
#include "swf/frame.h"
#include "swf/placeobject.h"
#include "swf/shaperecord.h"
#include "swf/sprite.h"

namespace {

using kino::e2e::PictureGraphic;
using kino::e2e::RectangleGraphic;
using namespace kino::model;
namespace swf = kino::swf;

constexpr int32_t kTwips = 20;

// Position anchors: horizontal Left, Center, Right, Defined; vertical Top, Middle,
// Bottom, Defined use the same codes.
constexpr int32_t kLeft = 0, kCenter = 1, kRight = 2, kDefined = 3;
constexpr int32_t kTop = 0, kMiddle = 1, kBottom = 2;

constexpr uint16_t kLinkUrl = 1;
constexpr uint16_t kLinkScene = 2;

using Rgb = std::array<uint8_t, 3>;

uint32_t PackedColour(Rgb c) { return c[0] | uint32_t{c[1]} << 8 | uint32_t{c[2]} << 16; }

// A project under construction and the graphics it defines for its objects.
class ProjectBuilder {
public:
    ProjectBuilder(int32_t width, int32_t height, Rgb background)
        : m_project(std::make_unique<CVFBData>()) {
        m_project->m_width = width;
        m_project->m_height = height;
        m_project->m_bgColor = PackedColour(background);
        auto library = std::make_unique<kino::engine::CMovie>();
        m_library = library.get();
        m_project->m_importedMovies.push_back(std::move(library));
    }

    CVFBData& Project() { return *m_project; }
    const std::vector<RectangleGraphic>& Graphics() const { return m_graphics; }
    const std::vector<PictureGraphic>& Pictures() const { return m_pictures; }

    CVFBFrame& AddScene(const std::string& label, double seconds) {
        auto scene = std::make_unique<CVFBFrame>();
        scene->m_label = label;
        scene->m_duration = seconds;
        CVFBFrame& added = *scene;
        m_project->AppendScene(std::move(scene));
        return added;
    }

    // A rectangle of widthPx x heightPx pixels filled with fill, shown by a new graphic
    // object at the end of the scene's list (drawn below the objects added before it).
    // The object starts with every transition None and its begin state neutral.
    CVFBSpriteObject& AddRectangle(CVFBFrame& scene, const std::string& name, int32_t widthPx,
                                   int32_t heightPx, Rgb fill) {
        const int32_t spriteId = AddGraphic(widthPx * kTwips, heightPx * kTwips, fill);
        auto object = std::make_unique<CVFBSpriteObject>();
        object->m_fileName = name;
        object->m_charId = spriteId;
        object->m_width = widthPx * kTwips;
        object->m_height = heightPx * kTwips;
        CVFBSpriteObject& added = *object;
        scene.m_objects.push_back(std::move(object));
        return added;
    }

    // A picture of widthPx x heightPx pixels, its left half in left and its right half in
    // right, added to the project's pictures as a JPEG; returns its id. Solid halves keep
    // the colours clear of JPEG noise away from the seam.
    int32_t AddPicture(const std::string& fileName, int32_t widthPx, int32_t heightPx, Rgb left,
                       Rgb right) {
        kino::platform::RgbImage image{
            widthPx, heightPx, std::vector<uint8_t>(size_t(widthPx) * size_t(heightPx) * 3)};
        for (int32_t y = 0; y < heightPx; ++y) {
            for (int32_t x = 0; x < widthPx; ++x) {
                const Rgb& c = x < widthPx / 2 ? left : right;
                uint8_t* p = &image.pixels[(size_t(y) * size_t(widthPx) + size_t(x)) * 3];
                p[0] = c[0];
                p[1] = c[1];
                p[2] = c[2];
            }
        }
        auto& manager = m_project->m_manager;
        auto picture = std::make_unique<kino::engine::CImageData>();
        // The bitmap takes the first of two ids, the shape that shows it the second.
        manager.AllocateCharacterId();
        picture->m_id = manager.AllocateCharacterId();
        picture->m_fileName = fileName;
        picture->m_jpegData = kino::platform::EncodeJpeg(image, 95);
        picture->m_pixelWidth = widthPx;
        picture->m_pixelHeight = heightPx;
        const int32_t id = picture->m_id;
        manager.m_imageLibrary.Append(std::move(picture));
        m_pictures.push_back({id, widthPx, heightPx, left, right});
        return id;
    }

private:
    // A solid shape of w x h twips from the origin inside a one-frame sprite; returns the
    // sprite's id.
    int32_t AddGraphic(int32_t w, int32_t h, Rgb fill) {
        auto& manager = m_project->m_manager;
        auto shape = std::make_unique<swf::CDefineShape>();
        shape->m_id = static_cast<int16_t>(manager.AllocateCharacterId());
        shape->m_bounds = {0, w, 0, h};
        shape->m_styles.m_fillStyles.push_back(
            std::make_unique<swf::CFillStyle>(PackedColour(fill) | 0xFF000000u));
        auto start = std::make_unique<swf::CStyleChangeRecord>();
        start->m_hasMoveTo = 1;
        start->m_hasFillStyle1 = 1;
        start->m_fillStyle1 = 1;
        auto& records = shape->m_styles.m_records;
        records.push_back(std::move(start));
        records.push_back(std::make_unique<swf::CStraightEdgeRecord>(w, 0));
        records.push_back(std::make_unique<swf::CStraightEdgeRecord>(0, h));
        records.push_back(std::make_unique<swf::CStraightEdgeRecord>(-w, 0));
        records.push_back(std::make_unique<swf::CStraightEdgeRecord>(0, -h));
        records.push_back(std::make_unique<swf::CShapeRecord>());

        auto place = std::make_unique<swf::CPlaceObject>();
        place->m_hasCharacter = 1;
        place->m_characterId = shape->m_id;
        place->m_depth = 1;
        place->m_hasMatrix = 1;
        auto frame = std::make_unique<swf::CFrame>();
        frame->m_places.push_back(std::move(place));

        auto sprite = std::make_unique<swf::CSprite>();
        sprite->m_id = static_cast<int16_t>(manager.AllocateCharacterId());
        sprite->m_bounds = {0, w, 0, h};
        sprite->m_frames.push_back(std::move(frame));

        const int32_t spriteId = sprite->m_id;
        m_graphics.push_back({spriteId, w, h, fill});
        m_library->m_shapes.push_back(std::move(shape));
        m_library->m_sprites.push_back(std::move(sprite));
        return spriteId;
    }

    std::unique_ptr<CVFBData> m_project;
    kino::engine::CMovie* m_library = nullptr;  // owned by the project's imported movies
    std::vector<RectangleGraphic> m_graphics;
    std::vector<PictureGraphic> m_pictures;
};

void SetAnchors(CVFBObject& o, int32_t horzB, int32_t vertB, int32_t horzE, int32_t vertE) {
    o.m_posHorzB = horzB;
    o.m_posVertB = vertB;
    o.m_posHorzE = horzE;
    o.m_posVertE = vertE;
}

void SetScale(CVFBObject& o, float begin, float end) {
    o.m_scaleHorzB = o.m_scaleVertB = begin;
    o.m_scaleHorzE = o.m_scaleVertE = end;
}

void SetRotation(CVFBObject& o, float begin, float end) {
    o.m_skewSorR = 1;
    o.m_skewHorzB = o.m_skewVertB = begin;
    o.m_skewHorzE = o.m_skewVertE = end;
}

// The four rectangles of "tracks"; with animate false every transition stays None, so
// the rectangles keep their begin states ("begin"). Begin and end states are laid out
// so that no two rectangles of the same state overlap on the 400 x 300 canvas.
void AddTrackRectangles(ProjectBuilder& b, CVFBFrame& scene, bool animate) {
    const auto style = [animate](uint16_t transition) {
        return animate ? transition : kTransitionNone;
    };

    // Top right to top left, growing from its left edge, turning bluer.
    CVFBSpriteObject& red = b.AddRectangle(scene, "red", 60, 40, {200, 40, 40});
    red.m_posTransition = style(kTransitionLinear);
    SetAnchors(red, kRight, kTop, kLeft, kTop);
    red.m_scaleTransition = style(kTransitionWaves);
    SetScale(red, 1.0f, 1.5f);
    SetRotation(red, 0.0f, 0.0f);
    red.m_alphaB = red.m_alphaE = 100;
    red.m_colorTransition = style(kTransitionLinear);
    red.m_colorAddE = {0, 0, 120};

    // Left middle to the centre, turned by 30 degrees, its red halved.
    CVFBSpriteObject& green = b.AddRectangle(scene, "green", 60, 60, {40, 160, 40});
    green.m_posTransition = style(kTransitionWaves);
    SetAnchors(green, kLeft, kMiddle, kCenter, kMiddle);
    SetScale(green, 1.0f, 1.0f);
    green.m_skewTransition = style(kTransitionWobble);
    SetRotation(green, 0.0f, 30.0f);
    green.m_alphaB = green.m_alphaE = 100;
    green.m_colorTransition = style(kTransitionWaves);
    green.m_colorMulE = {50, 100, 100};

    // Centre top to the bottom right corner, growing from that corner and fading to
    // half; its colour track has no transition, so its begin tint stays and the end
    // tint is never shown.
    CVFBSpriteObject& yellow = b.AddRectangle(scene, "yellow", 80, 40, {230, 200, 40});
    yellow.m_posTransition = style(kTransitionWobble);
    SetAnchors(yellow, kCenter, kTop, kRight, kBottom);
    yellow.m_scaleTransition = style(kTransitionLinear);
    SetScale(yellow, 1.0f, 1.25f);
    SetRotation(yellow, 0.0f, 0.0f);
    yellow.m_alphaTransition = style(kTransitionZigZag);
    yellow.m_alphaB = 100;
    yellow.m_alphaE = 50;
    yellow.m_colorAddB = {-100, 0, 100};
    yellow.m_colorAddE = {100, 100, 100};

    // From (300, 200) at three quarters of its size to (20, 200) at one and a half
    // times, turned by 45 degrees, tinted orange and slightly faded.
    CVFBSpriteObject& white = b.AddRectangle(scene, "white", 40, 40, {255, 255, 255});
    white.m_posTransition = style(kTransitionZigZag);
    SetAnchors(white, kDefined, kDefined, kDefined, kDefined);
    white.m_posXB = 300;
    white.m_posYB = 200;
    white.m_posXE = 20;
    white.m_posYE = 200;
    white.m_scaleTransition = style(kTransitionWobble);
    SetScale(white, 0.75f, 1.5f);
    white.m_skewTransition = style(kTransitionZigZag);
    SetRotation(white, 0.0f, 45.0f);
    white.m_alphaTransition = style(kTransitionLinear);
    white.m_alphaB = 100;
    white.m_alphaE = 80;
    white.m_colorTransition = style(kTransitionZigZag);
    white.m_colorMulE = {100, 50, 25};
    white.m_colorAddE = {-50, 0, 0};
}

// A rectangle that stays where its begin anchors put it.
CVFBSpriteObject& AddStill(ProjectBuilder& b, CVFBFrame& scene, const std::string& name,
                           int32_t widthPx, int32_t heightPx, Rgb fill, int32_t horz,
                           int32_t vert) {
    CVFBSpriteObject& o = b.AddRectangle(scene, name, widthPx, heightPx, fill);
    o.m_posHorzB = horz;
    o.m_posVertB = vert;
    SetScale(o, 1.0f, 1.0f);
    SetRotation(o, 0.0f, 0.0f);
    o.m_alphaB = o.m_alphaE = 100;
    return o;
}

ProjectBuilder Tracks(bool animate) {
    ProjectBuilder b(400, 300, {40, 60, 90});
    CVFBFrame& scene = b.AddScene(animate ? "Tracks" : "Begin", 1.0);
    AddTrackRectangles(b, scene, animate);
    return b;
}

ProjectBuilder Links() {
    ProjectBuilder b(400, 300, {30, 30, 30});
    b.Project().m_movieUrl = "e2e-movie-clicked";
    b.Project().m_movieTarget = "_blank";

    CVFBFrame& start = b.AddScene("Start", 20.0);
    CVFBSpriteObject& url = AddStill(b, start, "url", 80, 60, {220, 60, 60}, kLeft, kTop);
    url.m_linkType = kLinkUrl;
    url.m_link = "e2e-link-clicked";
    url.m_linkTarget = "_blank";
    CVFBSpriteObject& jump = AddStill(b, start, "scene", 80, 60, {60, 60, 220}, kRight, kTop);
    jump.m_linkType = kLinkScene;
    jump.m_link = "Second";

    CVFBFrame& second = b.AddScene("Second", 1.0);
    AddStill(b, second, "second", 100, 80, {60, 200, 60}, kCenter, kMiddle);
    return b;
}

ProjectBuilder Scenes() {
    ProjectBuilder b(320, 240, {0, 0, 0});
    b.Project().m_loopMovie = 1;
    b.Project().m_redirectUrl = "e2e-redirected";
    b.Project().m_redirectTarget = "_self";

    CVFBFrame& one = b.AddScene("One", 1.0);
    CVFBSpriteObject& shadowed = AddStill(b, one, "shadowed", 40, 40, {200, 100, 50}, kLeft, kTop);
    shadowed.m_posTransition = kTransitionLinear;
    shadowed.m_posHorzE = kRight;
    shadowed.m_posVertE = kBottom;
    shadowed.m_alphaTransition = kTransitionLinear;
    shadowed.m_alphaE = 60;
    shadowed.m_sfxDropShadow = 1;
    shadowed.m_sfxPulse = 1;
    shadowed.m_sfxTrail = 1;
    CVFBSpriteObject& burst = AddStill(b, one, "burst", 30, 30, {50, 100, 200}, kCenter, kMiddle);
    burst.m_scaleTransition = kTransitionWobble;
    SetScale(burst, 1.0f, 1.5f);
    burst.m_colorTransition = kTransitionWaves;
    burst.m_colorAddE = {50, 0, 0};
    burst.m_sfxStarburst = 1;
    burst.m_sfxBlur = 1;

    b.AddScene("Gap", 0.5);

    CVFBFrame& three = b.AddScene("Three", 1.0);
    CVFBSpriteObject& linked =
        AddStill(b, three, "linked", 50, 20, {100, 200, 100}, kCenter, kBottom);
    linked.m_skewTransition = kTransitionLinear;
    linked.m_skewSorR = 0;
    linked.m_skewHorzE = 10.0f;
    linked.m_skewVertE = -20.0f;
    linked.m_linkType = kLinkUrl;
    linked.m_link = "e2e-three";
    linked.m_linkTarget = "_top";
    linked.m_sfxDropShadow = 1;

    b.AddScene("Tail", 1.0);
    return b;
}

// A sine tone of the given length, 22.05 kHz mono, as a WAV file.
std::vector<uint8_t> ToneWave(int32_t milliseconds) {
    constexpr uint32_t kRate = 22050;
    const size_t count = size_t{kRate} * size_t(milliseconds) / 1000;
    std::vector<uint8_t> samples(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto v = static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * 440 * t));
        samples[i * 2] = static_cast<uint8_t>(v & 0xFF);
        samples[i * 2 + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }
    return kino::platform::MakePcmWave(1, kRate, 16, samples);
}

ProjectBuilder Media() {
    ProjectBuilder b(400, 300, {30, 30, 50});
    CVFBData& project = b.Project();
    auto& manager = project.m_manager;
    CVFBFrame& scene = b.AddScene("Media", 1.0);

    // Magenta, a colour that neither the picture nor the background comes near.
    manager.AllocateCharacterId();
    auto record = std::make_unique<kino::engine::CTextObject>(
        static_cast<int16_t>(manager.AllocateCharacterId()), "Kinorama", "Arial", 36, 1, 0);
    const kino::engine::CTextColour magenta{230, 30, 200, 255};
    record->SetColour1(magenta);
    record->SetColour2(magenta);
    record->SetColour3(magenta);
    const int32_t textId = record->m_id;
    manager.m_textLibrary.AddText(std::move(record));

    auto tone = std::make_unique<kino::engine::CAudioObject>();
    tone->m_id = static_cast<int16_t>(manager.AllocateCharacterId());
    tone->m_format = kino::engine::kAudioFormatWav;
    tone->m_fileName = "tone.wav";
    tone->m_data = ToneWave(500);
    tone->m_length = 500;
    const int32_t toneId = tone->m_id;
    manager.m_audioLibrary.Append(std::move(tone));

    const int32_t pictureId = b.AddPicture("halves.jpg", 120, 80, {240, 140, 20}, {20, 160, 200});

    // The text on top, at a defined position below where the picture ends.
    auto text = std::make_unique<CVFBTextObject>();
    text->m_charId = textId;
    text->m_text = "Kinorama";
    text->m_fontName = "Arial";
    text->m_fontSize = 36;
    text->m_bold = 1;
    text->m_textColor = PackedColour({230, 30, 200});
    SetAnchors(*text, kDefined, kDefined, kDefined, kDefined);
    text->m_posXB = 20;
    text->m_posYB = 220;
    SetScale(*text, 1.0f, 1.0f);
    SetRotation(*text, 0.0f, 0.0f);
    text->m_alphaB = text->m_alphaE = 100;
    // The measured box of its record, as the compile takes it.
    text->m_pOwner = &project;
    text->SetSize();
    scene.m_objects.push_back(std::move(text));

    auto sound = std::make_unique<CVFBAudioObject>();
    sound->m_charId = toneId;
    sound->m_fileName = "tone.wav";
    scene.m_objects.push_back(std::move(sound));

    // From (20, 40) as it is to (170, 40) half as large again and turned by 30 degrees.
    auto picture = std::make_unique<CVFBBitmapObject>();
    picture->m_charId = pictureId;
    picture->m_fileName = "halves.jpg";
    picture->m_imageWidth = 120;
    picture->m_imageHeight = 80;
    picture->SetSize();
    picture->m_posTransition = kTransitionLinear;
    SetAnchors(*picture, kDefined, kDefined, kDefined, kDefined);
    picture->m_posXB = 20;
    picture->m_posYB = 40;
    picture->m_posXE = 170;
    picture->m_posYE = 40;
    picture->m_scaleTransition = kTransitionLinear;
    SetScale(*picture, 1.0f, 1.5f);
    picture->m_skewTransition = kTransitionLinear;
    SetRotation(*picture, 0.0f, 30.0f);
    picture->m_alphaB = picture->m_alphaE = 100;
    scene.m_objects.push_back(std::move(picture));
    return b;
}

// Says why a shipped file could not be imported.
void ReportImport(const std::string& message) {
    std::fprintf(stderr, "e2e_projects: %s\n", message.c_str());
}

// Empty when one of the shipped files could not be imported (each failure is reported).
std::optional<ProjectBuilder> Shipped() {
    ProjectBuilder b(400, 300, {235, 235, 235});
    CVFBData& project = b.Project();
    project.m_loopMovie = 0;
    ChooseControlPanel(project, "Blue Buttons", ReportImport);
    ChoosePreloader(project, "Loading Bar", ReportImport);

    auto star = std::make_unique<CVFBSpriteObject>();
    star->m_charId =
        project.ImportGraphic(kino::platform::SpriteFolder() + "/Star.swf", star->m_fileName,
                              star->m_width, star->m_height, ReportImport);
    if (star->m_charId == -1 || project.m_controlPanel.m_charId == -1 ||
        project.m_preloader.m_charId == -1)
        return std::nullopt;
    // Along the bottom edge from the left to the right, clear of the preloader's bar
    // across the middle and of the panel in the top left corner.
    star->m_posTransition = kTransitionLinear;
    SetAnchors(*star, kLeft, kBottom, kRight, kBottom);
    SetScale(*star, 1.0f, 1.0f);
    SetRotation(*star, 0.0f, 0.0f);
    star->m_alphaB = star->m_alphaE = 100;
    b.AddScene("Shipped", 8.0).m_objects.push_back(std::move(star));
    return b;
}

bool WriteBytes(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) std::fprintf(stderr, "e2e_projects: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

bool WriteText(const std::string& path, const std::string& text) {
    return WriteBytes(path, text.data(), text.size());
}

// The compile run of a fresh `kinorama` process: the shared pseudo-random sequence at
// its starting state, so that Wobble and blur draw the same values here as there.
bool CompileFresh(CVFBData& project, const std::string& path, int firstScene, int lastScene) {
    kino::compiler::SharedRandom().Seed(kino::compiler::CRandom::kInitialState);
    if (kino::compiler::WriteMovie(project, path, firstScene, lastScene)) return true;
    std::fprintf(stderr, "e2e_projects: the compile wrote no %s\n", path.c_str());
    return false;
}

bool WriteProject(const std::string& dir, const std::string& name, ProjectBuilder& b) {
    const std::string base = dir + "/" + name;
    CVFBData& project = b.Project();
    // The project file first: compiling refreshes members that are not saved anyway,
    // but the file shows the project as it was built.
    const std::vector<uint8_t> file = WriteProjectBytes(project);
    if (!WriteBytes(base + ".krm", file.data(), file.size())) return false;
    if (!WriteText(base + ".project.json",
                   kino::e2e::ProjectJson(project, b.Graphics(), b.Pictures())))
        return false;

    kino::compiler::SharedRandom().Seed(kino::compiler::CRandom::kInitialState);
    const auto movie = kino::compiler::BuildMovie(project, 0, kino::compiler::kWholeMovie);
    if (!movie) {
        std::fprintf(stderr, "e2e_projects: no movie compiled for %s\n", name.c_str());
        return false;
    }
    if (!WriteText(base + ".timeline.json", kino::e2e::MovieTimelineJson(*movie))) return false;
    return CompileFresh(project, base + ".swf", 0, kino::compiler::kWholeMovie);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e_projects OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];

    ProjectBuilder tracks = Tracks(true);
    ProjectBuilder begin = Tracks(false);
    ProjectBuilder links = Links();
    ProjectBuilder scenes = Scenes();
    ProjectBuilder media = Media();
    std::optional<ProjectBuilder> shipped = Shipped();
    const bool written = WriteProject(dir, "tracks", tracks) && WriteProject(dir, "begin", begin) &&
                         WriteProject(dir, "links", links) &&
                         CompileFresh(links.Project(), dir + "/links.scene2.swf", 1, 1) &&
                         WriteProject(dir, "scenes", scenes) && WriteProject(dir, "media", media) &&
                         shipped && WriteProject(dir, "shipped", *shipped);
    return written ? 0 : 1;
}
