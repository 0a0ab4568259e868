#pragma once

#include <cstddef>
#include <string>

#include "cli/swfdump_reader.h"

// The contract between the tag loop of the SWF dump and the decoders of single tags.
namespace kino::cli::swfdump {

// What a decoder shows of one tag. A field or line composed after the body ran
// short or went invalid is dropped (its values would be the zeros of failed reads),
// unless it is a list that is worth showing up to the damage.
struct TagOut {
    TagOut(const Reader& r, int tagCode, int tagLevel) : body(r), code(tagCode), level(tagLevel) {}

    void Field(const std::string& f, bool evenIfDamaged = false) {
        if (!body.Ok() && !evenIfDamaged) return;
        if (!fields.empty()) fields += ", ";
        fields += f;
    }
    // A continuation line, indented below its tag.
    void Line(const std::string& text, bool evenIfDamaged = false) {
        if (!body.Ok() && !evenIfDamaged) return;
        after += std::string(static_cast<size_t>(level) * 4 + 4, ' ') + text + "\n";
    }

    const Reader& body;
    int code;
    int level;           // sprite nesting of the tag line
    std::string fields;  // the tag line after "len N: "
    std::string after;   // lines printed below the tag line
};

// Walks a list of tags; a decoder only needs it to open the tags of a sprite.
class Dumper;

// Decodes the body of one tag into its TagOut. The body reader holds exactly the
// tag's bytes; whatever the decoder leaves unread, or the damage it meets, is
// reported on the tag line by the loop.
using Decoder = void (*)(Dumper&, Reader&, TagOut&);

}  // namespace kino::cli::swfdump
