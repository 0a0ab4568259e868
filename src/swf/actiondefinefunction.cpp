/*
 * Writes the records of DefineFunction and DefineFunction2 as a header only: name, parameters and
 * the body's size in bytes. The body's records are separate entries that follow in the same list.
 */
#include "swf/actiondefinefunction.h"

#include "swf/swfactionwriters.h"
#include "swf/swfstream.h"

namespace kino::swf {

// Name, parameter count, the parameters, the body's size.
std::unique_ptr<CSwfAction> CActionDefineFunction::CreateWriter() const {
    CSwfStream payload;
    payload.WriteString(m_name, true);
    payload.WriteWord(static_cast<uint32_t>(m_params.size()));
    for (const std::string& param : m_params) payload.WriteString(param, true);
    // This must match the byte length of the records that follow, or the player takes too few or
    // too many of them as the body.
    payload.WriteWord(m_codeSize);
    return std::make_unique<CSwfActionBytes>(m_code, payload.ToBytes());
}

std::unique_ptr<CAction> CActionDefineFunction::Clone() const {
    return std::make_unique<CActionDefineFunction>(*this);
}

// Name, parameter count, register count, flags, the parameters with their registers,
// the body's size.
std::unique_ptr<CSwfAction> CActionDefineFunction2::CreateWriter() const {
    CSwfStream payload;
    payload.WriteString(m_name, true);
    payload.WriteWord(static_cast<uint32_t>(m_params.size()));
    payload.WriteByte(m_registerCount);
    payload.WriteWord(m_flags);
    // Each parameter is written register byte first, then its name; register 0 means a local
    // variable of that name.
    for (const SwfRegisterParam& param : m_params) {
        payload.WriteByte(param.reg);
        payload.WriteString(param.name, true);
    }
    payload.WriteWord(m_codeSize);
    return std::make_unique<CSwfActionBytes>(m_code, payload.ToBytes());
}

std::unique_ptr<CAction> CActionDefineFunction2::Clone() const {
    return std::make_unique<CActionDefineFunction2>(*this);
}

}  // namespace kino::swf
