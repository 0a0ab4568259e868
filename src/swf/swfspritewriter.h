#pragma once

#include <cstdint>
#include <memory>

#include "swf/swftag.h"

namespace kino::swf {

// DefineSprite (code 39): a character with its own timeline. Holds the inner tag
// writers in output order and counts its own ShowFrames, as the movie writer does;
// the inner tags are written whole into the sprite's body, chunks included.
class CSwfDefineSprite : public CSwfDefinitionTag {
public:
    // Takes ownership; null is ignored.
    void Add(std::unique_ptr<CSwfTag> tag);
    void Write(CSwfStream& out) override;

    int32_t FrameCount() const { return frameCount_; }
    const TagList& Tags() const { return tags_; }

private:
    int32_t frameCount_ = 0;
    TagList tags_;
};

}  // namespace kino::swf
