#include "projectjson.h"

#include "jsonwriter.h"
#include "model/vfbspriteobject.h"

namespace kino::e2e {

namespace {

using model::CVFBObject;

void WriteRgb(CJsonWriter& json, const std::array<int32_t, 3>& v) {
    json.IntArray({v[0], v[1], v[2]});
}

void WriteObject(CJsonWriter& json, const CVFBObject& o) {
    json.BeginObject();
    if (const auto* graphic = dynamic_cast<const model::CVFBSpriteObject*>(&o))
        json.Key("name").String(graphic->m_fileName);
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
                        const std::vector<RectangleGraphic>& graphics) {
    CJsonWriter json;
    json.BeginObject();
    json.Key("width").Int(project.m_width);
    json.Key("height").Int(project.m_height);
    json.Key("frameRate").Int(project.m_frameRate);
    const uint32_t bg = project.m_bgColor;
    json.Key("background").IntArray({bg & 0xFF, (bg >> 8) & 0xFF, (bg >> 16) & 0xFF});
    json.Key("loopMovie").Int(project.m_loopMovie);
    json.Key("movieUrl").String(project.m_movieUrl);
    json.Key("movieTarget").String(project.m_movieTarget);
    json.Key("redirectUrl").String(project.m_redirectUrl);
    json.Key("redirectTarget").String(project.m_redirectTarget);

    json.Key("graphics");
    json.BeginArray();
    for (const RectangleGraphic& g : graphics) {
        json.BeginObject();
        json.Key("id").Int(g.spriteId);
        json.Key("width").Int(g.width);
        json.Key("height").Int(g.height);
        json.Key("fill").IntArray({g.fill[0], g.fill[1], g.fill[2]});
        json.EndObject();
    }
    json.EndArray();

    json.Key("scenes");
    json.BeginArray();
    for (const auto& scene : project.m_scenes) {
        json.BeginObject();
        json.Key("label").String(scene->m_label);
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
