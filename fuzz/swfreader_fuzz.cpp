// Any bytes as a SWF file: the reader either refuses them and leaves the movie empty, or
// gives a movie that the writer writes and the reader reads back.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/movie.h"
#include "swfimport/swfreader.h"

namespace {

bool IsEmpty(const kino::engine::CMovie& movie) {
    return movie.m_frames.empty() && movie.m_shapes.empty() && movie.m_sprites.empty() &&
           movie.m_morphShapes.empty() && movie.m_fonts.empty() && movie.m_texts.empty() &&
           movie.m_bitmaps.empty() && movie.m_buttons.empty() && !movie.m_jpegTables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kino::engine::CMovie;
    using kino::swfimport::CSwfReader;
    CMovie movie;
    if (!CSwfReader(movie, 1).ReadBytes(data, size)) {
        if (!IsEmpty(movie)) std::abort();
        return 0;
    }
    // Whatever was read can go out again inside a movie, and that movie reads.
    const std::vector<uint8_t> written = movie.WriteSwfToBytes();
    CMovie again;
    if (!CSwfReader(again, 1).ReadBytes(written.data(), written.size())) std::abort();
    return 0;
}
