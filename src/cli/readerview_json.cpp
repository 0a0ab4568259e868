// The reader's view of a movie as a tree, for scripts that compare it with other SWF
// parsers: every value that a presence flag leaves out is given at its default, so that
// a script need not know the model's flags.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/readerview.h"
#include "cli/readerview_common.h"
#include "platform/textcodec.h"
#include "swf/ctdoaction.h"

namespace kino::cli {

namespace {

using namespace readerview;

// Converts a size_t count into a signed 64-bit node value.
CInfoNode Number(size_t n) { return CInfoNode(static_cast<int64_t>(n)); }

CInfoNode RectNode(const swf::SwfRect& r) {
    CInfoNode n;
    n.Add("xMin", r.xMin);
    n.Add("xMax", r.xMax);
    n.Add("yMin", r.yMin);
    n.Add("yMax", r.yMax);
    return n;
}

// Scale and rotate terms in 16.16 fixed point, translation in twips.
CInfoNode MatrixNode(const swf::CMatrix& m) {
    // Terms supplies the terms that the flags leave out, so every matrix has all six keys, e.g. a
    // record without scale gives scaleX 65536.
    const MatrixTerms t = Terms(m);
    CInfoNode n;
    n.Add("scaleX", t.scaleX);
    n.Add("scaleY", t.scaleY);
    n.Add("rotateSkew0", t.rotateSkew0);
    n.Add("rotateSkew1", t.rotateSkew1);
    n.Add("translateX", t.translateX);
    n.Add("translateY", t.translateY);
    return n;
}

// Multiply terms in 1/256, red, green, blue, alpha.
CInfoNode CxformNode(const swf::CColorTransform& c, bool withAlpha) {
    // All four terms always appear; without alpha the alpha pair holds the neutral 256 and 0.
    const CxformTerms t = Terms(c, withAlpha);
    CInfoNode n;
    CInfoNode mult = CInfoNode::Array(), add = CInfoNode::Array();
    for (int i = 0; i < 4; ++i) {
        mult.Append(t.mult[i]);
        add.Append(t.add[i]);
    }
    n.Add("mult", std::move(mult));
    n.Add("add", std::move(add));
    return n;
}

CInfoNode IdArray(const std::vector<uint16_t>& ids) {
    CInfoNode a = CInfoNode::Array();
    // Ids widen from unsigned 16-bit to int32, so 65535 stays 65535 rather than becoming -1.
    for (const uint16_t id : ids) a.Append(int32_t{id});
    return a;
}

// Names in the model are CP1252 bytes, and they are converted to UTF-8 for the tree.
std::string Text(const std::string& cp1252) { return platform::Cp1252ToUtf8(cp1252); }

CInfoNode PlaceNode(const swf::CPlaceObject& p) {
    CInfoNode n;
    n.Add("version", int32_t{p.m_version});
    n.Add("depth", int32_t{Id(p.m_depth)});
    // The move key appears on every placement, false for version 1, so a script need not check the
    // version first.
    n.Add("move", p.m_version != 1 && p.m_move != 0);
    if (HasCharacter(p)) n.Add("character", int32_t{Id(p.m_characterId)});
    if (HasMatrix(p)) n.Add("matrix", MatrixNode(p.m_matrix));
    // Version 1 placements always carry a character and a matrix, and their colour transform shows
    // neutral alpha terms.
    if (p.m_hasCxform) n.Add("cxform", CxformNode(p.m_cxform, p.m_version != 1));
    // Name, ratio and clip depth are left out when absent rather than given defaults.
    if (p.m_version != 1) {
        if (p.m_hasName) n.Add("name", Text(p.m_name.str()));
        if (p.m_hasRatio) n.Add("ratio", int32_t{Id(p.m_ratio)});
        if (p.m_hasClipDepth) n.Add("clipDepth", int32_t{Id(p.m_clipDepth)});
    }
    return n;
}

CInfoNode FramesNode(const std::vector<std::unique_ptr<swf::CFrame>>& frames) {
    CInfoNode list = CInfoNode::Array();
    for (const auto& frame : frames) {
        CInfoNode f;
        CInfoNode places = CInfoNode::Array(), removes = CInfoNode::Array(), controls = CInfoNode::Array();
        // A null frame still yields an object with three empty arrays, so the entry at index i is
        // always frame i+1.
        if (frame) {
            for (const auto& p : frame->m_places)
                if (p) places.Append(PlaceNode(*p));
            for (const auto& r : frame->m_removes) {
                if (!r) continue;
                CInfoNode n;
                n.Add("version", r->m_version);
                n.Add("depth", int32_t{Id(r->m_depth)});
                // RemoveObject's character is the file's own id, as read.
                if (r->m_version == 1) n.Add("character", int32_t{Id(r->m_characterId)});
                removes.Append(std::move(n));
            }
            for (const auto& c : frame->m_controlTags) {
                if (!c) continue;
                CInfoNode n;
                n.Add("code", int32_t{c->m_code});
                // Only DoAction tags gain an actions count; other control tags show just their
                // code.
                if (const auto* action = dynamic_cast<const swf::CCTDoAction*>(c.get()))
                    n.Add("actions", Number(action->m_actions.size()));
                controls.Append(std::move(n));
            }
        }
        f.Add("places", std::move(places));
        f.Add("removes", std::move(removes));
        f.Add("controls", std::move(controls));
        list.Append(std::move(f));
    }
    return list;
}

void ShapeMembers(const swf::CDefineShape& s, CInfoNode& n) {
    n.Add("version", s.m_version);
    n.Add("bounds", RectNode(s.m_bounds));
    n.Add("fills", Number(s.m_styles.m_fillStyles.size()));
    n.Add("lines", Number(s.m_styles.m_lineStyles.size()));
    n.Add("records", Number(s.m_styles.m_records.size()));
    // The records key counts every entry, nulls included, while these counts skip nulls and the
    // end record.
    const RecordCounts counts = Count(s.m_styles.m_records);
    n.Add("styleChanges", counts.styleChanges);
    n.Add("edges", counts.edges);
    n.Add("bitmapFills", IdArray(BitmapFills(s)));
}

void MorphMembers(const swf::CDefineMorphShape& m, CInfoNode& n) {
    n.Add("startBounds", RectNode(m.m_startBounds));
    n.Add("endBounds", RectNode(m.m_endBounds));
    n.Add("fills", Number(m.m_fillStyles.size()));
    n.Add("lines", Number(m.m_lineStyles.size()));
    n.Add("startRecords", Number(m.m_startEdges.m_records.size()));
    n.Add("endRecords", Number(m.m_endEdges.m_records.size()));
    n.Add("bitmapFills", IdArray(BitmapFills(m)));
}

void BitmapMembers(const swf::CDefineBits& b, CInfoNode& n) {
    // Lossless bitmaps report their geometry and a pixel checksum; lossy ones report only byte
    // sizes, each given even when zero.
    n.Add("lossless", b.m_lossless != 0);
    n.Add("version", int32_t{b.m_version});
    if (b.m_lossless) {
        n.Add("format", int32_t{b.m_format});
        n.Add("width", int32_t{b.m_width});
        n.Add("height", int32_t{b.m_height});
        // The colour count is given for every lossless format, while the text dump shows it only
        // for format 3.
        n.Add("colors", b.m_colorCount);
        n.Add("pixelBytes", Number(b.m_data.size()));
        n.Add("adler32", PixelChecksum(b));
    } else {
        n.Add("imageBytes", Number(b.m_data.size()));
        n.Add("tablesBytes", Number(b.m_tables.size()));
        n.Add("alphaBytes", Number(b.m_alpha.size()));
    }
}

void FontMembers(const swf::CDefineFont& f, CInfoNode& n) {
    n.Add("version", int32_t{f.m_version});
    n.Add("name", Text(f.m_version == 1 ? f.m_fontInfo.m_name : f.m_name));
    n.Add("glyphs", Number(f.m_glyphs.size()));
    n.Add("codes", IdArray(Codes(f)));
    // fontInfoId is given only for version 1, whose name and codes come from that font info
    // record; the advance and kerning counts are given only for later versions.
    if (f.m_version == 1) n.Add("fontInfoId", int32_t{Id(f.m_fontInfo.m_fontId)});
    if (f.m_version != 1) {
        n.Add("advances", Number(f.m_advances.size()));
        n.Add("kerning", Number(f.m_kerning.size()));
    }
}

void TextMembers(const swf::CDefineText& t, CInfoNode& n) {
    const TextUse use = Use(t);
    n.Add("version", int32_t{t.m_version});
    n.Add("bounds", RectNode(t.m_bounds));
    n.Add("matrix", MatrixNode(t.m_matrix));
    n.Add("records", Number(t.m_records.size()));
    n.Add("fonts", IdArray(use.fonts));
    n.Add("glyphs", use.glyphs);
}

void ButtonMembers(const swf::CDefineButton& b, CInfoNode& n) {
    n.Add("version", int32_t{b.m_version});
    n.Add("trackAsMenu", b.m_trackAsMenu != 0);
    CInfoNode records = CInfoNode::Array();
    // Null records and conditions are skipped, so array positions can differ from the model's
    // indices.
    for (const auto& r : b.m_records) {
        if (!r) continue;
        CInfoNode rec;
        rec.Add("up", r->m_up != 0);
        rec.Add("over", r->m_over != 0);
        rec.Add("down", r->m_down != 0);
        rec.Add("hitTest", r->m_hitTest != 0);
        rec.Add("character", int32_t{Id(r->m_characterId)});
        rec.Add("layer", int32_t{Id(r->m_layer)});
        rec.Add("matrix", MatrixNode(r->m_matrix));
        // Only version 2 records carry a colour transform, always with alpha.
        if (b.m_version != 1) rec.Add("cxform", CxformNode(r->m_cxform, true));
        records.Append(std::move(rec));
    }
    n.Add("records", std::move(records));
    CInfoNode conditions = CInfoNode::Array();
    for (const auto& c : b.m_conditions) {
        if (!c) continue;
        CInfoNode cond;
        cond.Add("conditions", int32_t{Id(c->m_conditions)});
        cond.Add("actions", Number(c->m_actions.size()));
        conditions.Append(std::move(cond));
    }
    n.Add("conditions", std::move(conditions));
}

CInfoNode CharacterNode(const Character& c) {
    // Indexed by the enum's value, so the names must stay in the order of Kind's members.
    static constexpr const char* kKinds[] = {"shape", "morphShape", "bitmap", "font", "text", "button", "sprite"};
    CInfoNode n;
    n.Add("id", int32_t{c.id});
    n.Add("kind", kKinds[static_cast<int>(c.kind)]);
    switch (c.kind) {
    case Kind::Shape: ShapeMembers(static_cast<const swf::CDefineShape&>(*c.definition), n); break;
    case Kind::MorphShape: MorphMembers(static_cast<const swf::CDefineMorphShape&>(*c.definition), n); break;
    case Kind::Bitmap: BitmapMembers(static_cast<const swf::CDefineBits&>(*c.definition), n); break;
    case Kind::Font: FontMembers(static_cast<const swf::CDefineFont&>(*c.definition), n); break;
    case Kind::Text: TextMembers(static_cast<const swf::CDefineText&>(*c.definition), n); break;
    case Kind::Button: ButtonMembers(static_cast<const swf::CDefineButton&>(*c.definition), n); break;
    case Kind::Sprite: {
        const auto& s = static_cast<const swf::CSprite&>(*c.definition);
        n.Add("frameCount", int32_t{s.m_frameCount});
        n.Add("bounds", RectNode(s.m_bounds));
        n.Add("frames", FramesNode(s.m_frames));
        break;
    }
    }
    return n;
}

}  // namespace

CInfoNode ReadMovieInfo(const engine::CMovie& movie) {
    CInfoNode root;
    CInfoNode header;
    header.Add("width", movie.m_width);
    header.Add("height", movie.m_height);
    header.Add("frameRate", movie.m_frameRate);
    header.Add("frameCount", movie.m_frameCount);
    // 8 bytes hold the '#', six hex digits and the terminator, which is enough for components up
    // to 255.
    char background[8];
    std::snprintf(background, sizeof background, "#%02X%02X%02X", movie.m_bgRed, movie.m_bgGreen,
                  movie.m_bgBlue);
    header.Add("background", background);
    // Absent JPEG tables give 0, so the key is always present.
    header.Add("jpegTablesBytes", Number(movie.m_jpegTables ? movie.m_jpegTables->m_data.size() : 0));
    root.Add("header", std::move(header));
    CInfoNode characters = CInfoNode::Array();
    // Characters keep CharactersById's order: by id, with ties in the order the dictionaries are
    // collected.
    for (const Character& c : CharactersById(movie)) characters.Append(CharacterNode(c));
    root.Add("characters", std::move(characters));
    root.Add("frames", FramesNode(movie.m_frames));
    return root;
}

}  // namespace kino::cli
