#pragma once

namespace kino::app {

// Starts the tutorial: a second KRM3 (the one beside this program, else on PATH) opening
// <ProgramPath>/Demo/Tutorial.krm (one argument, blanks and all), not waited for. Nothing when "ProgramPath" is empty; a
// failed start is not reported.
void StartTutorial();

}  // namespace kino::app
