/*
 * Turns a SWF file into text, one line per tag. DumpSwf checks the signature and inflates a CWS
 * body in memory behind a copy of its 8-byte header. It then limits the data to the declared file
 * length, reads the stage rectangle, rate and frame count, and hands the rest to Dumper::DumpTags.
 * DumpTags gives each tag a bounded sub-reader and passes it to the decoder listed in kTags. The
 * DefineSprite decoder calls DumpTags again one level deeper, with the Dumper's nesting count
 * limiting the recursion and its tag count shared across all levels.
 */
#include "cli/swfdump.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "cli/swfdump_bitmaps.h"
#include "cli/swfdump_buttons.h"
#include "cli/swfdump_control.h"
#include "cli/swfdump_format.h"
#include "cli/swfdump_reader.h"
#include "cli/swfdump_records.h"
#include "cli/swfdump_shapes.h"
#include "cli/swfdump_sounds.h"
#include "cli/swfdump_tag.h"
#include "cli/swfdump_text.h"

namespace kino::cli::swfdump {

// The state shared by one dump across sprite levels; DumpSwf makes one per file.
class Dumper {
public:
    // Dumps tags until End or the end of r, one line each (sprites recurse through
    // their decoder). Returns the number of ShowFrame tags seen.
    int DumpTags(Reader& r, int level, std::string& out, bool& sawEnd);

    // Sprites currently open around the tags being dumped, compared with kMaxSpriteNesting.
    int nesting = 0;
    // Tag headers read at every level, sprite contents included, for the closing summary.
    size_t tags = 0;
};

namespace {

// Sprites do not nest in valid files; a hostile file could nest them deeply enough
// to exhaust the stack, so inner sprites beyond this level are not opened.
constexpr int kMaxSpriteNesting = 8;
// A CWS file is inflated in memory; its declared length is not trusted beyond this.
constexpr size_t kMaxInflated = size_t{256} << 20;

struct TagInfo {
    int code;
    const char* name;
    Decoder decode;  // nullptr: the body is not decoded
};

// DefineSprite: its tags are dumped below it, one level deeper.
void DecodeSprite(Dumper& d, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    const uint16_t frameCount = r.U16();
    t.Field(Fmt("frame count %u", frameCount));
    if (!r.Ok()) return;
    // At the limit the inner tags are skipped unread, but the sprite's own line is still printed
    // with this note.
    if (d.nesting >= kMaxSpriteNesting) {
        t.Field("nested too deep: tags not shown");
        r.SkipRest();
        return;
    }
    ++d.nesting;
    bool sawEnd = false;
    // Inner lines go into t.after, which DumpTags appends after the sprite's own line, so they
    // appear beneath it.
    const int frames = d.DumpTags(r, t.level + 1, t.after, sawEnd);
    --d.nesting;
    // A ShowFrame count that differs from the sprite's header is flagged on the sprite's line; a
    // missing End is reported inside by the inner DumpTags.
    if (frames != frameCount) t.Field(Fmt("mismatch: %d ShowFrame tags", frames));
}

// Known tag codes with their names and decoders; a code missing from the table prints as Unknown
// and its body is skipped. Several codes share one decoder.
constexpr TagInfo kTags[] = {
    {0, "End", nullptr},
    {1, "ShowFrame", nullptr},
    {2, "DefineShape", DecodeShape},
    {3, "FreeCharacter", DecodeId},
    {4, "PlaceObject", DecodePlaceObject},
    {5, "RemoveObject", DecodeRemoveObject},
    {6, "DefineBits", DecodeDefineBits},
    {7, "DefineButton", DecodeButton},
    {8, "JPEGTables", DecodeJpegTables},
    {9, "SetBackgroundColor", DecodeBackground},
    {10, "DefineFont", DecodeDefineFont},
    {11, "DefineText", DecodeText},
    {12, "DoAction", DecodeDoAction},
    {13, "DefineFontInfo", DecodeFontInfo},
    {14, "DefineSound", DecodeDefineSound},
    {15, "StartSound", DecodeStartSound},
    {17, "DefineButtonSound", DecodeButtonSound},
    {18, "SoundStreamHead", DecodeStreamHead},
    {19, "SoundStreamBlock", DecodeBlock},
    {20, "DefineBitsLossless", DecodeLossless},
    {21, "DefineBitsJPEG2", DecodeDefineBits},
    {22, "DefineShape2", DecodeShape},
    {23, "DefineButtonCxform", DecodeButtonCxform},
    {24, "Protect", DecodeProtect},
    {26, "PlaceObject2", DecodePlaceObject2},
    {28, "RemoveObject2", DecodeRemoveObject2},
    {32, "DefineShape3", DecodeShape},
    {33, "DefineText2", DecodeText},
    {34, "DefineButton2", DecodeButton2},
    {35, "DefineBitsJPEG3", DecodeDefineBits},
    {36, "DefineBitsLossless2", DecodeLossless},
    {37, "DefineEditText", DecodeEditText},
    {39, "DefineSprite", DecodeSprite},
    {40, "NameCharacter", DecodeNameCharacter},
    {43, "FrameLabel", DecodeLabel},
    {45, "SoundStreamHead2", DecodeStreamHead},
    {46, "DefineMorphShape", DecodeMorphShape},
    {48, "DefineFont2", DecodeDefineFont2},
    {56, "ExportAssets", DecodeExport},
    {57, "ImportAssets", DecodeExport},
    {58, "EnableDebugger", DecodeProtect},
};

// Linear search over kTags, returning nullptr for a code not listed.
const TagInfo* FindTag(int code) {
    const auto* it = std::find_if(std::begin(kTags), std::end(kTags),
                                  [code](const TagInfo& t) { return t.code == code; });
    return it != std::end(kTags) ? it : nullptr;
}

// The file of a CWS movie as it would be uncompressed: a copy of the 8-byte header
// followed by the inflated body, at most `declared` bytes. Returns an error text
// when the zlib stream is damaged or ends early.
std::string InflateCws(const std::vector<uint8_t>& file, size_t declared, std::vector<uint8_t>& out) {
    // Needs at least 8 bytes in file, which DumpSwf checks first. The header copy keeps offsets in
    // out equal to those of the uncompressed file.
    out.assign(file.begin(), file.begin() + 8);
    // The cap counts the header too: a declared length of 100 lets at most 92 inflated bytes
    // follow it. A declared length below 8 is raised to 8, and anything above 256 MiB is cut
    // there.
    const size_t cap = std::min(std::max<size_t>(declared, 8), kMaxInflated);
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return "zlib could not start";
    zs.next_in = const_cast<Bytef*>(file.data() + 8);
    // zlib counts input in uInt, so a file larger than UINT_MAX is fed only its first UINT_MAX
    // bytes.
    zs.avail_in = static_cast<uInt>(std::min<size_t>(file.size() - 8, UINT_MAX));
    std::string error;
    uint8_t buf[16384];
    while (out.size() < cap) {
        zs.next_out = buf;
        // Never asks for more output than the cap leaves, so out ends at exactly cap bytes when
        // the stream is longer.
        zs.avail_out = static_cast<uInt>(std::min(sizeof buf, cap - out.size()));
        const int ret = inflate(&zs, Z_NO_FLUSH);
        // Keeps whatever this call produced even when it then fails, so the caller can report how
        // far inflation got.
        out.insert(out.end(), buf, buf + (zs.next_out - buf));
        if (ret == Z_STREAM_END) break;
        if (ret != Z_OK) {
            // Z_BUF_ERROR means inflate could make no progress; with output room left, that means
            // the input ran out before the stream's end.
            error = ret == Z_BUF_ERROR ? "zlib stream ends early"
                                       : std::string("zlib error: ") + (zs.msg ? zs.msg : "?");
            break;
        }
    }
    inflateEnd(&zs);
    return error;
}

}  // namespace

// Reads tags until one of three things happens: an End tag, the end of r, or a tag cut short by
// the end of the data. A truncated header or a missing End gets a line of its own.
int Dumper::DumpTags(Reader& r, int level, std::string& out, bool& sawEnd) {
    sawEnd = false;
    int frames = 0;
    const std::string indent(static_cast<size_t>(level) * 4, ' ');
    while (true) {
        if (r.Remaining() == 0) {
            out += indent + Fmt("@%zu truncated: no End tag\n", r.Offset());
            return frames;
        }
        const size_t offset = r.Offset();
        const uint16_t head = r.U16();
        // The header's top ten bits are the code and its low six the length; a length of 0x3F
        // means a 32-bit length follows. Example: 0x0040 is code 1 with length 0, and 0x09C3 is
        // code 39 with length 3.
        const int code = head >> 6;
        uint32_t length = head & 0x3Fu;
        if (length == 0x3F) length = r.U32();
        if (!r.Ok()) {
            out += indent + Fmt("@%zu truncated tag header\n", offset);
            return frames;
        }
        // The body reader is bounded to the tag's length, so a decoder cannot read into the next
        // tag; cut records whether r could supply that whole length.
        Reader body = r.Sub(length);
        const bool cut = r.Truncated();
        const size_t present = body.Remaining();
        ++tags;

        const TagInfo* info = FindTag(code);
        TagOut tag(body, code, level);
        // ShowFrame has no body; counting it here lets the sprite and file frame totals be
        // checked.
        if (code == 1) {
            tag.Field(Fmt("end of frame %d", ++frames));
        } else if (info != nullptr && info->decode != nullptr) {
            info->decode(*this, body, tag);
        } else {
            body.SkipRest();
        }

        // The line is built after decoding because the decoders add its fields.
        std::string line = indent + Fmt("@%zu %s (%d) len %u", offset, info ? info->name : "Unknown",
                                        code, length);
        if (!tag.fields.empty()) line += ": " + tag.fields;
        // Only one problem is noted per line, in this order: cut short by the data, invalid
        // contents, a read past the body's end, then unread bytes.
        if (cut) {
            Add(line, " -- truncated: %zu of %u bytes present", present, length);
        } else if (!body.Invalid().empty()) {
            line += " -- invalid: " + body.Invalid();
        } else if (body.Truncated()) {
            line += " -- truncated";
        } else if (body.Remaining() > 0) {
            Add(line, " -- %zu bytes left over", body.Remaining());
        }
        out += line + "\n" + tag.after;
        // After a cut tag the next header's position is unknown, so this level stops with sawEnd
        // still false.
        if (cut) return frames;
        if (code == 0) {
            sawEnd = true;
            return frames;
        }
    }
}

}  // namespace kino::cli::swfdump

namespace kino::cli {

std::string DumpSwf(const std::vector<uint8_t>& file) {
    using namespace swfdump;
    std::string out;
    if (file.size() < 3) {
        Add(out, "truncated: %zu bytes, no SWF signature\n", file.size());
        return out;
    }
    const std::string signature(file.begin(), file.begin() + 3);
    // ZWS is recognised, but its LZMA body is not unpacked.
    if (signature == "ZWS") {
        out += "signature ZWS (LZMA-compressed): not decoded\n";
        return out;
    }
    if (signature != "FWS" && signature != "CWS") {
        Add(out, "invalid: not a SWF file (signature bytes 0x%02X 0x%02X 0x%02X)\n", file[0], file[1],
            file[2]);
        return out;
    }
    const bool compressed = signature == "CWS";
    if (file.size() < 8) {
        Add(out, "signature %s, truncated header (%zu bytes)\n", signature.c_str(), file.size());
        return out;
    }
    const unsigned version = file[3];
    // Bytes 4 to 7 hold the little-endian length of the whole uncompressed file, header included.
    const uint32_t declared = static_cast<uint32_t>(file[4] | file[5] << 8 | file[6] << 16) |
                              static_cast<uint32_t>(file[7]) << 24;

    std::vector<uint8_t> inflated;
    const std::vector<uint8_t>* data = &file;
    if (compressed) {
        Add(out, "signature CWS (zlib-compressed), version %u, file length %u uncompressed, %zu compressed\n",
            version, declared, file.size());
        const std::string error = InflateCws(file, declared, inflated);
        if (!error.empty()) Add(out, "invalid: %s after %zu bytes\n", error.c_str(), inflated.size());
        // declared can exceed what was inflated, because InflateCws stops at kMaxInflated.
        if (declared > kMaxInflated) Add(out, "only the first %zu bytes are decoded\n", kMaxInflated);
        data = &inflated;
    } else {
        Add(out, "signature FWS (uncompressed), version %u, file length %u\n", version, declared);
    }

    // The tags are read up to the declared length at most, or up to what is present when less is
    // there or the declared length is under 8. Example: a 1000-byte FWS file declaring 900 is read
    // to byte 900, and its last 100 bytes are reported as ignored.
    size_t limit = data->size();
    if (declared < 8) {
        Add(out, "invalid: file length %u is shorter than the header\n", declared);
    } else if (data->size() < declared) {
        Add(out, "truncated: %zu of %u bytes present\n", data->size(), declared);
    } else if (data->size() > declared) {
        Add(out, "%zu bytes beyond the declared file length are ignored\n", data->size() - declared);
        limit = declared;
    }

    // The tag stream begins after the 8-byte header, starting with the stage rectangle.
    Reader r(data->data() + 8, limit - 8, 8);
    const Rect frame = ReadRect(r);
    const uint16_t rate = r.U16();
    const uint16_t frameCount = r.U16();
    if (!r.Ok()) {
        out += "truncated header\n";
        return out;
    }
    // Computed in 64 bits so the difference of two extreme coordinates cannot wrap; twips are
    // twentieths of a pixel, so 11000 twips print as 550 px.
    const int64_t width = int64_t{frame.xMax} - frame.xMin;
    const int64_t height = int64_t{frame.yMax} - frame.yMin;
    out += "frame rect " + RectText(frame) + " twips (" + Decimal(static_cast<double>(width) / 20) +
           " x " + Decimal(static_cast<double>(height) / 20) + " px)\n";
    out += "frame rate " + Fixed8(rate) + Fmt(" fps, frame count %u\n", frameCount);

    Dumper dumper;
    bool sawEnd = false;
    const int frames = dumper.DumpTags(r, 0, out, sawEnd);
    if (sawEnd && r.Remaining() > 0) Add(out, "%zu bytes after the End tag\n", r.Remaining());
    Add(out, "%zu tags, %d frames shown", dumper.tags, frames);
    // Compares only the ShowFrame tags at the top level; sprite frames are checked on their own
    // lines.
    if (frames != frameCount) Add(out, " -- mismatch: header frame count %u", frameCount);
    out += "\n";
    return out;
}

}  // namespace kino::cli
