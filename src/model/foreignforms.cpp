/*
 * Runs every family's form registration once per process.
 */
#include "model/foreignforms.h"

#include <mutex>

#include "model/foreignform.h"

namespace kino::model {

void RegisterForeignForms() {
    static std::once_flag once;
    // call_once also covers concurrent first calls; a second run would throw from AddWriteEntry.
    std::call_once(once, [] {
        RegisterShapeForms();
        RegisterBitmapForms();
        RegisterFontForms();
        RegisterSoundForms();
        RegisterActionForms();
        RegisterButtonForms();
        RegisterTimelineForms();
        RegisterMovieForm();
        RegisterLibraryForms();
    });
}

}  // namespace kino::model
