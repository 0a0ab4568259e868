/*
 * Makes the StartSound writer from the sound id, cast to 16 unsigned bits, and a sound info writer
 * built from m_soundInfo.
 */
#include "swf/ctstartsound.h"

#include "swf/swfsoundwriters.h"

namespace kino::swf {

std::unique_ptr<CSwfTag> CCTStartSound::CreateWriter() const {
    return std::make_unique<CSwfStartSound>(static_cast<uint16_t>(m_soundId),
                                            std::make_unique<CSwfSoundInfo>(m_soundInfo));
}

std::unique_ptr<CControlTag> CCTStartSound::Clone() const {
    return std::make_unique<CCTStartSound>(*this);
}

}  // namespace kino::swf
