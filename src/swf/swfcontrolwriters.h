#pragma once

#include <cstdint>
#include <string>

#include "swf/swftag.h"

namespace kino::swf {

// SetBackgroundColor (code 9): the stage colour as RGB, no alpha.
class CSwfSetBackgroundColor : public CSwfTag {
public:
    CSwfSetBackgroundColor(uint8_t red, uint8_t green, uint8_t blue)
        : red_(red), green_(green), blue_(blue) {}
    void Write(CSwfStream& out) override;

private:
    uint8_t red_, green_, blue_;
};

// FrameLabel (code 43): the label's bytes, zero-terminated.
class CSwfFrameLabel : public CSwfTag {
public:
    explicit CSwfFrameLabel(std::string label) : label_(std::move(label)) {}
    void Write(CSwfStream& out) override;

private:
    std::string label_;
};

// ShowFrame (code 1): empty body; the one tag that ends a frame and is counted.
class CSwfShowFrame : public CSwfTag {
public:
    void Write(CSwfStream& out) override;
    bool IsShowFrame() const override { return true; }
};

}  // namespace kino::swf
