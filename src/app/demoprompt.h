#pragma once

class QWidget;

namespace kino::app {

// At start: unless "ShowDemo" is 0 (a missing value counts as not 0), asks whether to
// view the demonstration; "Yes" starts the tutorial. Either answer writes "ShowDemo": 0
// when "Don't ask me agian." is ticked, else 1.
void OfferDemonstration(QWidget* parent);

// Whether the settings ask for the prompt.
bool ShouldOfferDemonstration();

}  // namespace kino::app
