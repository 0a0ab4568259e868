#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/action.h"

namespace kino::swf {

// DefineFunction (0x9B): a function of named parameters. Its body is not part of the
// record: it is the m_codeSize bytes of records that follow this one in the same block,
// which the function's caller runs and the block itself jumps over. An empty name
// leaves the function on the stack instead of defining a variable.
class CActionDefineFunction final : public CAction {
public:
    CActionDefineFunction() : CAction(kActionDefineFunction) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    std::string m_name;
    std::vector<std::string> m_params;
    uint16_t m_codeSize = 0;  // bytes
};

// A parameter of DefineFunction2: the register it arrives in (0: none, a local variable
// of that name instead) and its name.
struct SwfRegisterParam {
    uint8_t reg = 0;
    std::string name;

    friend bool operator==(const SwfRegisterParam&, const SwfRegisterParam&) = default;
};

// DefineFunction2 (0x8E): as DefineFunction, with registers of its own. m_flags is the
// flag word as stored, little-endian: which of this, arguments, super, _root, _parent
// and _global are preloaded into registers (from register 1 on, in that order) or left
// out.
class CActionDefineFunction2 final : public CAction {
public:
    static constexpr uint16_t kPreloadThis = 0x0001;
    static constexpr uint16_t kSuppressThis = 0x0002;
    static constexpr uint16_t kPreloadArguments = 0x0004;
    static constexpr uint16_t kSuppressArguments = 0x0008;
    static constexpr uint16_t kPreloadSuper = 0x0010;
    static constexpr uint16_t kSuppressSuper = 0x0020;
    static constexpr uint16_t kPreloadRoot = 0x0040;
    static constexpr uint16_t kPreloadParent = 0x0080;
    static constexpr uint16_t kPreloadGlobal = 0x0100;

    CActionDefineFunction2() : CAction(kActionDefineFunction2) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    std::string m_name;
    uint8_t m_registerCount = 0;
    uint16_t m_flags = 0;
    std::vector<SwfRegisterParam> m_params;
    uint16_t m_codeSize = 0;  // bytes
};

}  // namespace kino::swf
