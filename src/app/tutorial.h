#pragma once

#include <string>

namespace kino::app {

// Starts the tutorial: a second KRM3 (the one beside this program, else on PATH) opening
// <ProgramPath>/Demo/Tutorial.krm (one argument, blanks and all), not waited for. Nothing when "ProgramPath" is empty; a
// failed start is not reported.
void StartTutorial();

// The shipped tutorial project, <ProgramPath>/Demo/Tutorial.krm; "" when "ProgramPath" is empty.
std::string TutorialProjectPath();

// True when path names the shipped tutorial project (the same file, however it is spelt).
bool IsTutorialProject(const std::string& path);

}  // namespace kino::app
