/*
 * Builds the DefineShape3 writer for a shape and lists the bitmaps its fills use. Bitmap ids come
 * from the shape's own fill array and from any new-style arrays carried by style-change records.
 * MakeWriter passes those records through MakeStyleChange, so both sets of fills reach the file.
 */
#include "swf/defineshape.h"

#include "swf/shaperecord.h"
#include "swf/swfmoviewriter.h"
#include "swf/swfshapewriters.h"

namespace kino::swf {

namespace {

// Appends one id per bitmap fill, in array order with duplicates kept, and returns how many it
// appended.
int CollectBitmapFills(const std::vector<std::unique_ptr<CFillStyle>>& fills,
                       std::vector<uint16_t>& ids) {
    int n = 0;
    for (const auto& f : fills) {
        if (!f->IsBitmap()) continue;
        ids.push_back(static_cast<uint16_t>(f->m_bitmapId));
        ++n;
    }
    return n;
}

}  // namespace

int CDefineShape::CollectDependencies(std::vector<uint16_t>& ids) const {
    int n = CollectBitmapFills(m_styles.m_fillStyles, ids);
    // Fills brought in by style changes use bitmaps too; left out, such a bitmap
    // would be missing from the file.
    for (const auto& r : m_styles.m_records) {
        const auto* change = dynamic_cast<const CStyleChangeRecord*>(r.get());
        if (change != nullptr && change->m_newStyles)
            n += CollectBitmapFills(change->m_styles.m_fillStyles, ids);
    }
    return n;
}

void CDefineShape::AddToWriter(CSwfMovieWriter& writer) { writer.Add(MakeWriter()); }

std::unique_ptr<CSwfDefineShape3> CDefineShape::MakeWriter() {
    auto w = std::make_unique<CSwfDefineShape3>(m_bounds);
    w->SetCharacterId(m_id);
    for (const auto& f : m_styles.m_fillStyles) w->AddFillStyle(f->MakeWriter());
    for (const auto& l : m_styles.m_lineStyles) w->AddLineStyle(l->MakeWriter());
    // All initial fill and line styles are added, and FinishStyles is called, before the first
    // record goes in.
    w->FinishStyles();
    for (const auto& r : m_styles.m_records) {
        // Style changes take their own writer call; every other record is written as an edge.
        if (const auto* change = dynamic_cast<const CStyleChangeRecord*>(r.get()))
            w->AddStyleChange(change->MakeStyleChange());
        else
            w->AddEdge(r->MakeWriter());
    }
    // Set once the writer exists, so IsWritten reports 1 afterwards.
    m_written = 1;
    return w;
}

}  // namespace kino::swf
