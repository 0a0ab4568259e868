/*
 * Creates the six effect pages, each given the same requests and prompts objects, and adds them to
 * the container under their tab titles. The order of the calls is the order of the tabs.
 */
#include "app/effectpages.h"

#include "app/pagecontainer.h"
#include "app/propertiescolorpage.h"
#include "app/propertieseffectspage.h"
#include "app/propertieslinkpage.h"
#include "app/propertiespositionpage.h"
#include "app/propertiesrotationpage.h"
#include "app/propertiesscalepage.h"

namespace kino::app {

void AddEffectPages(CPageContainer& container, IViewRequests& requests, IUserPrompts& prompts) {
    container.AddPage(new CPropertiesPositionPage(requests, prompts), QStringLiteral("Position"));
    container.AddPage(new CPropertiesScalePage(requests, prompts), QStringLiteral("Scale"));
    container.AddPage(new CPropertiesRotationPage(requests, prompts), QStringLiteral("Rotation"));
    container.AddPage(new CPropertiesColorPage(requests, prompts), QStringLiteral("Color"));
    container.AddPage(new CPropertiesLinkPage(requests, prompts), QStringLiteral("Links"));
    container.AddPage(new CPropertiesEffectsPage(requests, prompts), QStringLiteral("Special Effects"));
}

}  // namespace kino::app
