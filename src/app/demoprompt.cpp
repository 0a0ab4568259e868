/*
 * Reads the ShowDemo setting and runs the demonstration prompt modally unless that setting is 0.
 */
#include "app/demoprompt.h"

#include "app/demopromptdialog.h"
#include "platform/appsettings.h"

namespace kino::app {

bool ShouldOfferDemonstration() { return platform::CAppSettings().ReadNumber("ShowDemo") != 0; }

void OfferDemonstration(QWidget* parent) {
    if (!ShouldOfferDemonstration()) return;
    CDemoPromptDialog prompt(parent);
    prompt.exec();
}

}  // namespace kino::app
