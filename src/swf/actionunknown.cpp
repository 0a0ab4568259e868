/*
 * Writes a kept record back as it was read, and clones it together with its payload.
 */
#include "swf/actionunknown.h"

#include "swf/swfactionwriters.h"

namespace kino::swf {

namespace {

constexpr uint8_t kFirstLongAction = 0x80;

}  // namespace

std::unique_ptr<CSwfAction> CActionUnknown::CreateWriter() const {
    // Codes below 0x80 have no length or payload in the format, so any stored payload is dropped.
    if (m_code < kFirstLongAction) return std::make_unique<CSwfActionCode>(m_code);
    return std::make_unique<CSwfActionBytes>(m_code, m_payload);
}

std::unique_ptr<CAction> CActionUnknown::Clone() const {
    return std::make_unique<CActionUnknown>(*this);
}

}  // namespace kino::swf
