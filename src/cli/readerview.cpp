/*
 * Renders the movie the SWF reader builds from a file's bytes as indented text for the dump.
 * ReadSwfMovie runs the reader into a fresh movie. ReadMovieText writes a header line, then every
 * character from CharactersById through CharacterText, then the movie's frames through FramesText,
 * which sprites reuse one level deeper. Each character kind has its own formatter, which turns the
 * model's presence flags into only the terms the record holds. The shared readerview helpers
 * decide which fields a placement carries and supply the ids and counts to show. DescribeReadMovie
 * chains reading and rendering and gives one refusal line when reading fails.
 */
#include "cli/readerview.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/readerview_common.h"
#include "cli/swfdump_format.h"
#include "swf/ctdoaction.h"
#include "swfimport/swfreader.h"

namespace kino::cli {

namespace {

using namespace readerview;
using swfdump::Add;
using swfdump::Fixed16;
using swfdump::Fixed8;
using swfdump::Fmt;
using swfdump::Join;

// Prints the minimum and maximum of each axis, e.g. a rect from 0 to 2000 across and 0 to 1000
// down reads "x 0..2000 y 0..1000".
std::string RectText(const swf::SwfRect& r) {
    return Fmt("x %d..%d y %d..%d", r.xMin, r.xMax, r.yMin, r.yMax);
}

// Ids in brackets, separated by spaces, with order and duplicates kept; an empty list gives "[]".
std::string IdList(const std::vector<uint16_t>& ids) {
    std::vector<std::string> items;
    items.reserve(ids.size());
    for (const uint16_t id : ids) items.push_back(std::to_string(id));
    return "[" + Join(items, " ") + "]";
}

// As the tag dump shows a MATRIX: only the terms the record holds.
std::string MatrixText(const swf::CMatrix& m) {
    std::vector<std::string> parts;
    if (m.m_hasScale) parts.push_back("scale " + Fixed16(m.m_scaleX) + " " + Fixed16(m.m_scaleY));
    if (m.m_hasRotate)
        parts.push_back("rotate " + Fixed16(m.m_rotateSkew0) + " " + Fixed16(m.m_rotateSkew1));
    // Translation has no flag of its own and is always printed, so a record with neither flag
    // still reads "matrix (translate 0 0)".
    parts.push_back(Fmt("translate %d %d", m.m_translateX, m.m_translateY));
    return "matrix (" + Join(parts, "; ") + ")";
}

std::string CxformText(const swf::CColorTransform& c, bool withAlpha) {
    // Three terms for records without alpha and four when the record carries it, so the alpha
    // fields of the struct are never printed for a version 1 placement.
    const int terms = withAlpha ? 4 : 3;
    const int32_t mult[] = {c.m_multR, c.m_multG, c.m_multB, c.m_multA};
    const int32_t add[] = {c.m_addR, c.m_addG, c.m_addB, c.m_addA};
    std::vector<std::string> parts;
    if (c.m_hasMult) {
        std::string s = "mult";
        for (int i = 0; i < terms; ++i) s += " " + Fixed8(mult[i]);
        parts.push_back(s);
    }
    if (c.m_hasAdd) {
        std::string s = "add";
        for (int i = 0; i < terms; ++i) Add(s, " %d", add[i]);
        parts.push_back(s);
    }
    // With neither flag set the transform changes nothing, and it prints as "cxform (none)" rather
    // than as empty parentheses.
    if (parts.empty()) parts.emplace_back("none");
    return std::string(withAlpha ? "cxform with alpha (" : "cxform (") + Join(parts, "; ") + ")";
}

std::string PlaceText(const swf::CPlaceObject& p) {
    std::vector<std::string> parts;
    // Version 1 placements skip move, name, ratio and clip depth, and HasCharacter and HasMatrix
    // make them always show a character and a matrix; a later placement reads e.g. "PlaceObject2
    // depth 3: move, character 7, matrix (...)".
    if (p.m_version != 1 && p.m_move) parts.emplace_back("move");
    if (HasCharacter(p)) parts.push_back(Fmt("character %u", Id(p.m_characterId)));
    if (HasMatrix(p)) parts.push_back(MatrixText(p.m_matrix));
    if (p.m_hasCxform) parts.push_back(CxformText(p.m_cxform, p.m_version != 1));
    if (p.m_version != 1) {
        if (p.m_hasName) parts.push_back("name " + swfdump::Quote(p.m_name.str()));
        if (p.m_hasRatio) parts.push_back(Fmt("ratio %u", Id(p.m_ratio)));
        if (p.m_hasClipDepth) parts.push_back(Fmt("clip depth %u", Id(p.m_clipDepth)));
    }
    const char* tag = p.m_version == 1 ? "PlaceObject" : "PlaceObject2";
    // Id shows the model's signed fields as the file's unsigned 16-bit values, so a stored -1
    // prints as 65535.
    std::string line = Fmt("%s depth %u", tag, Id(p.m_depth));
    // A placement with no flags set prints only its tag and depth, with no colon.
    if (!parts.empty()) line += ": " + Join(parts, ", ");
    return line;
}

std::string RemoveText(const swf::CRemoveObject& r) {
    // Only version 1 carries a character id; RemoveObject2 removes by depth alone.
    if (r.m_version == 1) return Fmt("RemoveObject depth %u, character %u", Id(r.m_depth), Id(r.m_characterId));
    return Fmt("RemoveObject2 depth %u", Id(r.m_depth));
}

void FramesText(const std::vector<std::unique_ptr<swf::CFrame>>& frames, const std::string& indent,
                std::string& out) {
    // Frames are numbered from 1 in list order, and the number advances even for null or empty
    // frames, so it always matches the frame's position in the list.
    int number = 0;
    for (const auto& frame : frames) {
        ++number;
        // A null frame prints the same as one with no removals, control tags or placements.
        if (!frame || (frame->m_places.empty() && frame->m_removes.empty() && frame->m_controlTags.empty())) {
            out += indent + Fmt("frame %d: empty\n", number);
            continue;
        }
        out += indent + Fmt("frame %d:\n", number);
        const std::string inner = indent + "    ";
        // In the order the frame is written: removals, control tags, placements.
        for (const auto& r : frame->m_removes)
            if (r) out += inner + RemoveText(*r) + "\n";
        for (const auto& c : frame->m_controlTags) {
            if (!c) continue;
            // DoAction is the one control tag told apart, and it shows its action count; any other
            // control tag shows its numeric code.
            if (const auto* action = dynamic_cast<const swf::CCTDoAction*>(c.get()))
                out += inner + Fmt("DoAction: %zu actions\n", action->m_actions.size());
            else
                out += inner + Fmt("control tag %d\n", c->m_code);
        }
        for (const auto& p : frame->m_places)
            if (p) out += inner + PlaceText(*p) + "\n";
    }
}

const char* BitmapTag(const swf::CDefineBits& b) {
    // Lossless bitmaps are named by whether their version is 1; lossy ones by versions 1 to 3, and
    // any other version falls to the default text.
    if (b.m_lossless) return b.m_version == 1 ? "DefineBitsLossless" : "DefineBitsLossless2";
    switch (b.m_version) {
    case 1: return "DefineBits";
    case 2: return "DefineBitsJPEG2";
    case 3: return "DefineBitsJPEG3";
    default: return "bitmap of no known kind";
    }
}

std::string BitmapText(const swf::CDefineBits& b) {
    std::string s = std::string("bitmap: ") + BitmapTag(b);
    if (b.m_lossless) {
        Add(s, ", format %u, %d x %d px, %zu bytes of pixels", b.m_format, b.m_width, b.m_height,
            b.m_data.size());
        // Only format 3 reports a colour count.
        if (b.m_format == 3) Add(s, ", %d colours", b.m_colorCount);
        return s;
    }
    Add(s, ", image %zu bytes", b.m_data.size());
    // Tables and alpha are named only when they hold bytes, so an image without them prints only
    // its own size.
    if (!b.m_tables.empty()) Add(s, ", tables %zu bytes", b.m_tables.size());
    if (!b.m_alpha.empty()) Add(s, ", alpha %zu bytes", b.m_alpha.size());
    return s;
}

// Codes below 256 read as text; a font with wider codes lists numbers.
std::string CodesText(const std::vector<uint16_t>& codes) {
    // Caps the codes shown. In the wide case the first 40 ids are printed followed by "...", e.g.
    // 45 codes give 40 numbers then "...". In the narrow case the cap is passed to Quote.
    constexpr size_t kShown = 40;
    bool narrow = true;
    // Any code of 256 or more turns the whole list into numbers, e.g. {65, 66} reads as the quoted
    // text "AB" but {65, 300} reads as "[65 300]".
    for (const uint16_t c : codes) narrow = narrow && c < 256;
    if (narrow) {
        // Every code is below 256 here, so narrowing each to a char keeps its byte value.
        const std::string text(codes.begin(), codes.end());
        return swfdump::Quote(text, kShown);
    }
    return IdList(std::vector<uint16_t>(codes.begin(), codes.begin() + std::min(codes.size(), kShown))) +
           (codes.size() > kShown ? "..." : "");
}

std::string FontText(const swf::CDefineFont& f) {
    // Version 1 keeps its name in the separate font info record; later versions hold it on the
    // font itself.
    const std::string& name = f.m_version == 1 ? f.m_fontInfo.m_name : f.m_name;
    std::string s = std::string("font: ") + (f.m_version == 1 ? "DefineFont " : "DefineFont2 ") +
                    swfdump::Quote(name) + Fmt(", %zu glyphs", f.m_glyphs.size());
    const auto& codes = Codes(f);
    if (!codes.empty()) s += ", codes " + CodesText(codes);
    // Layout values print only for fonts past version 1 whose advances are present.
    if (f.m_version != 1 && !f.m_advances.empty())
        Add(s, ", layout (ascent %d, descent %d, leading %d, %zu kerning pairs)", f.m_ascent, f.m_descent,
            f.m_leading, f.m_kerning.size());
    return s;
}

std::string TextText(const swf::CDefineText& t) {
    // Use takes a font id from each style change that names one, so a font switched to twice
    // appears twice in the list.
    const TextUse use = Use(t);
    return std::string("text: ") + (t.m_version == 1 ? "DefineText" : "DefineText2") + ", bounds " +
           RectText(t.m_bounds) + ", " + MatrixText(t.m_matrix) +
           Fmt(", %zu records, fonts ", t.m_records.size()) + IdList(use.fonts) +
           Fmt(", %lld glyphs", static_cast<long long>(use.glyphs));
}

void ButtonText(const swf::CDefineButton& b, const std::string& indent, std::string& out) {
    std::vector<std::string> conditions;
    for (const auto& c : b.m_conditions)
        if (c) conditions.push_back(Fmt("0x%04X (%zu actions)", Id(c->m_conditions), c->m_actions.size()));
    // The button line adds no indent of its own, because CharacterText has already written the
    // indent and the id.
    out += std::string("button: ") + (b.m_version == 1 ? "DefineButton" : "DefineButton2") +
           Fmt(", %zu records, conditions [", b.m_records.size()) + Join(conditions, "; ") + "]\n";
    for (const auto& r : b.m_records) {
        if (!r) continue;
        std::vector<std::string> states;
        if (r->m_up) states.emplace_back("up");
        if (r->m_over) states.emplace_back("over");
        if (r->m_down) states.emplace_back("down");
        if (r->m_hitTest) states.emplace_back("hit");
        // Each record sits 4 spaces deeper than the button and lists its set states in the order
        // up, over, down, hit; a record with none prints "[]".
        std::string line = indent + "    record: states [" + Join(states, " ") + "]" +
                           Fmt(", character %u, layer %u, ", Id(r->m_characterId), Id(r->m_layer)) +
                           MatrixText(r->m_matrix);
        // Only DefineButton2 records show a colour transform, and always with alpha.
        if (b.m_version != 1) line += ", " + CxformText(r->m_cxform, true);
        out += line + "\n";
    }
}

// The static casts below rely on kind naming the dictionary the character came from, which
// CharactersById sets as it collects each list.
void CharacterText(const Character& c, const std::string& indent, std::string& out) {
    out += indent + Fmt("%u ", c.id);
    switch (c.kind) {
    case Kind::Shape: {
        const auto& s = static_cast<const swf::CDefineShape&>(*c.definition);
        out += Fmt("shape: version %d, bounds ", s.m_version) + RectText(s.m_bounds) +
               Fmt(", %zu fills, %zu lines, %zu records", s.m_styles.m_fillStyles.size(),
                   s.m_styles.m_lineStyles.size(), s.m_styles.m_records.size());
        const auto fills = BitmapFills(s);
        if (!fills.empty()) out += ", bitmap fills " + IdList(fills);
        out += "\n";
        break;
    }
    case Kind::MorphShape: {
        const auto& m = static_cast<const swf::CDefineMorphShape&>(*c.definition);
        out += "morph shape: start bounds " + RectText(m.m_startBounds) + ", end bounds " +
               RectText(m.m_endBounds) +
               Fmt(", %zu fills, %zu lines, %zu start records, %zu end records", m.m_fillStyles.size(),
                   m.m_lineStyles.size(), m.m_startEdges.m_records.size(), m.m_endEdges.m_records.size());
        const auto fills = BitmapFills(m);
        if (!fills.empty()) out += ", bitmap fills " + IdList(fills);
        out += "\n";
        break;
    }
    case Kind::Bitmap:
        out += BitmapText(static_cast<const swf::CDefineBits&>(*c.definition)) + "\n";
        break;
    case Kind::Font:
        out += FontText(static_cast<const swf::CDefineFont&>(*c.definition)) + "\n";
        break;
    case Kind::Text:
        out += TextText(static_cast<const swf::CDefineText&>(*c.definition)) + "\n";
        break;
    case Kind::Button:
        ButtonText(static_cast<const swf::CDefineButton&>(*c.definition), indent, out);
        break;
    case Kind::Sprite: {
        const auto& s = static_cast<const swf::CSprite&>(*c.definition);
        // The frames actually read and the header's frame count are shown side by side, so any
        // mismatch between them is visible.
        out += Fmt("sprite: %zu frames (header %d), bounds ", s.m_frames.size(), s.m_frameCount) +
               RectText(s.m_bounds) + "\n";
        // A sprite's frames go 4 spaces deeper than the sprite, so at top level its frame lines
        // sit at 8 spaces and their tags at 12.
        FramesText(s.m_frames, indent + "    ", out);
        break;
    }
    }
}

}  // namespace

std::unique_ptr<engine::CMovie> ReadSwfMovie(const std::vector<uint8_t>& file) {
    auto movie = std::make_unique<engine::CMovie>();
    // The reader fills the movie in place; on refusal the partly filled movie is destroyed with
    // its unique_ptr and nullptr is returned.
    swfimport::CSwfReader reader(*movie, 1);
    if (!reader.ReadBytes(file.data(), file.size())) return nullptr;
    return movie;
}

std::string ReadMovieText(const engine::CMovie& movie) {
    // Each background component prints as two uppercase hex digits, e.g. 255, 128, 0 gives
    // #FF8000.
    std::string out =
        Fmt("read for import: %d x %d px, %d fps, frame count %d, background #%02X%02X%02X", movie.m_width,
            movie.m_height, movie.m_frameRate, movie.m_frameCount, movie.m_bgRed, movie.m_bgGreen,
            movie.m_bgBlue);
    // JPEG tables are mentioned only when the movie has them.
    if (movie.m_jpegTables) Add(out, ", JPEG tables %zu bytes", movie.m_jpegTables->m_data.size());
    out += "\n";
    const auto characters = CharactersById(movie);
    out += characters.empty() ? "characters: none\n" : "characters:\n";
    for (const Character& c : characters) CharacterText(c, "    ", out);
    // The frame heading is written even when no frames follow, as "frames: none".
    out += movie.m_frames.empty() ? "frames: none\n" : "frames:\n";
    FramesText(movie.m_frames, "    ", out);
    return out;
}

std::string DescribeReadMovie(const std::vector<uint8_t>& file) {
    const auto movie = ReadSwfMovie(file);
    // The refusal replaces the whole section with this single line.
    if (!movie) return "read for import: refused, the import would take nothing from this file\n";
    return ReadMovieText(*movie);
}

}  // namespace kino::cli
