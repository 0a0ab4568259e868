/*
 * Holds a stage colour as three bytes under the SetBackgroundColor tag code, for writing and
 * cloning through the CControlTag interface.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "swf/controltag.h"
#include "swf/swfcodes.h"

namespace kino::swf {

// SetBackgroundColor control tag: the stage colour, from this frame on.
class CCTSetBgColor : public CControlTag {
public:
    // Defaults to black, with all components 0.
    CCTSetBgColor() : CControlTag(kTagSetBackgroundColor) {}
    CCTSetBgColor(uint8_t red, uint8_t green, uint8_t blue)
        : CControlTag(kTagSetBackgroundColor), m_red(red), m_green(green), m_blue(blue) {}
    // These copies are public, unlike the base's protected ones, so that Clone can make_unique
    // from *this.
    CCTSetBgColor(const CCTSetBgColor&) = default;
    CCTSetBgColor& operator=(const CCTSetBgColor&) = default;

    std::unique_ptr<CSwfTag> CreateWriter() const override;
    std::unique_ptr<CControlTag> Clone() const override;

    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
};

}  // namespace kino::swf
