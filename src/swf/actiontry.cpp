#include "swf/actiontry.h"

#include "swf/swfactionwriters.h"
#include "swf/swfstream.h"

namespace kino::swf {

// Flags, the three block sizes, then the catch register or the catch variable's name.
std::unique_ptr<CSwfAction> CActionTry::CreateWriter() const {
    CSwfStream payload;
    payload.WriteByte(m_flags);
    payload.WriteWord(m_trySize);
    payload.WriteWord(m_catchSize);
    payload.WriteWord(m_finallySize);
    if ((m_flags & kCatchInRegister) != 0) {
        payload.WriteByte(m_catchRegister);
    } else {
        payload.WriteString(m_catchName, true);
    }
    return std::make_unique<CSwfActionBytes>(m_code, payload.ToBytes());
}

std::unique_ptr<CAction> CActionTry::Clone() const { return std::make_unique<CActionTry>(*this); }

}  // namespace kino::swf
