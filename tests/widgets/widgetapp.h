#pragma once

namespace kino::widgets::test {

// The application the widget tests draw in (off screen). It is made before the first
// test and deleted after the last one, while the program still runs: Qt then lets go of
// what it holds (fonts among them), and nothing is left to the destructors of statics.
void EnsureApplication();

}  // namespace kino::widgets::test
