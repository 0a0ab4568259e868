#pragma once

#include <QImage>
#include <QPainterPath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "player/shapegeometry.h"

namespace kino::engine {
class CMovie;
}
namespace kino::swf {
class CDefineObject;
class CDefineShape;
class CDefineMorphShape;
class CDefineBits;
class CDefineFont;
class CDefineText;
class CDefineButton;
class CSprite;
class CDefineSound;
}  // namespace kino::swf

namespace kino::player {

enum class CharacterKind { None, Shape, MorphShape, Bitmap, Font, Text, EditText, Button, Sprite, Sound };

// A character of the loaded movie by id, and what drawing it takes: shape geometry,
// decoded bitmaps and glyph outlines, each made once, when first drawn.
class CCharacterTable {
public:
    explicit CCharacterTable(const engine::CMovie& movie);

    CharacterKind Kind(int id) const;
    // The SWF version of the file the movie came from (0 when not read from a file).
    int SwfVersion() const;
    const swf::CDefineObject* Find(int id) const;
    template <class T>
    const T* As(int id, CharacterKind kind) const {
        return Kind(id) == kind ? static_cast<const T*>(Find(id)) : nullptr;
    }

    std::shared_ptr<const ShapeGeometry> ShapeOf(int id);
    // Premultiplied pixels; a null image when the bitmap is missing or undecodable.
    const QImage& BitmapOf(int id);
    // A glyph's outline in font units (1024 to the EM square); empty for a missing glyph.
    const QPainterPath& GlyphOf(int fontId, int glyphIndex);

private:
    struct Entry {
        CharacterKind kind = CharacterKind::None;
        const swf::CDefineObject* def = nullptr;
    };
    const Entry* At(int id) const;

    const engine::CMovie& movie_;
    std::vector<Entry> entries_;  // by id
    std::unordered_map<int, std::shared_ptr<const ShapeGeometry>> shapes_;
    std::unordered_map<int, QImage> bitmaps_;
    std::unordered_map<int, std::vector<std::unique_ptr<QPainterPath>>> glyphs_;
};

}  // namespace kino::player
