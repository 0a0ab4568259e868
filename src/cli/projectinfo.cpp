/*
 * Turns a loaded project into a CInfoNode tree that can be printed for people or as JSON.
 * DescribeProject walks the canvas, background, options, each scene with each object, the
 * manager's libraries and the imported movies, adding keys in a fixed order that both outputs
 * keep. Small helpers turn raw codes into names and pack begin and end values into track nodes.
 * Every stored string goes through Text, so the tree holds UTF-8. Codes no switch knows come out
 * as "unknown" rather than failing.
 */
#include "cli/projectinfo.h"

#include <cstdio>
#include <string>

#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"
#include "platform/textcodec.h"

namespace kino::cli {

namespace {

using model::CVFBObject;

// Project strings are kept in Windows-1252 and the tree needs UTF-8, so every string taken from
// the project passes through here.
std::string Text(std::string_view s) { return platform::Cp1252ToUtf8(s); }

// 0x00BBGGRR as "#RRGGBB".
std::string ColorText(uint32_t bgr) {
    char buf[16];
    // Red is the low byte: 0x00402010 prints as #102040.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return buf;
}

std::string ColorText(const engine::CTextColour& c) {
    char buf[16];
    // Text colours add alpha as a fourth pair: gold {255, 200, 40, 255} prints as #FFC828FF.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.m_red, c.m_green, c.m_blue, c.m_alpha);
    return buf;
}

const char* TransitionName(uint16_t style) {
    switch (style) {
    case model::kTransitionNone: return "None";
    case model::kTransitionLinear: return "Linear";
    case model::kTransitionWaves: return "Waves";
    case model::kTransitionWobble: return "Wobble";
    case model::kTransitionZigZag: return "Zig-Zag";
    // Any other style is still shown, as "unknown", so the rest of the object can be described.
    default: return "unknown";
    }
}

const char* HorzAnchorName(int32_t a) {
    switch (a) {
    case 0: return "Left";
    case 1: return "Center";
    case 2: return "Right";
    case 3: return "Defined";
    default: return "unknown";
    }
}

const char* VertAnchorName(int32_t a) {
    switch (a) {
    case 0: return "Top";
    case 1: return "Middle";
    case 2: return "Bottom";
    case 3: return "Defined";
    default: return "unknown";
    }
}

const char* ObjectKindName(int32_t type) {
    switch (type) {
    case model::kObjectImage: return "image";
    case model::kObjectText: return "text";
    case model::kObjectGraphic: return "graphic";
    case model::kObjectAudio: return "audio";
    default: return "unknown";
    }
}

// One end of a position track: both anchors by name, plus the raw x and y, which are printed
// whatever the anchors are.
CInfoNode Position(int32_t horz, int32_t vert, int32_t x, int32_t y) {
    CInfoNode n;
    n.Add("horizontal", HorzAnchorName(horz));
    n.Add("vertical", VertAnchorName(vert));
    n.Add("x", x);
    n.Add("y", y);
    return n;
}

CInfoNode Pair(const char* a, CInfoNode va, const char* b, CInfoNode vb) {
    CInfoNode n;
    n.Add(a, std::move(va));
    n.Add(b, std::move(vb));
    return n;
}

// Every track node has style, begin and end in that order; callers may append further keys, as the
// skew track adds its mode.
CInfoNode Track(uint16_t style, CInfoNode begin, CInfoNode end) {
    CInfoNode n;
    n.Add("style", TransitionName(style));
    n.Add("begin", std::move(begin));
    n.Add("end", std::move(end));
    return n;
}

CInfoNode Rgb(const std::array<int32_t, 3>& v) {
    CInfoNode n;
    n.Add("red", v[0]);
    n.Add("green", v[1]);
    n.Add("blue", v[2]);
    return n;
}

// Colour state at one end: the values added to red, green and blue, and the values multiplying
// them.
CInfoNode ColorState(const std::array<int32_t, 3>& add, const std::array<int32_t, 3>& mul) {
    return Pair("add", Rgb(add), "multiply", Rgb(mul));
}

CInfoNode Effects(const CVFBObject& o) {
    // Names come in a fixed order, one for each non-zero flag; with none set, the text form prints
    // "effects: none".
    CInfoNode list = CInfoNode::Array();
    if (o.m_sfxBlur) list.Append("blur");
    if (o.m_sfxDropShadow) list.Append("drop shadow");
    if (o.m_sfxPulse) list.Append("pulse");
    if (o.m_sfxStarburst) list.Append("star burst");
    if (o.m_sfxTrail) list.Append("trail");
    return list;
}

CInfoNode Link(const CVFBObject& o) {
    CInfoNode n;
    switch (o.m_linkType) {
    // A link of kind none returns without target or window, so those keys appear only for address,
    // scene or unknown links.
    case 0: n.Add("kind", "none"); return n;
    case 1: n.Add("kind", "address"); break;
    case 2: n.Add("kind", "scene"); break;
    default: n.Add("kind", "unknown"); break;
    }
    n.Add("target", Text(o.m_link));
    n.Add("window", Text(o.m_linkTarget));
    return n;
}

CInfoNode DescribeObject(const CVFBObject& o) {
    CInfoNode n;
    n.Add("type", ObjectKindName(o.m_type));
    n.Add("character id", o.m_charId);
    // The first matching subtype adds its own facts; an object of none of them gets only type and
    // id.
    if (const auto* image = dynamic_cast<const model::CVFBBitmapObject*>(&o)) {
        n.Add("file", Text(image->m_fileName));
        n.Add("pixels", Pair("width", image->m_imageWidth, "height", image->m_imageHeight));
    } else if (const auto* text = dynamic_cast<const model::CVFBTextObject*>(&o)) {
        n.Add("text", Text(text->m_text));
        n.Add("font", Text(text->m_fontName));
        n.Add("size", text->m_fontSize);
        n.Add("colour", ColorText(text->m_textColor));
        // Any non-zero value counts as set.
        n.Add("bold", text->m_bold != 0);
        n.Add("italic", text->m_italic != 0);
    } else if (const auto* graphic = dynamic_cast<const model::CVFBSpriteObject*>(&o)) {
        n.Add("file", Text(graphic->m_fileName));
    } else if (const auto* audio = dynamic_cast<const model::CVFBAudioObject*>(&o)) {
        n.Add("file", Text(audio->m_fileName));
    }
    if (o.m_type == model::kObjectAudio) return n;  // sounds have no look

    n.Add("position", Track(o.m_posTransition, Position(o.m_posHorzB, o.m_posVertB, o.m_posXB, o.m_posYB),
                            Position(o.m_posHorzE, o.m_posVertE, o.m_posXE, o.m_posYE)));
    n.Add("scale", Track(o.m_scaleTransition,
                         Pair("horizontal", double{o.m_scaleHorzB}, "vertical", double{o.m_scaleVertB}),
                         Pair("horizontal", double{o.m_scaleHorzE}, "vertical", double{o.m_scaleVertE})));
    CInfoNode skew = Track(o.m_skewTransition,
                           Pair("horizontal", double{o.m_skewHorzB}, "vertical", double{o.m_skewVertB}),
                           Pair("horizontal", double{o.m_skewHorzE}, "vertical", double{o.m_skewVertE}));
    // Code 1 means rotate; every other value is reported as skew.
    skew.Add("mode", o.m_skewSorR == 1 ? "rotate" : "skew");
    n.Add("rotation or skew", std::move(skew));
    // Opacity begin and end are plain integers, for example 20 to 100 for the demonstration's
    // fading-in picture.
    n.Add("opacity", Track(o.m_alphaTransition, o.m_alphaB, o.m_alphaE));
    n.Add("colour", Track(o.m_colorTransition, ColorState(o.m_colorAddB, o.m_colorMulB),
                          ColorState(o.m_colorAddE, o.m_colorMulE)));
    n.Add("effects", Effects(o));
    n.Add("quick effect", Text(o.m_quickEffectName));
    n.Add("link", Link(o));
    return n;
}

// Lists the manager's image, text and sound libraries in their stored order, each entry keyed by
// its character id.
CInfoNode Libraries(const engine::CFlashManager& m) {
    CInfoNode n;
    CInfoNode images = CInfoNode::Array();
    for (int i = 0; i < m.m_imageLibrary.GetCount(); ++i) {
        const engine::CImageData& d = *m.m_imageLibrary.GetAt(i);
        CInfoNode e;
        e.Add("id", d.m_id);
        e.Add("file", Text(d.m_fileName));
        e.Add("pixels", Pair("width", d.m_pixelWidth, "height", d.m_pixelHeight));
        e.Add("export", Pair("width", d.m_exportWidth, "height", d.m_exportHeight));
        e.Add("quality", d.m_quality);
        // Size of the stored JPEG data.
        e.Add("bytes", static_cast<int64_t>(d.m_jpegData.size()));
        images.Append(std::move(e));
    }
    n.Add("images", std::move(images));
    CInfoNode texts = CInfoNode::Array();
    for (int i = 0; i < m.m_textLibrary.GetCount(); ++i) {
        const engine::CTextObject& t = *m.m_textLibrary.GetAt(i);
        CInfoNode e;
        e.Add("id", int32_t{t.m_id});
        e.Add("text", Text(t.m_text));
        e.Add("font", Text(t.m_fontName));
        e.Add("size", t.m_size);
        // Only the second of a text's three colours is shown.
        e.Add("colour", ColorText(t.m_colour2));
        e.Add("bold", t.m_bold != 0);
        e.Add("italic", t.m_italic != 0);
        texts.Append(std::move(e));
    }
    n.Add("texts", std::move(texts));
    CInfoNode sounds = CInfoNode::Array();
    for (int i = 0; i < m.m_audioLibrary.GetCount(); ++i) {
        const engine::CAudioObject& a = *m.m_audioLibrary.GetAt(i);
        CInfoNode e;
        e.Add("id", int32_t{a.m_id});
        e.Add("file", Text(a.m_fileName));
        // Format 0 is MP3 and 1 is WAV; anything else shows as unknown.
        e.Add("format", a.m_format == 0 ? "MP3" : a.m_format == 1 ? "WAV" : "unknown");
        e.Add("milliseconds", a.m_length);
        e.Add("bit rate", a.m_bitRate);
        e.Add("stereo", a.m_stereo != 0);
        e.Add("bytes", static_cast<int64_t>(a.m_data.size()));
        sounds.Append(std::move(e));
    }
    n.Add("sounds", std::move(sounds));
    return n;
}

CInfoNode ImportedMovies(const model::CVFBData& p) {
    CInfoNode list = CInfoNode::Array();
    for (const auto& movie : p.m_importedMovies) {
        CInfoNode e;
        e.Add("pixels", Pair("width", movie->m_width, "height", movie->m_height));
        e.Add("frames", movie->m_frameCount);
        CInfoNode ids = CInfoNode::Array();
        // Ids are gathered dictionary by dictionary, bitmaps through sprites, so the list is
        // grouped by kind and not sorted.
        auto addIds = [&ids](const auto& dictionary) {
            for (const auto& def : dictionary) ids.Append(int32_t{def->m_id});
        };
        addIds(movie->m_bitmaps);
        addIds(movie->m_shapes);
        addIds(movie->m_morphShapes);
        addIds(movie->m_fonts);
        addIds(movie->m_texts);
        addIds(movie->m_sounds);
        addIds(movie->m_buttons);
        addIds(movie->m_sprites);
        e.Add("character ids", std::move(ids));
        list.Append(std::move(e));
    }
    return list;
}

// Pairs a stored name with a character id. It is used for the background image, graphic and sound,
// the control panel and the preloader.
CInfoNode MovieObject(int32_t charId, const std::string& name) {
    CInfoNode n;
    n.Add("name", Text(name));
    n.Add("character id", charId);
    return n;
}

}  // namespace

CInfoNode DescribeProject(const model::CVFBData& p) {
    CInfoNode root;
    CInfoNode canvas;
    canvas.Add("width", p.m_width);
    canvas.Add("height", p.m_height);
    canvas.Add("frame rate", p.m_frameRate);
    canvas.Add("background colour", ColorText(p.m_bgColor));
    root.Add("canvas", std::move(canvas));

    CInfoNode background;
    // Kind 1 is image, 2 is graphic and any other value is colour. The image and graphic settings
    // are listed below whatever the kind.
    background.Add("kind", p.m_bgKind == 1 ? "image" : p.m_bgKind == 2 ? "graphic" : "colour");
    background.Add("image", MovieObject(p.m_bgImage.m_charId, p.m_bgImageName));
    background.Add("image scale", Pair("horizontal", double{p.m_bgImage.m_scaleHorzB}, "vertical",
                                       double{p.m_bgImage.m_scaleVertB}));
    background.Add("graphic", MovieObject(p.m_bgGraphic.m_charId, p.m_bgGraphicName));
    // Mode 0 fits to the canvas, 1 is defined, and every other value keeps the original size.
    background.Add("resize", p.m_resizeMode == 0 ? "fit to canvas" : p.m_resizeMode == 1 ? "defined" : "original size");
    background.Add("keep aspect ratio", p.m_fixAspect != 0);
    CInfoNode sound = MovieObject(p.m_bgAudio.m_charId, p.m_bgAudio.m_fileName);
    sound.Add("loop", p.m_loopBgAudio != 0);
    background.Add("sound", std::move(sound));
    root.Add("background", std::move(background));

    CInfoNode options;
    options.Add("loop movie", p.m_loopMovie != 0);
    options.Add("control panel", MovieObject(p.m_controlPanel.m_charId, p.m_controlPanelName));
    options.Add("preloader", MovieObject(p.m_preloader.m_charId, p.m_preloaderName));
    options.Add("movie link", Pair("address", Text(p.m_movieUrl), "window", Text(p.m_movieTarget)));
    options.Add("redirect", Pair("address", Text(p.m_redirectUrl), "window", Text(p.m_redirectTarget)));
    options.Add("description", Text(p.m_description));
    root.Add("options", std::move(options));

    CInfoNode scenes = CInfoNode::Array();
    for (const auto& scene : p.m_scenes) {
        CInfoNode s;
        s.Add("label", Text(scene->m_label));
        s.Add("seconds", scene->m_duration);
        // Frames come from GetFrameCount, which is given the project's frame rate.
        s.Add("frames", scene->GetFrameCount(p.m_frameRate));
        CInfoNode objects = CInfoNode::Array();
        for (const auto& object : scene->m_objects) objects.Append(DescribeObject(*object));
        s.Add("objects", std::move(objects));
        scenes.Append(std::move(s));
    }
    root.Add("scenes", std::move(scenes));
    root.Add("libraries", Libraries(p.m_manager));
    root.Add("imported movies", ImportedMovies(p));
    // The id the manager would allocate next.
    root.Add("next character id", p.m_manager.GetNextCharacterId());
    return root;
}

}  // namespace kino::cli
