#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "swf/action.h"

namespace kino::swf {

// A record of a file read for playing that no class stands for (an action of a later
// set, a code no set has, a record whose fields do not make sense), kept so that the
// records around it keep their places and an interpreter can count it. Codes from 0x80
// on keep their payload; the others are the code byte alone.
class CActionUnknown final : public CAction {
public:
    CActionUnknown(uint8_t code, std::vector<uint8_t> payload)
        : CAction(code), m_payload(std::move(payload)) {}
    std::unique_ptr<CSwfAction> CreateWriter() const override;
    std::unique_ptr<CAction> Clone() const override;

    std::vector<uint8_t> m_payload;
};

}  // namespace kino::swf
