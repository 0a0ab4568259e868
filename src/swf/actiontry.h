#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "swf/action.h"

namespace kino::swf {

// Try (0x8F): the records after this one form a try block of m_trySize bytes, then a
// catch block of m_catchSize bytes and a finally block of m_finallySize bytes. The
// value caught goes to a register or to a variable, as m_flags says.
class CActionTry final : public CAction {
public:
    static constexpr uint8_t kHasCatch = 0x01;
    static constexpr uint8_t kHasFinally = 0x02;
    static constexpr uint8_t kCatchInRegister = 0x04;

    CActionTry() : CAction(kActionTry) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    uint8_t m_flags = 0;  // as stored
    uint16_t m_trySize = 0;
    uint16_t m_catchSize = 0;
    uint16_t m_finallySize = 0;
    std::string m_catchName;      // without kCatchInRegister
    uint8_t m_catchRegister = 0;  // with kCatchInRegister
};

}  // namespace kino::swf
