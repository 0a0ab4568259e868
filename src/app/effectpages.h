#pragma once

#include "app/userprompts.h"
#include "app/viewrequests.h"

namespace kino::app {

class CPageContainer;

// Adds the effect pages every visual object has to an object container, in tab order:
// "Position", "Scale", "Rotation", "Color", "Links", "Special Effects".
void AddEffectPages(CPageContainer& container, IViewRequests& requests, IUserPrompts& prompts);

}  // namespace kino::app
