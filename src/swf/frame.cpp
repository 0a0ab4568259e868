/*
 * Copies frames for merging movies and expands a frame into tag writers in file order. The copy
 * constructor filters control tags through SurvivesMerge and copies places and removes through
 * their copy constructors. ExpandFrame passes each new writer to the caller's callback, which
 * takes ownership.
 */
#include "swf/frame.h"

#include "swf/swfcodes.h"
#include "swf/swfcontrolwriters.h"

namespace kino::swf {

namespace {

bool SurvivesMerge(int code) {
    return code == kTagSetBackgroundColor || code == kTagDoAction || code == kTagFrameLabel;
}

}  // namespace

CFrame::CFrame(const CFrame& other) {
    m_places.reserve(other.m_places.size());
    for (const auto& place : other.m_places)
        if (place) m_places.push_back(std::make_unique<CPlaceObject>(*place));
    m_removes.reserve(other.m_removes.size());
    for (const auto& remove : other.m_removes)
        if (remove) m_removes.push_back(std::make_unique<CRemoveObject>(*remove));
    for (const auto& tag : other.m_controlTags)
        if (tag && SurvivesMerge(tag->m_code)) m_controlTags.push_back(tag->Clone());
}

CFrame& CFrame::operator=(const CFrame& other) {
    // The filtered copy is built first and then moved in, so assignment also drops the control
    // tags that do not survive a merge, and *this is left unchanged if copying throws.
    if (this != &other) *this = CFrame(other);
    return *this;
}

void ExpandFrame(const CFrame& frame, const std::function<void(std::unique_ptr<CSwfTag>)>& add) {
    // Removes come before places, so a depth emptied in this frame is free again when a place in
    // the same frame uses it.
    for (const auto& remove : frame.m_removes)
        if (remove) add(remove->MakeWriter());
    for (const auto& tag : frame.m_controlTags)
        if (tag) add(tag->CreateWriter());
    for (const auto& place : frame.m_places)
        if (place) add(place->MakeWriter());
    // Every frame ends with exactly one ShowFrame, even a frame with no other entries.
    add(std::make_unique<CSwfShowFrame>());
}

}  // namespace kino::swf
