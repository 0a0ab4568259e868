#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/movie.h"

// What the dump shows of a movie that the SWF reader filled, shared by its text and its
// JSON form: the characters in id order (the order of their definitions in the file) and
// the values that the model's presence flags stand for.
namespace kino::cli::readerview {

enum class Kind { Shape, MorphShape, Bitmap, Font, Text, Button, Sprite };

// One character of the movie's dictionaries.
struct Character {
    uint16_t id = 0;
    Kind kind = Kind::Shape;
    const swf::CDefineObject* definition = nullptr;
};

// Every character of every dictionary, by id (ties keep the dictionaries' order).
std::vector<Character> CharactersById(const engine::CMovie& movie);

// Ids are 16-bit in the file and signed in the model.
inline uint16_t Id(int16_t id) { return static_cast<uint16_t>(id); }

// A matrix with the terms its flags leave out at their identity values.
struct MatrixTerms {
    int32_t scaleX, scaleY, rotateSkew0, rotateSkew1, translateX, translateY;
};
MatrixTerms Terms(const swf::CMatrix& m);

// A colour transform with the terms its flags leave out at their neutral values; the
// alpha terms only where the record carries them (PlaceObject2, DefineButton2).
struct CxformTerms {
    int32_t mult[4];  // red, green, blue, alpha in 1/256
    int32_t add[4];
};
CxformTerms Terms(const swf::CColorTransform& c, bool withAlpha);

// Whether a placement carries a character and a matrix: PlaceObject always does.
bool HasCharacter(const swf::CPlaceObject& p);
bool HasMatrix(const swf::CPlaceObject& p);

// Bitmap ids of the bitmap fills, the new style arrays of the records included.
std::vector<uint16_t> BitmapFills(const swf::CDefineShape& shape);
std::vector<uint16_t> BitmapFills(const swf::CDefineMorphShape& shape);

// Style changes and edges (straight and curved) of a shape's records; the end record
// counts as neither.
struct RecordCounts {
    int64_t styleChanges = 0;
    int64_t edges = 0;
};
RecordCounts Count(const std::vector<std::unique_ptr<swf::CShapeRecord>>& records);

// Fonts named by the style changes of a text, and its glyphs over all runs.
struct TextUse {
    std::vector<uint16_t> fonts;
    int64_t glyphs = 0;
};
TextUse Use(const swf::CDefineText& text);

// The character codes of a font's glyphs: the font info's for version 1.
const std::vector<uint16_t>& Codes(const swf::CDefineFont& font);

// Adler-32 of a lossless bitmap's colour table followed by its pixels: the bytes the
// file's zlib data inflates to.
uint32_t PixelChecksum(const swf::CDefineBits& bits);

}  // namespace kino::cli::readerview
