/*
 * Supplies the facts that both the text dump and the JSON dump take from a movie the reader has
 * filled. CharactersById merges the seven dictionaries into one list ordered by id, whose kind tag
 * tells callers which definition type to cast to. Terms expands flagged matrix and colour records
 * into full values. The remaining helpers gather bitmap fill ids, shape record counts, font use in
 * texts, and a zlib Adler-32 over a lossless bitmap's colour table and pixels. Every helper only
 * reads the movie.
 */
#include "cli/readerview_common.h"

#include <zlib.h>

#include <algorithm>

#include "swf/shaperecord.h"

namespace kino::cli::readerview {

namespace {

template <typename List>
void Collect(const List& list, Kind kind, std::vector<Character>& out) {
    // Null definitions are skipped. Each entry points into the movie, which must outlive the list.
    for (const auto& def : list)
        if (def) out.push_back({Id(def->m_id), kind, def.get()});
}

void AddBitmapFills(const std::vector<std::unique_ptr<swf::CFillStyle>>& fills,
                    std::vector<uint16_t>& ids) {
    for (const auto& f : fills)
        if (f && f->IsBitmap()) ids.push_back(Id(f->m_bitmapId));
}

// Adds len bytes to a running Adler-32 in slices that zlib's length type can hold.
uLong AddAdler(uLong adler, const std::vector<uint8_t>& bytes) {
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // Slices are capped at 2^30 bytes, which fits in uInt; e.g. 3 GiB of data goes through
        // three calls.
        const auto n = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        adler = adler32(adler, p, n);
        p += n;
        left -= n;
    }
    return adler;
}

}  // namespace

std::vector<Character> CharactersById(const engine::CMovie& movie) {
    std::vector<Character> all;
    Collect(movie.m_shapes, Kind::Shape, all);
    Collect(movie.m_morphShapes, Kind::MorphShape, all);
    Collect(movie.m_bitmaps, Kind::Bitmap, all);
    Collect(movie.m_fonts, Kind::Font, all);
    Collect(movie.m_texts, Kind::Text, all);
    Collect(movie.m_buttons, Kind::Button, all);
    Collect(movie.m_sprites, Kind::Sprite, all);
    // stable_sort keeps the collection order for equal ids, so a shape and a sprite sharing an id
    // list the shape first.
    std::stable_sort(all.begin(), all.end(),
                     [](const Character& a, const Character& b) { return a.id < b.id; });
    return all;
}

MatrixTerms Terms(const swf::CMatrix& m) {
    // 0x10000 is 1.0 in 16.16 fixed point, so a record with neither flag becomes the identity plus
    // its translation.
    MatrixTerms t{0x10000, 0x10000, 0, 0, m.m_translateX, m.m_translateY};
    if (m.m_hasScale) {
        t.scaleX = m.m_scaleX;
        t.scaleY = m.m_scaleY;
    }
    if (m.m_hasRotate) {
        t.rotateSkew0 = m.m_rotateSkew0;
        t.rotateSkew1 = m.m_rotateSkew1;
    }
    return t;
}

CxformTerms Terms(const swf::CColorTransform& c, bool withAlpha) {
    // 256 is 1.0 in 1/256 units. When withAlpha is false, the alpha terms stay at 256 and 0 even
    // if the record holds alpha values.
    CxformTerms t{{256, 256, 256, 256}, {0, 0, 0, 0}};
    if (c.m_hasMult) {
        t.mult[0] = c.m_multR;
        t.mult[1] = c.m_multG;
        t.mult[2] = c.m_multB;
        if (withAlpha) t.mult[3] = c.m_multA;
    }
    if (c.m_hasAdd) {
        t.add[0] = c.m_addR;
        t.add[1] = c.m_addG;
        t.add[2] = c.m_addB;
        if (withAlpha) t.add[3] = c.m_addA;
    }
    return t;
}

bool HasCharacter(const swf::CPlaceObject& p) { return p.m_version == 1 || p.m_hasCharacter; }
bool HasMatrix(const swf::CPlaceObject& p) { return p.m_version == 1 || p.m_hasMatrix; }

std::vector<uint16_t> BitmapFills(const swf::CDefineShape& shape) {
    std::vector<uint16_t> ids;
    AddBitmapFills(shape.m_styles.m_fillStyles, ids);
    // Style change records that bring new style arrays add their bitmap fills after the shape's
    // own, so ids may repeat.
    for (const auto& r : shape.m_styles.m_records) {
        const auto* change = dynamic_cast<const swf::CStyleChangeRecord*>(r.get());
        if (change != nullptr && change->m_newStyles) AddBitmapFills(change->m_styles.m_fillStyles, ids);
    }
    return ids;
}

std::vector<uint16_t> BitmapFills(const swf::CDefineMorphShape& shape) {
    std::vector<uint16_t> ids;
    // A morph shape's fills are matched by type against the repeating and clipped bitmap kinds,
    // and only its one fill array is searched.
    for (const auto& f : shape.m_fillStyles)
        if (f && (f->m_type == swf::kFillRepeatingBitmap || f->m_type == swf::kFillClippedBitmap))
            ids.push_back(Id(f->m_bitmapId));
    return ids;
}

RecordCounts Count(const std::vector<std::unique_ptr<swf::CShapeRecord>>& records) {
    RecordCounts counts;
    for (const auto& r : records) {
        // Null records are skipped; the end record and any other kind add to neither count.
        if (!r) continue;
        if (r->m_kind == swf::kShapeRecordStyleChange) ++counts.styleChanges;
        if (r->m_kind == swf::kShapeRecordStraightEdge || r->m_kind == swf::kShapeRecordCurvedEdge) ++counts.edges;
    }
    return counts;
}

TextUse Use(const swf::CDefineText& text) {
    TextUse use;
    for (const auto& r : text.m_records) {
        if (const auto* style = dynamic_cast<const swf::CTextStyleChangeRecord*>(r.get())) {
            if (style->m_hasFont) use.fonts.push_back(Id(style->m_fontId));
        } else if (const auto* run = dynamic_cast<const swf::CTextGlyphRecord*>(r.get())) {
            use.glyphs += static_cast<int64_t>(run->m_glyphs.size());
        }
    }
    return use;
}

const std::vector<uint16_t>& Codes(const swf::CDefineFont& font) {
    return font.m_version == 1 ? font.m_fontInfo.m_codes : font.m_codes;
}

uint32_t PixelChecksum(const swf::CDefineBits& bits) {
    // zlib's adler32 called with a null buffer returns the starting value of the checksum.
    uLong adler = adler32(0L, Z_NULL, 0);
    // Version 2 uses the RGBA colour table and other versions the RGB one; an empty table adds
    // nothing, leaving the sum over the pixels alone.
    adler = AddAdler(adler, bits.m_version == 2 ? bits.m_paletteRgba : bits.m_paletteRgb);
    adler = AddAdler(adler, bits.m_data);
    return static_cast<uint32_t>(adler);
}

}  // namespace kino::cli::readerview
