#pragma once

#include <cstdint>
#include <memory>

#include "swf/action.h"

namespace kino::swf {

// StoreRegister (0x87): copies the top of the stack into a register, leaving it there.
class CActionStoreRegister final : public CAction {
public:
    explicit CActionStoreRegister(uint8_t reg = 0)
        : CAction(kActionStoreRegister), m_register(reg) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    uint8_t m_register;
};

}  // namespace kino::swf
