#pragma once

#include <cstdint>

#include "compiler/compilecancel.h"
#include "engine/movie.h"
#include "model/vfbdata.h"

namespace kino::compiler {

// The compression settings a whole-movie compile gives every picture and sound; -1 where
// the settings store holds none.
struct CompressionSettings {
    int32_t jpegQuality = -1;
    int32_t bitRate = -1;
};

// "JpgQuality" and "BitRate" of the user's settings store.
CompressionSettings ReadCompressionSettings();

// The definitions of the project's media in the movie: every picture as a JPEG bitmap and
// a shape showing it, every text as a font and a static text, every sound as MP3. A scene
// preview (wholeMovie false) defines only the pictures and sounds that scene or the
// background uses, and keeps the qualities and bit rates stored in the libraries; a whole
// movie first gives them the settings. Pictures and sounds are re-encoded on all cores and
// only when their bytes or settings changed since an earlier compile of this process.
// A set cancel token stops it before the next encode starts (CCompileCancelled).
void DefineAssets(model::CVFBData& project, engine::CMovie& movie, bool wholeMovie,
                  int scene, const CompressionSettings& settings,
                  const CCompileCancel* cancel = nullptr);

}  // namespace kino::compiler
