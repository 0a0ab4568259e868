#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace kino::model {
class CVFBData;
}

namespace kino::preview {

// The text of the progress dialog a long preview compile shows.
inline constexpr const char* kCompilingText = "Compiling the preview...";

// Compiles scenes firstScene..lastScene (or the whole movie) into the bytes of a SWF
// file on a worker thread. The calling thread waits for it: silently for `delay`, then
// inside a modal progress dialog whose Cancel stops the compile at its next step (at
// once for a delay of 0). The
// function returns only once the worker has ended, and the project is touched by no
// one else meanwhile. Nothing when cancelled (the project is then exactly as before) or
// when the compile failed.
// True while CompileForPreview runs, in any thread's view. Timers still fire inside the
// progress dialog, and whatever they do must not read or change the project then (an
// autosave copy, say): it waits for the next turn.
bool IsPreviewCompiling();

std::optional<std::vector<uint8_t>> CompileForPreview(QWidget* parent, model::CVFBData& project,
                                                      int firstScene, int lastScene,
                                                      std::chrono::milliseconds delay);

}  // namespace kino::preview
