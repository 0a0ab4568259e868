/*
 * Writes the character id, copies the prepared field bytes unchanged, then sends the tag with
 * their total size.
 */
#include "swf/swfedittextwriter.h"

#include "swf/swfcodes.h"

namespace kino::swf {

void CSwfDefineEditText::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    for (const uint8_t b : fields_) body.WriteByte(b);
    out.WriteTagHeader(kTagDefineEditText, body.TotalSize(), &body);
}

}  // namespace kino::swf
