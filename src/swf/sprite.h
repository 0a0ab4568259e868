#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/defineobject.h"
#include "swf/frame.h"
#include "swf/swfrect.h"
#include "swf/swfspritewriter.h"

namespace kino::swf {

// A character with its own timeline (DefineSprite).
class CSprite : public CDefineObject {
public:
    CSprite() = default;
    // Deep copy: every frame is copied as CFrame's copy does (control tags by code).
    CSprite(const CSprite& other);
    CSprite& operator=(const CSprite& other);
    CSprite(CSprite&&) noexcept = default;
    CSprite& operator=(CSprite&&) noexcept = default;
    ~CSprite() override = default;

    // The character ids placed with m_hasCharacter set, frame by frame, then the sounds
    // its StartSound tags start, duplicates included; returns how many were appended.
    int CollectDependencies(std::vector<uint16_t>& ids) const override;
    void AddToWriter(CSwfMovieWriter& writer) override;

    // The DefineSprite writer with this sprite's id and its frames expanded; its frame
    // count is the number of ShowFrames, not m_frameCount. Marks the sprite written.
    std::unique_ptr<CSwfDefineSprite> MakeWriter();

    int16_t m_frameCount = -1;  // as read from an imported file; carried, never written
    std::vector<std::unique_ptr<CFrame>> m_frames;
    SwfRect m_bounds;  // extent in twips, set by the creator; not written to the file
};

}  // namespace kino::swf
