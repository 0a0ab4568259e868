#include "engine/textlibrary.h"

#include <utility>

#include "engine/ownedlist.h"

namespace kino::engine {

CTextObject::CTextObject(int16_t id, std::string text, std::string fontName, int32_t size,
                         int32_t bold, int32_t italic)
    : m_id(id),
      m_text(std::move(text)),
      m_fontName(std::move(fontName)),
      m_size(size),
      m_bold(bold),
      m_italic(italic) {}

bool CTextObject::IsEqualText(const CTextObject& other) const {
    return m_text == other.m_text && m_fontName == other.m_fontName && m_size == other.m_size &&
           m_bold == other.m_bold && m_italic == other.m_italic && m_colour1 == other.m_colour1 &&
           m_colour2 == other.m_colour2 && m_colour3 == other.m_colour3;
}

int32_t CTextLibrary::AddText(std::unique_ptr<CTextObject> text) {
    return detail::AppendOwned(m_texts, std::move(text));
}

CTextObject* CTextLibrary::GetAt(int32_t index) const { return detail::OwnedAt(m_texts, index); }

CTextObject* CTextLibrary::FindText(int32_t id) const { return detail::FindOwnedById(m_texts, id); }

bool CTextLibrary::RemoveText(int32_t id) { return detail::RemoveOwnedById(m_texts, id); }

int32_t CTextLibrary::FindEqualId(const CTextObject& text) const {
    for (const auto& stored : m_texts) {
        if (stored->IsEqualText(text)) return stored->m_id;
    }
    return -1;
}

}  // namespace kino::engine
