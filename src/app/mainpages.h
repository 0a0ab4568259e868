#pragma once

#include "app/userprompts.h"
#include "app/viewrequests.h"

namespace kino::app {

class CPageContainer;

// Puts the main page of an object container first: "Image" for pictures, "Text" for
// texts, "Graphic" for imported graphics. treeKind is the tree kind of the container's
// objects (editing::kTreeImage, kTreeText or kTreeGraphic); other kinds add nothing.
void AddMainPage(CPageContainer& container, int treeKind, IViewRequests& requests, IUserPrompts& prompts);

}  // namespace kino::app
