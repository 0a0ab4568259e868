/*
 * Decodes the control tags, each as a short run of fields read in the order the tag stores them.
 * PlaceObject2 reads each optional field only when its flag bit is set, so the checks must follow
 * the stored field order. Clip actions and passwords are not decoded: they are sized or noted, and
 * their bytes are skipped.
 */
#include "cli/swfdump_control.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cli/swfdump_actions.h"
#include "cli/swfdump_format.h"
#include "cli/swfdump_records.h"

namespace kino::cli::swfdump {

void DecodeId(Dumper&, Reader& r, TagOut& t) { t.Field(Fmt("character %u", r.U16())); }

void DecodePlaceObject(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("character %u", r.U16()));
    t.Field(Fmt("depth %u", r.U16()));
    t.Field(ReadMatrix(r));
    // The colour transform is optional and is read only when bytes remain after the matrix.
    if (r.Ok() && r.Remaining() > 0) t.Field(ReadCxform(r, false));
}

void DecodePlaceObject2(Dumper&, Reader& r, TagOut& t) {
    // Every later read depends on these bits, and they are tested from the lowest bit up because
    // that is the order the fields are stored in.
    const uint8_t flags = r.U8();
    t.Field(Fmt("flags 0x%02X (", flags) +
            FlagNames(flags, {{0x01, "move"}, {0x02, "character"}, {0x04, "matrix"},
                              {0x08, "cxform"}, {0x10, "ratio"}, {0x20, "name"},
                              {0x40, "clipDepth"}, {0x80, "clipActions"}}) +
            ")");
    t.Field(Fmt("depth %u", r.U16()));
    if (flags & 0x02) t.Field(Fmt("character %u", r.U16()));
    if (flags & 0x04) t.Field(ReadMatrix(r));
    if (flags & 0x08) t.Field(ReadCxform(r, true));
    if (flags & 0x10) t.Field(Fmt("ratio %u", r.U16()));
    if (flags & 0x20) t.Field("name " + Quote(r.Str()));
    if (flags & 0x40) t.Field(Fmt("clip depth %u", r.U16()));
    // Clip actions are the last field, so they are shown by size and the rest of the body is
    // skipped.
    if ((flags & 0x80) && r.Ok()) {
        t.Field(Fmt("clip actions %zu bytes", r.Remaining()));
        r.SkipRest();
    }
}

void DecodeRemoveObject(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("character %u", r.U16()));
    t.Field(Fmt("depth %u", r.U16()));
}

void DecodeRemoveObject2(Dumper&, Reader& r, TagOut& t) { t.Field(Fmt("depth %u", r.U16())); }

void DecodeBackground(Dumper&, Reader& r, TagOut& t) { t.Field(ReadColor(r, false)); }

void DecodeDoAction(Dumper&, Reader& r, TagOut& t) { t.Field(ReadActions(r), true); }

void DecodeLabel(Dumper&, Reader& r, TagOut& t) { t.Field(Quote(r.Str())); }

void DecodeNameCharacter(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    t.Field("name " + Quote(r.Str()));
}

void DecodeExport(Dumper&, Reader& r, TagOut& t) {
    // Code 57 starts with the URL the assets come from.
    if (t.code == 57) t.Field("from " + Quote(r.Str()));
    const uint16_t count = r.U16();
    std::vector<std::string> items;
    // A failed read stops the loop, so fewer items than count may be listed, while ListText still
    // shows the stored count.
    for (uint32_t i = 0; i < count && r.Ok(); ++i) {
        const uint16_t id = r.U16();
        items.push_back(Fmt("%u ", id) + Quote(r.Str()));
    }
    t.Field(ListText("assets", items, count));
}

void DecodeProtect(Dumper&, Reader& r, TagOut& t) {
    // Any body bytes count as a password, and their content is not shown.
    if (r.Remaining() > 0) t.Field("password");
    r.SkipRest();
}

}  // namespace kino::cli::swfdump
