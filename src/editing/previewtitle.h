#pragma once

#include <string>

namespace kino::editing {

// What a preview shows: the whole movie or the current scene alone.
enum class PreviewKind { Movie, Scene };

// The preview window's title: "Kinorama Preview - Previewing Movie" or "... Scene".
std::string PreviewTitle(PreviewKind kind);

}  // namespace kino::editing
