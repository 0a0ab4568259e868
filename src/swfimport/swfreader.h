#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/movie.h"
#include "swfimport/readpurpose.h"

namespace kino::swfimport {

// Reads an uncompressed SWF file ("FWS") into a movie built from the same model the
// compiler writes. What it keeps depends on the purpose it reads for (ReadPurpose):
// - Import (the default) keeps what a project embeds, so that the definitions can go
//   out again inside another movie: the tags of SWF 1 to 4 for shapes, morph shapes,
//   bitmaps, fonts, texts, buttons, sprites, placements and frame actions. Sounds, edit
//   texts, frame labels and bookkeeping tags are passed over.
// - Play keeps, in addition, what a player needs of the same file: every action with
//   the layout of its block, frame labels, sounds, edit texts and the values the import
//   narrows (below).
// Both accept and refuse exactly the same files.
//
// Every definition takes a new id from a running counter that starts at the caller's
// first id, in the order the definitions come (a sprite before what is defined inside
// it), and every reference to a character is translated to the new id; a reference to a
// character the file never defined becomes 0, a bitmap fill without a bitmap (0xFFFF)
// stays so. RemoveObject keeps the character id the file gives it. Read for playing,
// sounds and edit texts take ids too; should the ids run out, they give theirs up to the
// definitions the import keeps, so that the ids never decide a refusal of their own.
//
// A tag list ends with its End tag or with what holds it: a sprite's tags with the
// sprite's tag, the movie's with the header's file length. An action block (a DoAction
// tag, a DefineButton's actions, a DefineButton2 condition's actions) ends with its End
// action or likewise with what holds it: the tag, or for a DefineButton2 condition other
// than the last the start of the next one. An action the model has no class for is
// skipped by its length.
//
// A truncated or inconsistent file fails as a whole: ReadFile and ReadBytes return false
// and the movie is emptied (dictionaries, frames and JPEG tables cleared, header values
// back to CMovie's defaults), although NextId() still counts the ids handed out. That is
// the case for
// - a signature other than "FWS" (compressed "CWS" files included), a header length of
//   20 or less, or fewer bytes than the header's length (bytes beyond it are ignored);
// - any read past the end of a tag, of an action record or of the file (a tag header
//   or a record cut off by the end of what holds it included), a tag longer than what
//   contains it, an action record longer than its block, DefineButton2 conditions that
//   overlap;
// - a bit field wider than 32 bits, a fill style of unknown type, new styles inside a
//   glyph or morph outline;
// - sprites nested more than 16 deep;
// - a text glyph record whose glyph index and advance widths are both 0;
// - more definitions than there are ids below 0xFFFF.
// Only a lossless bitmap whose pixels cannot be had (an inflate error or a wrong
// checksum, fewer inflated bytes than the colour table and rows need, more than 64
// megapixels, an unknown format) is dropped alone, its id taken all the same. Such pixels
// are inflated on other cores while the tags after them are read; the movie is complete
// when the read returns. The tags only Play keeps never fail a read: one that cannot be
// read (a label without its terminator, a sound info cut short) is passed over.
//
// How the file's values are kept:
// - Movie: size in pixels from the stage rectangle (integer division), the whole part of
//   the frame rate, the header's frame count, the background colour. A frame is opened
//   by the first record that goes into it or by ShowFrame, so tags after the last
//   ShowFrame add a frame only when they place, remove or run something (and, read for
//   playing, when they label it or start or stream a sound).
//   Play: also the SWF version (m_swfVersion), the 8.8 frame rate (m_frameRate88) and
//   the stage rectangle with its offset (m_stage).
// - Shapes of DefineShape and DefineShape2 get opaque colours; line widths above 255 twips
//   are held at 255; non-smoothed bitmap fills (0x42, 0x43) become 0x40 and 0x41.
//   Play: also the whole width (CLineStyle::m_fullWidth) and the smoothing
//   (CFillStyle::m_smoothed, CMorphFillStyle::m_smoothed), which the writer then uses.
// - Texts keep their tag's version, 1 for DefineText and 2 for DefineText2 (whose colours
//   carry alpha).
// - A DefineFont's info names the font and gives every glyph code 0 until a
//   DefineFontInfo completes it; the glyph counts that DefineFontInfo needs are kept for
//   every font id. The Unicode flag of DefineFontInfo is read from bit 0x20.
// - Import: Push keeps its first value: a string, an integer, a boolean as 0 or 1, a
//   float or double as an integer when it is a whole 32-bit number and as its shortest
//   text otherwise, any other type as the empty string. The constant pool and the
//   actions of later sets are left out, and Jump, If and wait skip counts are set again
//   to reach the actions they reached in the file (ReadActionBlock).
//   Play: every record is an action, in file order, nothing set again: Push keeps all
//   its values typed (CActionPush::m_values) beside the import's form of the first;
//   ConstantPool, StoreRegister, DefineFunction, DefineFunction2, With and Try have
//   classes of their own, as have the SWF 5 to 7 actions without payload
//   (objectactions.h); GotoFrame2 keeps its scene bias; any other record is a
//   CActionUnknown. Each block keeps the offset of every record and of its end
//   (CCTDoAction::m_offsets, CActionCondition::m_offsets).
// - PlaceObject2 fields are read in the order the writer puts them: ratio, name, clip
//   depth.
// - Sprites keep the frame count of their header; their bounds are the union of what
//   their frames place (shapes, morph shapes at the start, texts, sprites) moved by each
//   placement's translation, computed at the sprite's end.
// - Play only: FrameLabel becomes a CCTFrameLabel, StartSound a CCTStartSound with its
//   whole SOUNDINFO, SoundStreamHead and SoundStreamHead2 a CCTSoundStreamHead and
//   SoundStreamBlock a CCTSoundStreamBlock, each in its frame (of the movie or of a
//   sprite); DefineSound of any format a CDefineSound written back as read;
//   DefineButtonSound the sounds of its button (CDefineButton::m_sounds); DefineEditText
//   a CDefineEditText (CMovie::m_editTexts).
// - Passed over in both: FreeCharacter, DefineButtonCxform, Protect, NameCharacter, and
//   the tags of SWF 6 and later: ExportAssets, ImportAssets, EnableDebugger(2),
//   DoInitAction, DefineVideoStream, VideoFrame, DefineFontInfo2, ScriptLimits,
//   SetTabIndex, FileAttributes, PlaceObject3, DefineFontAlignZones, CSMTextSettings,
//   DefineFont3, DefineScalingGrid, DefineShape4, DefineMorphShape2, Metadata and any
//   other code.
class CSwfReader {
public:
    CSwfReader(engine::CMovie& movie, uint16_t firstId, ReadPurpose purpose = ReadPurpose::Import)
        : m_movie(movie), m_nextId(firstId), m_purpose(purpose) {}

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
    ReadPurpose m_purpose;
};

}  // namespace kino::swfimport
