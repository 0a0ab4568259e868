/*
 * Builds the preview window's caption from the kind of preview being shown.
 */
#include "editing/previewtitle.h"

namespace kino::editing {

std::string PreviewTitle(PreviewKind kind) {
    return std::string("Kinorama Preview - ") +
           (kind == PreviewKind::Movie ? "Previewing Movie" : "Previewing Scene");
}

}  // namespace kino::editing
