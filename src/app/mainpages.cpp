/*
 * Chooses the main page of an object container from the tree kind and adds it under its tab text.
 * The main view calls this before the effect pages are added, which puts the main page first.
 */
#include "app/mainpages.h"

#include "app/pagecontainer.h"
#include "app/propertiesgraphicpage.h"
#include "app/propertiesimagepage.h"
#include "app/propertiestextpage.h"
#include "editing/treekind.h"

namespace kino::app {

void AddMainPage(CPageContainer& container, int treeKind, IViewRequests& requests, IUserPrompts& prompts) {
    switch (treeKind) {
        case editing::kTreeImage:
            container.AddPage(new CPropertiesImagePage(requests, prompts), QStringLiteral("Image"));
            break;
        case editing::kTreeText:
            container.AddPage(new CPropertiesTextPage(requests, prompts), QStringLiteral("Text"));
            break;
        case editing::kTreeGraphic:
            container.AddPage(new CPropertiesGraphicPage(requests, prompts), QStringLiteral("Graphic"));
            break;
        // Audio and any other kind get no main page here.
        default: break;
    }
}

}  // namespace kino::app
