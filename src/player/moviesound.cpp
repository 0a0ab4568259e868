/*
 * Turns the sound tags of frames and the sounds of button transitions into mixer calls. Stream
 * heads and blocks go to the mixer under the timeline key; event sounds are decoded on first use
 * and cached by id, so later starts of the same sound share one CPcmSound.
 */
#include "player/moviesound.h"

#include "player/charactertable.h"
#include "player/sounddecoder.h"
#include "player/soundmixer.h"
#include "swf/ctsoundstreamblock.h"
#include "swf/ctsoundstreamhead.h"
#include "swf/ctstartsound.h"
#include "swf/definebutton.h"
#include "swf/definesound.h"
#include "swf/swfcodes.h"

namespace kino::player {

void CMovieSound::ControlTag(int timeline, const swf::CControlTag& tag, bool run) {
    switch (tag.m_code) {
        case swf::kTagStartSound:
            if (run) {
                const auto& start = static_cast<const swf::CCTStartSound&>(tag);
                StartEvent(static_cast<uint16_t>(start.m_soundId), start.m_soundInfo);
            }
            break;
        case swf::kTagSoundStreamHead:
        // A head sets up the stream whatever run is, so a jump that passes over the frame still
        // leaves the stream's format in place for the blocks that follow.
        case swf::kTagSoundStreamHead2: {
            const auto& head = static_cast<const swf::CCTSoundStreamHead&>(tag);
            SoundFormat format;
            format.format = head.m_format;
            format.rate = head.m_rate;
            format.is16Bit = head.m_is16Bit != 0;
            format.stereo = head.m_stereo != 0;
            mixer_.StartStream(timeline, format);
            break;
        }
        case swf::kTagSoundStreamBlock:
            if (run) mixer_.QueueStreamBlock(timeline, static_cast<const swf::CCTSoundStreamBlock&>(tag).m_data);
            break;
        default:
            break;
    }
}

void CMovieSound::ButtonSound(const swf::CDefineButton& button, int transition) {
    // No sound list, or a transition outside it, plays nothing; an id of 0 in the chosen entry
    // means that transition has no sound.
    if (!button.m_sounds || transition < 0 || transition >= static_cast<int>(button.m_sounds->size())) return;
    const swf::CButtonSound& sound = (*button.m_sounds)[static_cast<size_t>(transition)];
    if (sound.m_soundId != 0) StartEvent(static_cast<uint16_t>(sound.m_soundId), sound.m_soundInfo);
}

void CMovieSound::StopTimeline(int timeline) { mixer_.StopStream(timeline); }

void CMovieSound::StartEvent(int soundId, const swf::CSoundInfo& info) {
    // A stop needs no sound data: it ends what plays of that sound.
    if ((info.m_syncFlags & swf::kSyncStop) != 0) {
        mixer_.StopEvent(soundId);
        return;
    }
    auto sound = Decoded(soundId);
    if (sound) mixer_.StartEvent(soundId, std::move(sound), info);
}

std::shared_ptr<const CPcmSound> CMovieSound::Decoded(int soundId) {
    const auto found = decoded_.find(soundId);
    if (found != decoded_.end()) return found->second;
    // pcm stays null when the id names no sound character; that null is cached as well, so the
    // table is not searched again for it, and StartEvent skips a null sound.
    std::shared_ptr<const CPcmSound> pcm;
    if (const auto* sound = characters_.As<swf::CDefineSound>(soundId, CharacterKind::Sound)) {
        SoundFormat format;
        format.format = sound->m_format;
        format.rate = sound->m_rate;
        format.is16Bit = sound->m_is16Bit != 0;
        format.stereo = sound->m_stereo != 0;
        format.sampleCount = sound->m_sampleCount;
        format.seekSamples = sound->m_seekSamples;
        pcm = DecodeSound(format, sound->m_data);
    }
    return decoded_.emplace(soundId, std::move(pcm)).first->second;
}

}  // namespace kino::player
