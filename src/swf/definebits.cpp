/*
 * Chooses the tag writer for a bitmap by its kind and version, and hands it to the movie writer.
 * ConvertToVersion2 makes a DefineBits bitmap self-contained by copying in the shared JPEG tables.
 * LosslessRowBytes gives the byte width of one row.
 */
#include "swf/definebits.h"

#include "swf/jpegtables.h"
#include "swf/swfbitmapwriters.h"
#include "swf/swfmoviewriter.h"

namespace kino::swf {

size_t LosslessRowBytes(uint8_t format, size_t width) {
    // Worked widths: width 5 in format 3 is 5 bytes, padded to 8. In format 4 it is 10 bytes,
    // padded to 12. In format 5 it is 20 bytes, which needs no padding.
    if (format >= 5) return width * 4;
    const size_t raw = width * (format == 4 ? 2 : 1);
    return (raw + 3) & ~static_cast<size_t>(3);
}

CDefineBits::CDefineBits(uint8_t version, int32_t lossless)
    : m_lossless(lossless), m_version(version) {}

void CDefineBits::SetData(const uint8_t* data, size_t length) {
    // A null pointer gets an empty range, so assign copies nothing and m_data ends up empty.
    if (data == nullptr) length = 0;
    m_data.assign(data, data + length);
}

std::unique_ptr<CSwfDefinitionTag> CDefineBits::MakeWriter() {
    std::unique_ptr<CSwfDefinitionTag> writer;
    if (m_lossless != 0) {
        if (m_version == 1 || m_version == 2)
            writer = std::make_unique<CSwfDefineBitsLossless>(*this, m_version == 2);
    } else if (m_version == 1) {
        writer = std::make_unique<CSwfDefineBits>(m_data);
    } else if (m_version == 2) {
        writer = std::make_unique<CSwfDefineBitsJPEG2>(m_tables, m_data);
    } else if (m_version == 3) {
        writer = std::make_unique<CSwfDefineBitsJPEG3>(m_tables, m_data, m_alpha);
    }
    // For an unknown kind or version nothing is added, and m_written keeps its old value.
    if (writer == nullptr) return nullptr;
    writer->SetCharacterId(m_id);
    m_written = 1;
    return writer;
}

void CDefineBits::AddToWriter(CSwfMovieWriter& writer) {
    if (auto tag = MakeWriter()) writer.Add(std::move(tag));
}

void CDefineBits::ConvertToVersion2(const CJPEGTables& tables) {
    // Only a version-1 JPEG is converted, so a second call does nothing.
    if (m_lossless != 0 || m_version != 1) return;
    m_version = 2;
    // Strip the payload's start-of-image and end-of-image markers: the JPEG2 writer
    // frames the tables itself. Anything too short to hold both means no tables.
    const std::vector<uint8_t>& payload = tables.m_data;
    if (payload.size() >= 4)
        m_tables.assign(payload.begin() + 2, payload.end() - 2);
    else
        m_tables.clear();
}

}  // namespace kino::swf
