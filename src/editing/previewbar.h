#pragma once

#include "editing/size.h"

namespace kino::editing {

// The natural sizes of the controls on the preview window's bottom bar, as the window's
// toolkit reports them; the layout places them and stretches only the slider.
struct CPreviewBar {
    CSize close;
    CSize rewind;
    CSize stop;
    CSize play;
    CSize timeCaption;  // "Time:"
    CSize time;         // the elapsed time
    int sliderHeight = 0;
};

}  // namespace kino::editing
