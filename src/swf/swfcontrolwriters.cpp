/*
 * Each tag builds its body in a scratch stream, then passes the body and its size to
 * WriteTagHeader.
 */
#include "swf/swfcontrolwriters.h"

#include "swf/swfcodes.h"

namespace kino::swf {

void CSwfSetBackgroundColor::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteByte(red_);
    body.WriteByte(green_);
    body.WriteByte(blue_);
    out.WriteTagHeader(kTagSetBackgroundColor, body.TotalSize(), &body);
}

void CSwfFrameLabel::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteString(label_, true);
    out.WriteTagHeader(kTagFrameLabel, body.TotalSize(), &body);
}

// ShowFrame has no body, so it passes size 0 and no body stream.
void CSwfShowFrame::Write(CSwfStream& out) { out.WriteTagHeader(kTagShowFrame, 0, nullptr); }

}  // namespace kino::swf
