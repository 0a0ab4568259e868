/*
 * Implements the frame script tag. Copying clones every action, so each copy owns a separate list.
 * Writing turns each action into its record writer, and the DoAction writer frames that list with
 * a tag header.
 */
#include "swf/ctdoaction.h"

#include <utility>

#include "swf/swfactionwriters.h"
#include "swf/swfcodes.h"

namespace kino::swf {

CCTDoAction::CCTDoAction() : CControlTag(kTagDoAction) {}

CCTDoAction::CCTDoAction(ActionList actions)
    : CControlTag(kTagDoAction), m_actions(std::move(actions)) {}

CCTDoAction::CCTDoAction(const CCTDoAction& other)
    : CControlTag(other), m_actions(CloneActions(other.m_actions)), m_offsets(other.m_offsets) {}

CCTDoAction& CCTDoAction::operator=(const CCTDoAction& other) {
    if (this != &other) {
        // Clones first, so a throw during cloning leaves this object as it was.
        ActionList copy = CloneActions(other.m_actions);
        CControlTag::operator=(other);
        m_actions = std::move(copy);
        m_offsets = other.m_offsets;
    }
    return *this;
}

std::unique_ptr<CSwfTag> CCTDoAction::CreateWriter() const {
    return std::make_unique<CSwfDoAction>(CreateActionWriters(m_actions));
}

std::unique_ptr<CControlTag> CCTDoAction::Clone() const {
    return std::make_unique<CCTDoAction>(*this);
}

CSwfDoAction::CSwfDoAction(std::vector<std::unique_ptr<CSwfAction>> actions)
    : actions_(std::move(actions)) {}

void CSwfDoAction::Write(CSwfStream& out) {
    // The body is built first because the tag header needs its total size.
    CSwfStream body;
    WriteActionList(body, actions_);
    out.WriteTagHeader(kTagDoAction, body.TotalSize(), &body);
}

}  // namespace kino::swf
