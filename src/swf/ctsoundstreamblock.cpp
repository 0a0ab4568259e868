/*
 * Turns a stored SoundStreamBlock into a tag writer that takes the block's bytes, and copies the
 * tag for Clone.
 */
#include "swf/ctsoundstreamblock.h"

#include "swf/swfsoundwriters.h"

namespace kino::swf {

std::unique_ptr<CSwfTag> CCTSoundStreamBlock::CreateWriter() const {
    return std::make_unique<CSwfSoundStreamBlock>(m_data);
}

std::unique_ptr<CControlTag> CCTSoundStreamBlock::Clone() const {
    return std::make_unique<CCTSoundStreamBlock>(*this);
}

}  // namespace kino::swf
