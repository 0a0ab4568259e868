#pragma once

#include <optional>

#include "editing/usermessage.h"

namespace kino::editing {

// What an editing command did: whether the project changed (one undo step), and the
// message the user must see, if any. A refused command changes nothing unless its rule
// says otherwise (the scene page still applies the duration of a refused label).
struct CCommandResult {
    bool changed = false;
    std::optional<CUserMessage> message;
};

}  // namespace kino::editing
