// Any bytes as a SWF file, read for the import and for playing: both refuse them and
// leave the movie empty, or both accept them; what they accept the writer writes and
// the reader reads back for the same purpose.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/movie.h"
#include "swfimport/swfreader.h"

namespace {

using kino::engine::CMovie;
using kino::swfimport::CSwfReader;
using kino::swfimport::ReadPurpose;

bool IsEmpty(const CMovie& movie) {
    return movie.m_frames.empty() && movie.m_shapes.empty() && movie.m_sprites.empty() &&
           movie.m_morphShapes.empty() && movie.m_fonts.empty() && movie.m_texts.empty() &&
           movie.m_bitmaps.empty() && movie.m_buttons.empty() && movie.m_sounds.empty() &&
           movie.m_editTexts.empty() && !movie.m_jpegTables;
}

// Whether the reader accepts the bytes; a refusal must leave nothing behind, and what
// it accepts must go out and come back.
bool ReadAndWriteBack(const uint8_t* data, size_t size, ReadPurpose purpose) {
    CMovie movie;
    if (!CSwfReader(movie, 1, purpose).ReadBytes(data, size)) {
        if (!IsEmpty(movie)) std::abort();
        return false;
    }
    const std::vector<uint8_t> written = movie.WriteSwfToBytes();
    CMovie again;
    if (!CSwfReader(again, 1, purpose).ReadBytes(written.data(), written.size())) std::abort();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool imported = ReadAndWriteBack(data, size, ReadPurpose::Import);
    const bool played = ReadAndWriteBack(data, size, ReadPurpose::Play);
    if (imported != played) std::abort();
    return 0;
}
