#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "player/pcmsound.h"

namespace kino::swf {
class CControlTag;
class CDefineButton;
class CSoundInfo;
}  // namespace kino::swf

namespace kino::player {

class CCharacterTable;
class CSoundMixer;

// The sounds of a loaded movie as its frames and buttons ask for them: event sounds
// decoded once each and started with their sound info, and the stream sound of each
// timeline fed block by block to the mixer.
class CMovieSound {
public:
    CMovieSound(CCharacterTable& characters, CSoundMixer& mixer)
        : characters_(characters), mixer_(mixer) {}

    // A sound control tag of a frame that timeline (the player's key for it) enters:
    // StartSound, SoundStreamHead(2), SoundStreamBlock. Blocks and event sounds only when
    // the frame runs (not when a jump passes over it). Other tags are left alone.
    void ControlTag(int timeline, const swf::CControlTag& tag, bool run);
    // The sound a button plays for a change of state: 0 over to up, 1 up to over, 2 over
    // to down, 3 down to over.
    void ButtonSound(const swf::CDefineButton& button, int transition);
    // The timeline jumped or stopped: its stream sound ends.
    void StopTimeline(int timeline);

private:
    void StartEvent(int soundId, const swf::CSoundInfo& info);
    std::shared_ptr<const CPcmSound> Decoded(int soundId);

    CCharacterTable& characters_;
    CSoundMixer& mixer_;
    std::unordered_map<int, std::shared_ptr<const CPcmSound>> decoded_;
};

}  // namespace kino::player
