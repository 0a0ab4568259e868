#pragma once

#include <cstdint>
#include <memory>

#include "swf/buttonsound.h"
#include "swf/ctsoundstreamblock.h"
#include "swf/ctsoundstreamhead.h"
#include "swf/ctstartsound.h"
#include "swf/definesound.h"
#include "swfimport/idmap.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// The sound tags, which only a file read for playing keeps. Each reads the whole tag
// before it takes an id, so that one that cannot be read leaves nothing behind.

// DefineSound of any format: the header's fields and the data, for MP3 the seek samples
// apart from the frames. nullptr when no id is left for it.
std::unique_ptr<swf::CDefineSound> ReadDefineSound(CSwfInput& in, CIdMap& ids);
// SOUNDINFO: sync flags, then in point, out point, loop count and envelope where their
// flags say.
swf::CSoundInfo ReadSoundInfo(CSwfInput& in);
// StartSound: the sound (mapped) and its SOUNDINFO.
std::unique_ptr<swf::CCTStartSound> ReadStartSound(CSwfInput& in, const CIdMap& ids);
// SoundStreamHead or SoundStreamHead2 (code).
std::unique_ptr<swf::CCTSoundStreamHead> ReadSoundStreamHead(CSwfInput& in, int code);
// SoundStreamBlock: the tag's bytes.
std::unique_ptr<swf::CCTSoundStreamBlock> ReadSoundStreamBlock(CSwfInput& in);

// DefineButtonSound: the button (mapped) and its four sounds (mapped).
struct ButtonSoundTag {
    uint16_t buttonId = 0;
    swf::ButtonSounds sounds;
};
ButtonSoundTag ReadDefineButtonSound(CSwfInput& in, const CIdMap& ids);

}  // namespace kino::swfimport
