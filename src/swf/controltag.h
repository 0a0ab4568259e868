#pragma once

#include <cstdint>
#include <memory>

#include "swf/swftag.h"

namespace kino::swf {

// A frame's control tag (background colour, label, actions, start sound). The base
// carries only its SWF tag code and writes nothing at all, not even a header.
class CControlTag {
public:
    CControlTag() = default;
    explicit CControlTag(int16_t code) : m_code(code) {}
    virtual ~CControlTag() = default;

    virtual std::unique_ptr<CSwfTag> CreateWriter() const;
    // Deep copy of the same class.
    virtual std::unique_ptr<CControlTag> Clone() const;

    int16_t m_code = 0;

protected:
    CControlTag(const CControlTag&) = default;
    CControlTag& operator=(const CControlTag&) = default;
};

}  // namespace kino::swf
