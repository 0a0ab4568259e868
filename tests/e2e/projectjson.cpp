/*
 * Turns a project model, plus rectangle and picture graphics supplied by the caller, into one JSON
 * document. ProjectJson writes stage and link settings first, then the controlPanel and preloader
 * options and the graphics list. WriteMedia then adds pictures, texts and sounds, and last come
 * the scenes, with each object written by WriteObject. Every helper writes Key/value pairs into
 * one shared CJsonWriter, so it must be called while an object is open.
 */
#include "projectjson.h"

#include "jsonwriter.h"
#include "model/vfbaudioobject.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbspriteobject.h"
#include "model/vfbtextobject.h"

namespace kino::e2e {

namespace {

using model::CVFBObject;

// The two overloads let both signed and byte colour arrays go through IntArray as three plain
// numbers.
void WriteRgb(CJsonWriter& json, const std::array<int32_t, 3>& v) {
    json.IntArray({v[0], v[1], v[2]});
}

void WriteRgb(CJsonWriter& json, const std::array<uint8_t, 3>& v) {
    json.IntArray({v[0], v[1], v[2]});
}

// Pictures come from the caller's list, while texts and sounds are read from the project manager's
// libraries, where null entries are skipped.
void WriteMedia(CJsonWriter& json, const model::CVFBData& project,
                const std::vector<PictureGraphic>& pictures) {
    json.Key("pictures");
    json.BeginArray();
    for (const PictureGraphic& p : pictures) {
        json.BeginObject();
        json.Key("id").Int(p.id);
        json.Key("width").Int(p.width);
        json.Key("height").Int(p.height);
        json.Key("left");
        WriteRgb(json, p.left);
        json.Key("right");
        WriteRgb(json, p.right);
        json.EndObject();
    }
    json.EndArray();

    json.Key("texts");
    json.BeginArray();
    for (const auto& text : project.m_manager.m_textLibrary.m_texts) {
        if (!text) continue;
        json.BeginObject();
        json.Key("id").Int(text->m_id);
        json.Key("text").String(text->m_text);
        json.Key("font").String(text->m_fontName);
        json.Key("size").Int(text->m_size);
        // bold is written as an integer, not as a JSON boolean.
        json.Key("bold").Int(text->m_bold);
        // The compiled text shows colour 2.
        const engine::CTextColour& c = text->m_colour2;
        json.Key("colour").IntArray({c.m_red, c.m_green, c.m_blue});
        // boxWidth and boxHeight take the raw right and bottom edge values, with nothing
        // subtracted from them.
        json.Key("boxWidth").Int(text->m_boxRight);
        json.Key("boxHeight").Int(text->m_boxBottom);
        json.EndObject();
    }
    json.EndArray();

    json.Key("sounds");
    json.BeginArray();
    for (const auto& sound : project.m_manager.m_audioLibrary.m_sounds) {
        if (!sound) continue;
        json.BeginObject();
        json.Key("id").Int(sound->m_id);
        json.Key("fileName").String(sound->m_fileName);
        json.Key("length").Int(sound->m_length);
        json.Key("sampleRate").Int(sound->m_sampleRate);
        json.Key("stereo").Int(sound->m_stereo);
        json.EndObject();
    }
    json.EndArray();
}

// The name is taken from the first matching subclass: the file name for sprite, bitmap and audio
// objects, and the text itself for text objects; any other type gets no name key.
void WriteObject(CJsonWriter& json, const CVFBObject& o) {
    json.BeginObject();
    if (const auto* graphic = dynamic_cast<const model::CVFBSpriteObject*>(&o))
        json.Key("name").String(graphic->m_fileName);
    else if (const auto* picture = dynamic_cast<const model::CVFBBitmapObject*>(&o))
        json.Key("name").String(picture->m_fileName);
    else if (const auto* sound = dynamic_cast<const model::CVFBAudioObject*>(&o))
        json.Key("name").String(sound->m_fileName);
    else if (const auto* text = dynamic_cast<const model::CVFBTextObject*>(&o))
        json.Key("name").String(text->m_text);
    // The groups below are written for every object, and each starts with its transition value
    // followed by its B and E values.
    json.Key("type").Int(o.m_type);
    json.Key("charId").Int(o.m_charId);
    json.Key("width").Int(o.m_width);
    json.Key("height").Int(o.m_height);

    json.Key("position");
    json.BeginObject();
    json.Key("transition").Int(o.m_posTransition);
    json.Key("horzB").Int(o.m_posHorzB);
    json.Key("vertB").Int(o.m_posVertB);
    json.Key("xB").Int(o.m_posXB);
    json.Key("yB").Int(o.m_posYB);
    json.Key("horzE").Int(o.m_posHorzE);
    json.Key("vertE").Int(o.m_posVertE);
    json.Key("xE").Int(o.m_posXE);
    json.Key("yE").Int(o.m_posYE);
    json.EndObject();

    json.Key("scale");
    json.BeginObject();
    json.Key("transition").Int(o.m_scaleTransition);
    // Scale and skew amounts go through Double, unlike the integer position fields, so fractional
    // values are kept.
    json.Key("horzB").Double(o.m_scaleHorzB);
    json.Key("vertB").Double(o.m_scaleVertB);
    json.Key("horzE").Double(o.m_scaleHorzE);
    json.Key("vertE").Double(o.m_scaleVertE);
    json.EndObject();

    json.Key("skew");
    json.BeginObject();
    json.Key("transition").Int(o.m_skewTransition);
    json.Key("rotate").Int(o.m_skewSorR);
    json.Key("horzB").Double(o.m_skewHorzB);
    json.Key("vertB").Double(o.m_skewVertB);
    json.Key("horzE").Double(o.m_skewHorzE);
    json.Key("vertE").Double(o.m_skewVertE);
    json.EndObject();

    json.Key("alpha");
    json.BeginObject();
    json.Key("transition").Int(o.m_alphaTransition);
    json.Key("begin").Int(o.m_alphaB);
    json.Key("end").Int(o.m_alphaE);
    json.EndObject();

    json.Key("colour");
    json.BeginObject();
    json.Key("transition").Int(o.m_colorTransition);
    json.Key("addB");
    WriteRgb(json, o.m_colorAddB);
    json.Key("mulB");
    WriteRgb(json, o.m_colorMulB);
    json.Key("addE");
    WriteRgb(json, o.m_colorAddE);
    json.Key("mulE");
    WriteRgb(json, o.m_colorMulE);
    json.EndObject();

    json.Key("link");
    json.BeginObject();
    json.Key("type").Int(o.m_linkType);
    json.Key("address").String(o.m_link);
    json.Key("target").String(o.m_linkTarget);
    json.EndObject();

    json.Key("effects");
    json.BeginObject();
    json.Key("dropShadow").Int(o.m_sfxDropShadow);
    json.Key("pulse").Int(o.m_sfxPulse);
    json.Key("trail").Int(o.m_sfxTrail);
    json.Key("blur").Int(o.m_sfxBlur);
    json.Key("starBurst").Int(o.m_sfxStarburst);
    json.EndObject();

    json.EndObject();
}

}  // namespace

std::string ProjectJson(const model::CVFBData& project,
                        const std::vector<RectangleGraphic>& graphics,
                        const std::vector<PictureGraphic>& pictures) {
    CJsonWriter json;
    json.BeginObject();
    json.Key("width").Int(project.m_width);
    json.Key("height").Int(project.m_height);
    json.Key("frameRate").Int(project.m_frameRate);
    // m_bgColor keeps red in the low byte: 0x00336699 gives [153, 102, 51].
    const uint32_t bg = project.m_bgColor;
    json.Key("background").IntArray({bg & 0xFF, (bg >> 8) & 0xFF, (bg >> 16) & 0xFF});
    json.Key("loopMovie").Int(project.m_loopMovie);
    json.Key("movieUrl").String(project.m_movieUrl);
    json.Key("movieTarget").String(project.m_movieTarget);
    json.Key("redirectUrl").String(project.m_redirectUrl);
    json.Key("redirectTarget").String(project.m_redirectTarget);
    // Both optional sprites are written with the same four fields, and the name comes from a
    // separate project string rather than from the asset.
    const auto option = [&](const char* key, const std::string& name,
                            const model::CVFBSpriteObject& asset) {
        json.Key(key);
        json.BeginObject();
        json.Key("name").String(name);
        json.Key("charId").Int(asset.m_charId);
        json.Key("width").Int(asset.m_width);
        json.Key("height").Int(asset.m_height);
        json.EndObject();
    };
    option("controlPanel", project.m_controlPanelName, project.m_controlPanel);
    option("preloader", project.m_preloaderName, project.m_preloader);

    json.Key("graphics");
    json.BeginArray();
    for (const RectangleGraphic& g : graphics) {
        json.BeginObject();
        json.Key("id").Int(g.spriteId);
        json.Key("width").Int(g.width);
        json.Key("height").Int(g.height);
        // Only the first three fill components are written.
        json.Key("fill").IntArray({g.fill[0], g.fill[1], g.fill[2]});
        json.EndObject();
    }
    json.EndArray();
    WriteMedia(json, project, pictures);

    json.Key("scenes");
    json.BeginArray();
    // Scenes and their objects are dereferenced with no null check, so every entry must be
    // non-null.
    for (const auto& scene : project.m_scenes) {
        json.BeginObject();
        json.Key("label").String(scene->m_label);
        // duration is written as a double, so a fractional value is kept.
        json.Key("duration").Double(scene->m_duration);
        json.Key("legacySoundName").String(scene->m_legacySoundName);
        json.Key("objects");
        json.BeginArray();
        for (const auto& object : scene->m_objects) WriteObject(json, *object);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();

    json.EndObject();
    return json.Text();
}

}  // namespace kino::e2e
