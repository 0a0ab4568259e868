#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/movie.h"

namespace kino::swfimport {

// Reads an uncompressed SWF file ("FWS") into a movie built from the same model the
// compiler writes, so that its definitions can go out again inside another movie: the
// tags of SWF 1 to 4 for shapes, morph shapes, bitmaps, fonts, texts, buttons, sprites,
// placements and frame actions. Sounds, edit texts, frame labels and bookkeeping tags are
// passed over.
//
// Every definition takes a new id from a running counter that starts at the caller's
// first id, in the order the definitions come (a sprite before what is defined inside
// it), and every reference to a character is translated to the new id; a reference to a
// character the file never defined becomes 0, a bitmap fill without a bitmap (0xFFFF)
// stays so. RemoveObject keeps the character id the file gives it.
//
// A truncated or inconsistent file fails as a whole: ReadFile and ReadBytes return false
// and the movie is emptied (dictionaries, frames and JPEG tables cleared, header values
// back to CMovie's defaults), although NextId() still counts the ids handed out. That is
// the case for
// - a signature other than "FWS" (compressed "CWS" files included), a header length of
//   20 or less, or fewer bytes than the header's length (bytes beyond it are ignored);
// - any read past the end of a tag, of an action record or of the file, a tag longer
//   than what contains it, a missing End tag;
// - a bit field wider than 32 bits, a fill style of unknown type, new styles inside a
//   glyph or morph outline;
// - sprites nested more than 16 deep;
// - a text glyph record whose glyph index and advance widths are both 0;
// - more definitions than there are ids below 0xFFFF.
// Only a lossless bitmap whose pixels cannot be had (an inflate error or a wrong
// checksum, fewer inflated bytes than the colour table and rows need, more than 64
// megapixels, an unknown format) is dropped alone, its id taken all the same. Such pixels
// are inflated on other cores while the tags after them are read; the movie is complete
// when the read returns.
//
// How the file's values are kept:
// - Movie: size in pixels from the stage rectangle (integer division), the whole part of
//   the frame rate, the header's frame count, the background colour. A frame is opened
//   by the first record that goes into it or by ShowFrame, so tags after the last
//   ShowFrame add a frame only when they place, remove or run something.
// - Shapes of DefineShape and DefineShape2 get opaque colours; line widths above 255 twips
//   are held at 255; non-smoothed bitmap fills (0x42, 0x43) become 0x40 and 0x41.
// - Texts keep their tag's version, 1 for DefineText and 2 for DefineText2 (whose colours
//   carry alpha).
// - A DefineFont's info names the font and gives every glyph code 0 until a
//   DefineFontInfo completes it; the glyph counts that DefineFontInfo needs are kept for
//   every font id. The Unicode flag of DefineFontInfo is read from bit 0x20.
// - Push keeps its first value: a string, an integer, a boolean as 0 or 1, a float or
//   double as an integer when it is a whole 32-bit number and as its shortest text
//   otherwise, any other type as the empty string.
// - PlaceObject2 fields are read in the order the writer puts them: ratio, name, clip
//   depth.
// - Sprites keep the frame count of their header; their bounds are the union of what
//   their frames place (shapes, morph shapes at the start, texts, sprites) moved by each
//   placement's translation, computed at the sprite's End.
class CSwfReader {
public:
    CSwfReader(engine::CMovie& movie, uint16_t firstId) : m_movie(movie), m_nextId(firstId) {}

    // The bytes of the file at path, as ReadBytes reads them.
    bool ReadFile(const std::string& path);
    // The whole file's bytes.
    bool ReadBytes(const uint8_t* data, size_t size);
    // The first id not used.
    uint16_t NextId() const { return m_nextId; }

private:
    // progress hears how far the movie's own tags have been read.
    bool Read(const uint8_t* data, size_t size, const std::function<void(size_t)>& progress);
    bool Fail();

    engine::CMovie& m_movie;
    uint16_t m_nextId;
};

}  // namespace kino::swfimport
