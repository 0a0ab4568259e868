/*
 * Copies a sprite, lists the characters and sounds it depends on, and builds its DefineSprite tag
 * writer. The writer is built by expanding each frame through ExpandFrame into that writer's tag
 * list, and AddToWriter passes the finished writer to the movie writer.
 */
#include "swf/sprite.h"

#include "swf/ctstartsound.h"
#include "swf/swfmoviewriter.h"

namespace kino::swf {

CSprite::CSprite(const CSprite& other)
    : CDefineObject(other), m_frameCount(other.m_frameCount), m_bounds(other.m_bounds) {
    m_frames.reserve(other.m_frames.size());
    // Null frame slots are skipped, so the copy's m_frames can be shorter than the source's.
    for (const auto& frame : other.m_frames)
        if (frame) m_frames.push_back(std::make_unique<CFrame>(*frame));
}

CSprite& CSprite::operator=(const CSprite& other) {
    if (this != &other) *this = CSprite(other);
    return *this;
}

int CSprite::CollectDependencies(std::vector<uint16_t>& ids) const {
    const size_t before = ids.size();
    for (const auto& frame : m_frames) {
        if (!frame) continue;
        for (const auto& place : frame->m_places)
            if (place && place->m_hasCharacter)
                ids.push_back(static_cast<uint16_t>(place->m_characterId));
    }
    // A second pass keeps every placed character id ahead of every sound id.
    for (const auto& frame : m_frames) {
        if (!frame) continue;
        for (const auto& tag : frame->m_controlTags)
            if (const auto* start = dynamic_cast<const CCTStartSound*>(tag.get()))
                ids.push_back(static_cast<uint16_t>(start->m_soundId));
    }
    // Only the appended ids are counted: 3 ids before and 7 after returns 4.
    return static_cast<int>(ids.size() - before);
}

void CSprite::AddToWriter(CSwfMovieWriter& writer) { writer.Add(MakeWriter()); }

std::unique_ptr<CSwfDefineSprite> CSprite::MakeWriter() {
    auto tag = std::make_unique<CSwfDefineSprite>();
    tag->SetCharacterId(m_id);
    for (const auto& frame : m_frames) {
        if (!frame) continue;
        ExpandFrame(*frame, [&tag](std::unique_ptr<CSwfTag> t) { tag->Add(std::move(t)); });
    }
    m_written = 1;
    return tag;
}

}  // namespace kino::swf
