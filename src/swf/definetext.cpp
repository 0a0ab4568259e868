#include "swf/definetext.h"

#include <utility>

namespace kino::swf {

CTextGlyphRecord::CTextGlyphRecord(const CTextGlyphRecord& other) : CTextRecord(other) {
    m_glyphs.reserve(other.m_glyphs.size());
    for (const auto& entry : other.m_glyphs)
        m_glyphs.push_back(entry ? std::make_unique<CGlyphEntry>(*entry) : nullptr);
}

CTextGlyphRecord& CTextGlyphRecord::operator=(const CTextGlyphRecord& other) {
    if (this != &other) {
        CTextGlyphRecord copy(other);
        m_kind = copy.m_kind;
        m_glyphs = std::move(copy.m_glyphs);
    }
    return *this;
}

std::unique_ptr<CTextRecord> CTextGlyphRecord::Clone() const {
    return std::make_unique<CTextGlyphRecord>(*this);
}

std::unique_ptr<CTextRecord> CTextStyleChangeRecord::Clone() const {
    return std::make_unique<CTextStyleChangeRecord>(*this);
}

CDefineText::CDefineText(const CDefineText& other)
    : CDefineObject(other),
      m_version(other.m_version),
      m_bounds(other.m_bounds),
      m_matrix(other.m_matrix) {
    m_records.reserve(other.m_records.size());
    for (const auto& record : other.m_records)
        if (record) m_records.push_back(record->Clone());
}

CDefineText& CDefineText::operator=(const CDefineText& other) {
    if (this != &other) *this = CDefineText(other);
    return *this;
}

int CDefineText::CollectDependencies(std::vector<uint16_t>& ids) const {
    const size_t before = ids.size();
    for (const auto& record : m_records) {
        const auto* change = dynamic_cast<const CTextStyleChangeRecord*>(record.get());
        if (change != nullptr && change->m_hasFont != 0)
            ids.push_back(static_cast<uint16_t>(change->m_fontId));
    }
    return static_cast<int>(ids.size() - before);
}

}  // namespace kino::swf
