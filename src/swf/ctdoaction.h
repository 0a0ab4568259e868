#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/action.h"
#include "swf/controltag.h"

namespace kino::swf {

// A frame script: the DoAction control tag of a frame, owning its actions.
class CCTDoAction : public CControlTag {
public:
    CCTDoAction();
    explicit CCTDoAction(ActionList actions);
    // Deep copy: every action is cloned.
    CCTDoAction(const CCTDoAction& other);
    CCTDoAction& operator=(const CCTDoAction& other);
    CCTDoAction(CCTDoAction&&) = default;
    CCTDoAction& operator=(CCTDoAction&&) = default;

    std::unique_ptr<CSwfTag> CreateWriter() const override;
    std::unique_ptr<CControlTag> Clone() const override;

    ActionList m_actions;
    // Read for playing: where each action's record starts, in bytes from the start of
    // the block, then where the block ends (its End action, or the tag's end when it has
    // none), so that branches and function bodies, which count bytes, find their
    // records. Empty otherwise; never written, never stored in project files.
    std::vector<uint32_t> m_offsets;
};

// DoAction tag writer: the action records, then the ActionEndFlag.
class CSwfDoAction : public CSwfTag {
public:
    explicit CSwfDoAction(std::vector<std::unique_ptr<CSwfAction>> actions);
    void Write(CSwfStream& out) override;

private:
    std::vector<std::unique_ptr<CSwfAction>> actions_;
};

}  // namespace kino::swf
