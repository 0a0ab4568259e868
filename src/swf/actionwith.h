#pragma once

#include <cstdint>
#include <memory>

#include "swf/action.h"

namespace kino::swf {

// With (0x94): runs the m_size bytes of records after this one with the object taken
// from the stack first in the scope chain.
class CActionWith final : public CAction {
public:
    explicit CActionWith(uint16_t size = 0) : CAction(kActionWith), m_size(size) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    uint16_t m_size;  // bytes
};

}  // namespace kino::swf
