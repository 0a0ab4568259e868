#pragma once

// The registration functions of the persistent forms of the SWF model and the flash
// engine, one per family of classes; RegisterForeignForms (foreignform.h) calls each
// once.

namespace kino::model {

void RegisterShapeForms();      // styles, shape records, shapes, morph shapes
void RegisterBitmapForms();     // bitmaps, JPEG tables
void RegisterFontForms();       // fonts, font info, texts and text records
void RegisterSoundForms();      // sounds, start sound
void RegisterActionForms();     // every action class
void RegisterButtonForms();     // buttons, button records, conditions
void RegisterTimelineForms();   // placements, removes, control tags, frames, sprites
void RegisterMovieForm();       // imported movies
void RegisterLibraryForms();    // the flash manager's libraries and their records

}  // namespace kino::model
