/*
 * Decodes the button tags. Both kinds read button records up to a zero flags byte, printing one
 * continuation line per record and counting them. The simple form then has a single action list.
 * The second form uses an action offset and a chain of condition records, each with its own
 * actions. Size and offset fields are checked against the bytes actually read, and a difference is
 * shown as a mismatch while decoding goes on from where reading ended.
 */
#include "cli/swfdump_buttons.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/swfdump_actions.h"
#include "cli/swfdump_format.h"
#include "cli/swfdump_records.h"

namespace kino::cli::swfdump {

namespace {

std::string ButtonStates(uint8_t flags) {
    return "states [" +
           FlagNames(flags, {{0x01, "up"}, {0x02, "over"}, {0x04, "down"}, {0x08, "hit"}}) + "]";
}

// BUTTONRECORDs up to the CharacterEndFlag, one continuation line each.
uint32_t ReadButtonRecords(Reader& r, bool withCxform, TagOut& t) {
    uint32_t count = 0;
    while (r.Ok()) {
        const uint8_t flags = r.U8();
        // A zero flags byte ends the list, and so does a failed read.
        if (!r.Ok() || flags == 0) break;
        const uint16_t character = r.U16();
        const uint16_t layer = r.U16();
        std::string line = "record: " + ButtonStates(flags) +
                           Fmt(", character %u, layer %u, ", character, layer) + ReadMatrix(r);
        // Only DefineButton2 records carry a colour transform, and it has alpha terms.
        if (withCxform) line += ", " + ReadCxform(r, true);
        t.Line(line);
        ++count;
    }
    return count;
}

std::string ConditionText(uint16_t cond) {
    std::string s = Fmt("condition 0x%04X (", cond) +
                    FlagNames(cond, {{0x0001, "IdleToOverUp"},
                                     {0x0002, "OverUpToIdle"},
                                     {0x0004, "OverUpToOverDown"},
                                     {0x0008, "OverDownToOverUp"},
                                     {0x0010, "OverDownToOutDown"},
                                     {0x0020, "OutDownToOverDown"},
                                     {0x0040, "OutDownToIdle"},
                                     {0x0080, "IdleToOverDown"},
                                     {0x0100, "OverDownToIdle"}});
    // Bits above the nine transition flags hold a key code, so 0x0E01 gives "IdleToOverUp key 7".
    // When no flag is set, the key is written without a leading space.
    if (cond >> 9) Add(s, "%skey %u", (cond & 0x1FF) ? " " : "", cond >> 9);
    return s + ")";
}

}  // namespace

void DecodeButton(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    t.Field(Fmt("%u records", ReadButtonRecords(r, false, t)));
    if (r.Ok()) t.Line("actions: " + ReadActions(r), true);
}

void DecodeButton2(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    // Only bit 0 of the flags byte is shown.
    if (r.U8() & 1) t.Field("track as menu");
    // The action offset counts from the start of its own field, so that position is taken before
    // the field is read. A field at 100 with records ending at 130 must hold 30.
    const size_t offsetField = r.Offset();
    const uint16_t actionOffset = r.U16();
    t.Field(Fmt("%u records", ReadButtonRecords(r, true, t)));
    if (!r.Ok()) return;
    // An offset of zero means the button has no condition records.
    if (actionOffset == 0) {
        t.Field("no conditions");
        return;
    }
    if (r.Offset() - offsetField != actionOffset)
        t.Field(Fmt("action offset %u mismatch: records end at %zu", actionOffset,
                    r.Offset() - offsetField));
    uint32_t conditions = 0;
    while (r.Ok()) {
        const size_t start = r.Offset();
        // Each condition record starts with its own size, and a size of zero marks the last
        // record.
        const uint16_t size = r.U16();
        const uint16_t cond = r.U16();
        if (!r.Ok()) break;
        std::string line = ConditionText(cond) + ": " + ReadActions(r);
        // The size covers the whole record from its size field. A zero size is the end marker, so
        // it is not checked.
        if (size != 0 && r.Ok() && r.Offset() - start != size)
            Add(line, " -- size %u mismatch: record has %zu bytes", size, r.Offset() - start);
        t.Line(line, true);
        ++conditions;
        if (size == 0) break;
    }
    t.Field(Fmt("%u conditions", conditions));
}

void DecodeButtonCxform(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("button %u", r.U16()));
    t.Field(ReadCxform(r, false));
}

}  // namespace kino::cli::swfdump
