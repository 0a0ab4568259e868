#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "swf/action.h"

namespace kino::swf {

// ConstantPool (0x88): the strings that the Push values of the constant types name by
// index, until the next pool of the same block or of a function called later.
class CActionConstantPool final : public CAction {
public:
    CActionConstantPool() : CAction(kActionConstantPool) {}
    explicit CActionConstantPool(std::vector<std::string> constants)
        : CAction(kActionConstantPool), m_constants(std::move(constants)) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    std::vector<std::string> m_constants;  // Windows-1252 bytes
};

}  // namespace kino::swf
