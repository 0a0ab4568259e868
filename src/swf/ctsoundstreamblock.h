#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "swf/controltag.h"
#include "swf/swfcodes.h"

namespace kino::swf {

// SoundStreamBlock (19): the piece of its timeline's sound stream that plays with its
// frame, in the format of the timeline's CCTSoundStreamHead (for MP3: a sample count
// and a seek word, then MP3 frames). Only a file read for playing has it.
class CCTSoundStreamBlock : public CControlTag {
public:
    CCTSoundStreamBlock() : CControlTag(kTagSoundStreamBlock) {}
    explicit CCTSoundStreamBlock(std::vector<uint8_t> data)
        : CControlTag(kTagSoundStreamBlock), m_data(std::move(data)) {}
    CCTSoundStreamBlock(const CCTSoundStreamBlock&) = default;
    CCTSoundStreamBlock& operator=(const CCTSoundStreamBlock&) = default;

    // The writer streams m_data, so this tag must outlive the writing of the file.
    std::unique_ptr<CSwfTag> CreateWriter() const override;
    std::unique_ptr<CControlTag> Clone() const override;

    std::vector<uint8_t> m_data;  // the tag's bytes
};

}  // namespace kino::swf
