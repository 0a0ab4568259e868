/*
 * Turns a compiled in-memory movie into one JSON document for end-to-end checks. MovieTimelineJson
 * writes a header object, then the main timeline's frames, then one definitions array. The frame
 * writers go down from each frame to its removes, controls and places, and from there to matrices,
 * colour transforms and action lists. All helpers append to one shared CJsonWriter, so each must
 * balance its Begin/End calls and emit every value right after its Key. Sprites reuse the frame
 * writer, and buttons append records and conditions after the fields common to every definition.
 */
#include "movietimeline.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jsonwriter.h"
#include "swf/action.h"
#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/ctstartsound.h"

namespace kino::e2e {

namespace {

using namespace kino::swf;

// Subclasses are tested with dynamic_cast before the plain opcode checks, so a goto-frame action
// always becomes ["gotoFrame", n] whatever its m_code holds; an opcode n matched by no branch
// falls back to ["code", n].
void WriteAction(CJsonWriter& json, const CAction& action) {
    json.BeginArray();
    if (const auto* go = dynamic_cast<const CActionGoToFrame*>(&action)) {
        json.String("gotoFrame");
        json.Int(go->m_frame);
    } else if (const auto* url = dynamic_cast<const CActionGetUrl*>(&action)) {
        json.String("getUrl");
        json.String(url->m_url);
        json.String(url->m_target);
    } else if (const auto* label = dynamic_cast<const CActionGoToLabel*>(&action)) {
        json.String("gotoLabel");
        json.String(label->m_label);
    } else if (action.m_code == kActionStop) {
        json.String("stop");
    } else if (action.m_code == kActionPlay) {
        json.String("play");
    } else {
        json.String("code");
        json.Int(action.m_code);
    }
    json.EndArray();
}

// Null entries are skipped, so the array can hold fewer items than the list.
void WriteActions(CJsonWriter& json, const ActionList& actions) {
    json.BeginArray();
    for (const auto& action : actions)
        if (action) WriteAction(json, *action);
    json.EndArray();
}

// Every control carries its numeric code; at most one more key is added, chosen by the first
// matching subclass, and any other control type yields just {code}.
void WriteControl(CJsonWriter& json, const CControlTag& control) {
    json.BeginObject();
    json.Key("code").Int(control.m_code);
    if (const auto* label = dynamic_cast<const CCTFrameLabel*>(&control)) {
        json.Key("label").String(label->m_label);
    } else if (const auto* script = dynamic_cast<const CCTDoAction*>(&control)) {
        json.Key("actions");
        WriteActions(json, script->m_actions);
    } else if (const auto* sound = dynamic_cast<const CCTStartSound*>(&control)) {
        // The uint16_t cast writes the id as a value in 0..65535.
        json.Key("sound").Int(static_cast<uint16_t>(sound->m_soundId));
    }
    json.EndObject();
}

// Every field is written whatever the has-flags say, with the flags written alongside.
void WriteMatrix(CJsonWriter& json, const CMatrix& m) {
    json.BeginObject();
    json.Key("hasScale").Bool(m.m_hasScale != 0);
    json.Key("scaleX").Int(m.m_scaleX);
    json.Key("scaleY").Int(m.m_scaleY);
    json.Key("hasRotate").Bool(m.m_hasRotate != 0);
    json.Key("rotateSkew0").Int(m.m_rotateSkew0);
    json.Key("rotateSkew1").Int(m.m_rotateSkew1);
    json.Key("translateX").Int(m.m_translateX);
    json.Key("translateY").Int(m.m_translateY);
    json.EndObject();
}

void WriteCxform(CJsonWriter& json, const CColorTransform& c) {
    json.BeginObject();
    json.Key("hasAdd").Bool(c.m_hasAdd != 0);
    json.Key("hasMult").Bool(c.m_hasMult != 0);
    // Both arrays use R, G, B, A order.
    json.Key("mult").IntArray({c.m_multR, c.m_multG, c.m_multB, c.m_multA});
    json.Key("add").IntArray({c.m_addR, c.m_addG, c.m_addB, c.m_addA});
    json.EndObject();
}

// Version, move and depth are always written; every other key appears only when its has-flag is
// set, so a missing key means the tag did not carry that field.
void WritePlace(CJsonWriter& json, const CPlaceObject& p) {
    json.BeginObject();
    json.Key("version").Int(p.m_version);
    json.Key("move").Bool(p.m_move != 0);
    json.Key("depth").Int(static_cast<uint16_t>(p.m_depth));
    if (p.m_hasCharacter) json.Key("character").Int(static_cast<uint16_t>(p.m_characterId));
    if (p.m_hasMatrix) {
        json.Key("matrix");
        WriteMatrix(json, p.m_matrix);
    }
    if (p.m_hasCxform) {
        json.Key("cxform");
        WriteCxform(json, p.m_cxform);
    }
    if (p.m_hasRatio) json.Key("ratio").Int(static_cast<uint16_t>(p.m_ratio));
    if (p.m_hasName) {
        const std::string& name = p.m_name;
        json.Key("name").String(name);
    }
    if (p.m_hasClipDepth) json.Key("clipDepth").Int(static_cast<uint16_t>(p.m_clipDepth));
    json.EndObject();
}

void WriteFrame(CJsonWriter& json, const CFrame& frame) {
    // Keys come out as removes, controls, places, and each is an array even when empty.
    json.BeginObject();
    json.Key("removes");
    json.BeginArray();
    for (const auto& r : frame.m_removes) {
        if (!r) continue;
        json.BeginObject();
        json.Key("depth").Int(static_cast<uint16_t>(r->m_depth));
        // Only version-1 removes also write a character id; other versions give just the depth.
        if (r->m_version == 1) json.Key("character").Int(static_cast<uint16_t>(r->m_characterId));
        json.EndObject();
    }
    json.EndArray();
    json.Key("controls");
    json.BeginArray();
    for (const auto& c : frame.m_controlTags)
        if (c) WriteControl(json, *c);
    json.EndArray();
    json.Key("places");
    json.BeginArray();
    for (const auto& p : frame.m_places)
        if (p) WritePlace(json, *p);
    json.EndArray();
    json.EndObject();
}

void WriteFrames(CJsonWriter& json, const std::vector<std::unique_ptr<CFrame>>& frames) {
    json.BeginArray();
    // Frames are dereferenced with no null check, so every entry must be non-null.
    for (const auto& frame : frames) WriteFrame(json, *frame);
    json.EndArray();
}

// Writes keys into an object that BeginDefinition has opened and the caller will close, so it
// opens no object of its own; records and conditions are dereferenced with no null check.
void WriteButtonParts(CJsonWriter& json, const CDefineButton& button) {
    json.Key("version").Int(button.m_version);
    json.Key("records");
    json.BeginArray();
    for (const auto& r : button.m_records) {
        json.BeginObject();
        json.Key("character").Int(static_cast<uint16_t>(r->m_characterId));
        json.Key("layer").Int(static_cast<uint16_t>(r->m_layer));
        json.Key("up").Bool(r->m_up != 0);
        json.Key("over").Bool(r->m_over != 0);
        json.Key("down").Bool(r->m_down != 0);
        json.Key("hitTest").Bool(r->m_hitTest != 0);
        json.EndObject();
    }
    json.EndArray();
    json.Key("conditions");
    json.BeginArray();
    for (const auto& c : button.m_conditions) {
        json.BeginObject();
        json.Key("flags").Int(static_cast<uint16_t>(c->m_conditions));
        json.Key("actions");
        WriteActions(json, c->m_actions);
        json.EndObject();
    }
    json.EndArray();
}

// Leaves the object open so the caller can add kind-specific keys before EndObject; uses lists the
// ids in the order CollectDependencies fills the vector.
void BeginDefinition(CJsonWriter& json, const char* kind, const CDefineObject& def) {
    json.BeginObject();
    json.Key("kind").String(kind);
    json.Key("id").Int(static_cast<uint16_t>(def.m_id));
    std::vector<uint16_t> uses;
    def.CollectDependencies(uses);
    json.Key("uses");
    json.BeginArray();
    for (const uint16_t id : uses) json.Int(id);
    json.EndArray();
}

// Kinds with no extra fields are opened by BeginDefinition and closed again straight away.
template <typename T>
void WriteDictionary(CJsonWriter& json, const char* kind,
                     const std::vector<std::unique_ptr<T>>& defs) {
    for (const auto& def : defs) {
        BeginDefinition(json, kind, *def);
        json.EndObject();
    }
}

}  // namespace

// Definitions are grouped by kind in a fixed order (bitmap, shape, sprite, morphShape, font, text,
// button, sound), and each kind keeps its vector order.
std::string MovieTimelineJson(const engine::CMovie& movie) {
    CJsonWriter json;
    json.BeginObject();

    json.Key("header");
    json.BeginObject();
    json.Key("width").Int(movie.m_width);
    json.Key("height").Int(movie.m_height);
    json.Key("frameRate").Int(movie.m_frameRate);
    // frameCount is taken from the size of m_frames.
    json.Key("frameCount").Int(static_cast<int64_t>(movie.m_frames.size()));
    json.Key("background").IntArray({movie.m_bgRed, movie.m_bgGreen, movie.m_bgBlue});
    json.EndObject();

    json.Key("frames");
    WriteFrames(json, movie.m_frames);

    json.Key("definitions");
    json.BeginArray();
    WriteDictionary(json, "bitmap", movie.m_bitmaps);
    WriteDictionary(json, "shape", movie.m_shapes);
    for (const auto& sprite : movie.m_sprites) {
        BeginDefinition(json, "sprite", *sprite);
        json.Key("frames");
        WriteFrames(json, sprite->m_frames);
        json.EndObject();
    }
    WriteDictionary(json, "morphShape", movie.m_morphShapes);
    WriteDictionary(json, "font", movie.m_fonts);
    WriteDictionary(json, "text", movie.m_texts);
    for (const auto& button : movie.m_buttons) {
        BeginDefinition(json, "button", *button);
        WriteButtonParts(json, *button);
        json.EndObject();
    }
    WriteDictionary(json, "sound", movie.m_sounds);
    json.EndArray();

    json.EndObject();
    return json.Text();
}

}  // namespace kino::e2e
