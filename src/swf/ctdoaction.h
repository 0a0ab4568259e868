#pragma once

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
