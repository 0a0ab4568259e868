#pragma once

#include <memory>
#include <string>

#include "swf/controltag.h"
#include "swf/swfcodes.h"

namespace kino::swf {

// FrameLabel control tag: names its frame, the target of go-to-label actions.
class CCTFrameLabel : public CControlTag {
public:
    CCTFrameLabel() : CControlTag(kTagFrameLabel) {}
    explicit CCTFrameLabel(std::string label)
        : CControlTag(kTagFrameLabel), m_label(std::move(label)) {}
    CCTFrameLabel(const CCTFrameLabel&) = default;
    CCTFrameLabel& operator=(const CCTFrameLabel&) = default;

    std::unique_ptr<CSwfTag> CreateWriter() const override;
    std::unique_ptr<CControlTag> Clone() const override;

    std::string m_label;  // Windows-1252 bytes
};

}  // namespace kino::swf
