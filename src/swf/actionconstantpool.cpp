/*
 * Turns a ConstantPool action into its record (a count word, then each constant as a terminated
 * string) and clones the pool.
 */
#include "swf/actionconstantpool.h"

#include "swf/swfactionwriters.h"
#include "swf/swfstream.h"

namespace kino::swf {

// A count word, then every string with its terminator.
std::unique_ptr<CSwfAction> CActionConstantPool::CreateWriter() const {
    CSwfStream payload;
    payload.WriteWord(static_cast<uint32_t>(m_constants.size()));
    for (const std::string& constant : m_constants) payload.WriteString(constant, true);
    return std::make_unique<CSwfActionBytes>(m_code, payload.ToBytes());
}

// Copies the pool's strings along with its code.
std::unique_ptr<CAction> CActionConstantPool::Clone() const {
    return std::make_unique<CActionConstantPool>(*this);
}

}  // namespace kino::swf
