/*
 * Declares the StartSound control tag, which names an event sound and how it plays, and can make
 * its writer and copy itself.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "swf/controltag.h"
#include "swf/definesound.h"
#include "swf/swfcodes.h"

namespace kino::swf {

// StartSound control tag: starts the event sound m_soundId in its frame.
class CCTStartSound : public CControlTag {
public:
    CCTStartSound() : CControlTag(kTagStartSound) {}
    explicit CCTStartSound(int16_t soundId) : CControlTag(kTagStartSound), m_soundId(soundId) {}
    CCTStartSound(const CCTStartSound&) = default;
    CCTStartSound& operator=(const CCTStartSound&) = default;

    std::unique_ptr<CSwfTag> CreateWriter() const override;
    std::unique_ptr<CControlTag> Clone() const override;

    // Signed here, but written as an unsigned 16-bit id, so a negative value wraps.
    int16_t m_soundId = 0;
    // Copied into the sound info writer when the tag is written.
    CSoundInfo m_soundInfo;
};

}  // namespace kino::swf
