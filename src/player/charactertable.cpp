/*
 * Indexes every definition of the movie by character id and caches what drawing needs from them.
 * The constructor fills a vector indexed by id from each definition list of the movie, and Kind,
 * Find and the As template look up that vector. ShapeOf, BitmapOf and GlyphOf use As to check the
 * kind, build shape geometry, a decoded image or a glyph path on first request, and hand back the
 * cached result afterwards. The table keeps a reference to the movie and pointers into its
 * definitions.
 */
#include "player/charactertable.h"

#include "engine/movie.h"
#include "player/bitmapdecoder.h"

namespace kino::player {

CCharacterTable::CCharacterTable(const engine::CMovie& movie) : movie_(movie) {
    const auto add = [this](const auto& list, CharacterKind kind) {
        for (const auto& def : list) {
            if (!def) continue;
            // Ids are taken as 16-bit, so the vector never grows past 65536 entries.
            const auto id = static_cast<uint16_t>(def->m_id);
            if (id >= entries_.size()) entries_.resize(size_t{id} + 1);
            // The first definition of an id wins, as it does in a player reading tags.
            if (entries_[id].kind == CharacterKind::None) entries_[id] = {kind, def.get()};
        }
    };
    // Lists are added in this order, so an id defined in two lists keeps the kind of the earlier
    // list.
    add(movie.m_shapes, CharacterKind::Shape);
    add(movie.m_morphShapes, CharacterKind::MorphShape);
    add(movie.m_bitmaps, CharacterKind::Bitmap);
    add(movie.m_fonts, CharacterKind::Font);
    add(movie.m_texts, CharacterKind::Text);
    add(movie.m_editTexts, CharacterKind::EditText);
    add(movie.m_buttons, CharacterKind::Button);
    add(movie.m_sprites, CharacterKind::Sprite);
    add(movie.m_sounds, CharacterKind::Sound);
}

const CCharacterTable::Entry* CCharacterTable::At(int id) const {
    // Negative and unknown ids give null, so Kind reports None and Find returns null for them.
    if (id < 0 || static_cast<size_t>(id) >= entries_.size()) return nullptr;
    return &entries_[static_cast<size_t>(id)];
}

int CCharacterTable::SwfVersion() const { return movie_.m_swfVersion; }

CharacterKind CCharacterTable::Kind(int id) const {
    const Entry* entry = At(id);
    return entry != nullptr ? entry->kind : CharacterKind::None;
}

const swf::CDefineObject* CCharacterTable::Find(int id) const {
    const Entry* entry = At(id);
    return entry != nullptr ? entry->def : nullptr;
}

std::shared_ptr<const ShapeGeometry> CCharacterTable::ShapeOf(int id) {
    const auto* shape = As<swf::CDefineShape>(id, CharacterKind::Shape);
    if (shape == nullptr) return nullptr;
    auto& cached = shapes_[id];
    // Built on the first request and handed out as a shared pointer, so a caller's copy stays
    // valid.
    if (!cached) cached = BuildShapeGeometry(shape->m_styles);
    return cached;
}

const QImage& CCharacterTable::BitmapOf(int id) {
    const auto found = bitmaps_.find(id);
    // Failed decodes are cached too, as null images, so a bad bitmap is decoded only once; the
    // returned reference stays valid because unordered_map does not move its elements on rehash.
    if (found != bitmaps_.end()) return found->second;
    QImage image;
    if (const auto* bits = As<swf::CDefineBits>(id, CharacterKind::Bitmap))
        image = DecodeBitmap(*bits, movie_.m_jpegTables.get());
    return bitmaps_.emplace(id, std::move(image)).first->second;
}

const QPainterPath& CCharacterTable::GlyphOf(int fontId, int glyphIndex) {
    // One static empty path serves every missing glyph, so the returned reference never dangles.
    static const QPainterPath kNone;
    const auto* font = As<swf::CDefineFont>(fontId, CharacterKind::Font);
    if (font == nullptr || glyphIndex < 0 ||
        static_cast<size_t>(glyphIndex) >= font->m_glyphs.size() || !font->m_glyphs[static_cast<size_t>(glyphIndex)])
        return kNone;
    auto& paths = glyphs_[fontId];
    // One slot per glyph of the font, filled as glyphs are first drawn; unique_ptr keeps each path
    // at a fixed address for the references handed out.
    if (paths.empty()) paths.resize(font->m_glyphs.size());
    auto& path = paths[static_cast<size_t>(glyphIndex)];
    if (!path)
        path = std::make_unique<QPainterPath>(BuildGlyphPath(*font->m_glyphs[static_cast<size_t>(glyphIndex)]));
    return *path;
}

}  // namespace kino::player
