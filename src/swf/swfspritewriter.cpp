/*
 * Writes a sprite: Add gathers inner tag writers and counts ShowFrames, and Write wraps them in
 * one tag.
 */
#include "swf/swfspritewriter.h"

#include "swf/swfcodes.h"

namespace kino::swf {

void CSwfDefineSprite::Add(std::unique_ptr<CSwfTag> tag) {
    if (!tag) return;
    if (tag->IsShowFrame()) ++frameCount_;
    tags_.push_back(std::move(tag));
}

void CSwfDefineSprite::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    body.WriteWord(static_cast<uint32_t>(frameCount_));
    for (auto& tag : tags_) tag->Write(body);
    body.WriteTagHeader(kTagEnd, 0, nullptr);
    // The length includes chunk bytes, which Append carries into out along with the body.
    out.WriteTagHeader(kTagDefineSprite, body.TotalSize(), &body);
}

}  // namespace kino::swf
