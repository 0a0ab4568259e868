/*
 * Writes the font tags. DefineFont and DefineFont2 carry glyph shapes, DefineFontInfo gives a
 * DefineFont its face name and codes, and kerning records go inside DefineFont2. Both font tags
 * first write their glyphs into a separate stream through WriteGlyphs. That way each glyph's
 * offset is known before the offset table that comes ahead of the shapes is written. DefineFont2
 * keeps codes, advances and bounds in vectors that AddGlyph fills together, so index i in each of
 * them refers to the same glyph.
 */
#include "swf/swffontwriters.h"

#include <utility>

#include "swf/swfcodes.h"
#include "swf/swfrecords.h"

namespace kino::swf {

namespace {

// Names are written after a one-byte length, so both constructors cut longer names to this size.
constexpr size_t kMaxNameLength = 255;

// Writes the glyphs one after another into body; returns where each one starts.
std::vector<int32_t> WriteGlyphs(std::vector<std::unique_ptr<CSwfShape>>& glyphs, CSwfStream& body) {
    std::vector<int32_t> offsets;
    offsets.reserve(glyphs.size());
    for (auto& glyph : glyphs) {
        // Offsets are relative to the start of the glyph stream; each caller adds its table size.
        // If the first glyph takes 12 bytes, the offsets are 0 and 12.
        offsets.push_back(body.TotalSize());
        // Set before Write, so each glyph is written with one fill-index bit and no line-index
        // bits, whatever widths it held.
        glyph->SetNumFillBits(1);
        glyph->SetNumLineBits(0);
        glyph->Write(body);
        // Padding the last partial byte makes the next glyph start on a byte boundary, so its
        // offset is a whole byte count.
        body.FlushBits();
    }
    return offsets;
}

void WriteName(CSwfStream& out, const std::string& name) {
    out.WriteByte(static_cast<uint32_t>(name.size()));
    out.WriteString(name, false);
}

}  // namespace

void CSwfDefineFont::AddGlyph(std::unique_ptr<CSwfShape> glyph) {
    // A null glyph is dropped, so the offset table only counts real shapes.
    if (glyph) glyphs_.push_back(std::move(glyph));
}

void CSwfDefineFont::Write(CSwfStream& out) {
    CSwfStream shapes;
    const std::vector<int32_t> offsets = WriteGlyphs(glyphs_, shapes);
    CSwfStream body;
    body.WriteWord(id_);
    // Each offset is a 2-byte word, and offsets count from the start of the table, just after the
    // id. With 3 glyphs the table is 6 bytes, so the first glyph's word is 6.
    const auto table = static_cast<uint32_t>(2 * glyphs_.size());
    for (const int32_t offset : offsets) body.WriteWord(table + static_cast<uint32_t>(offset));
    body.Append(shapes);
    out.WriteTagHeader(kTagDefineFont, body.TotalSize(), &body);
}

void CSwfKerning::Write(CSwfStream& out) {
    out.WriteByte(code1_);
    out.WriteByte(code2_);
    out.WriteWord(static_cast<uint16_t>(adjustment_));
}

CSwfDefineFont2::CSwfDefineFont2(std::string name, FontEncoding encoding, bool italic, bool bold)
    : name_(std::move(name)), encoding_(encoding), italic_(italic), bold_(bold) {
    if (name_.size() > kMaxNameLength) name_.resize(kMaxNameLength);
}

void CSwfDefineFont2::AddGlyph(std::unique_ptr<CSwfShape> glyph, uint16_t code, int16_t advance,
                               const SwfRect& bounds) {
    // Returning before any push keeps the four per-glyph vectors the same length.
    if (!glyph) return;
    glyphs_.push_back(std::move(glyph));
    codes_.push_back(code);
    advances_.push_back(advance);
    bounds_.push_back(bounds);
}

// Until this is called, the metrics are written as zero.
void CSwfDefineFont2::SetMetrics(int16_t ascent, int16_t descent, int16_t leading) {
    ascent_ = ascent;
    descent_ = descent;
    leading_ = leading;
}

void CSwfDefineFont2::AddKerning(std::unique_ptr<CSwfKerning> kerning) {
    if (kerning) kerning_.push_back(std::move(kerning));
}

void CSwfDefineFont2::Write(CSwfStream& out) {
    CSwfStream shapes;
    const std::vector<int32_t> offsets = WriteGlyphs(glyphs_, shapes);
    const auto count = static_cast<uint32_t>(glyphs_.size());
    // Offsets count from the start of the offset table, which the code table offset
    // closes.
    const uint32_t table = 2 * count + 2;

    CSwfStream body;
    body.WriteWord(id_);
    // The eight flag bits fill one byte. None sets none of the three encoding flags.
    body.WriteBits(1, 1);  // HasLayout
    body.WriteBits(encoding_ == FontEncoding::ShiftJis ? 1 : 0, 1);
    body.WriteBits(encoding_ == FontEncoding::Unicode ? 1 : 0, 1);
    body.WriteBits(encoding_ == FontEncoding::Ansi ? 1 : 0, 1);
    body.WriteBits(0, 1);  // WideOffsets
    body.WriteBits(0, 1);  // WideCodes
    body.WriteBits(italic_ ? 1 : 0, 1);
    body.WriteBits(bold_ ? 1 : 0, 1);
    body.WriteByte(0);  // language
    WriteName(body, name_);
    body.WriteWord(count);
    for (const int32_t offset : offsets) body.WriteWord(table + static_cast<uint32_t>(offset));
    // The code table offset points just past the last glyph. With 2 glyphs and 40 bytes of shapes,
    // table is 6 and this word is 46.
    body.WriteWord(table + static_cast<uint32_t>(shapes.TotalSize()));
    body.Append(shapes);
    // Only the low byte is kept, matching WideCodes 0: code 0x141 is written as 0x41.
    for (const uint16_t code : codes_) body.WriteByte(code & 0xFFu);
    // Negative metrics keep their 16-bit pattern, so -10 is written as 0xFFF6.
    body.WriteWord(static_cast<uint16_t>(ascent_));
    body.WriteWord(static_cast<uint16_t>(descent_));
    body.WriteWord(static_cast<uint16_t>(leading_));
    for (const int16_t advance : advances_) body.WriteWord(static_cast<uint16_t>(advance));
    // One bounds record per glyph, in AddGlyph order; CSwfRect takes xMin, xMax, yMin, yMax.
    for (const SwfRect& r : bounds_) CSwfRect(r.xMin, r.xMax, r.yMin, r.yMax).Write(body);
    // The kerning count comes first, then each record.
    body.WriteWord(static_cast<uint32_t>(kerning_.size()));
    for (auto& k : kerning_) k->Write(body);
    out.WriteTagHeader(kTagDefineFont2, body.TotalSize(), &body);
}

CSwfDefineFontInfo::CSwfDefineFontInfo(uint16_t fontId, std::string name, FontEncoding encoding,
                                       bool italic, bool bold, std::vector<uint16_t> codes)
    : fontId_(fontId),
      name_(std::move(name)),
      encoding_(encoding),
      italic_(italic),
      bold_(bold),
      codes_(std::move(codes)) {
    if (name_.size() > kMaxNameLength) name_.resize(kMaxNameLength);
}

void CSwfDefineFontInfo::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(fontId_);
    WriteName(body, name_);
    // Two zero bits lead here, and the encoding flags come in a different order from DefineFont2:
    // Unicode, ShiftJis, then Ansi.
    body.WriteBits(0, 2);
    body.WriteBits(encoding_ == FontEncoding::Unicode ? 1 : 0, 1);
    body.WriteBits(encoding_ == FontEncoding::ShiftJis ? 1 : 0, 1);
    body.WriteBits(encoding_ == FontEncoding::Ansi ? 1 : 0, 1);
    body.WriteBits(italic_ ? 1 : 0, 1);
    body.WriteBits(bold_ ? 1 : 0, 1);
    body.WriteBits(0, 1);  // WideCodes
    const std::vector<uint16_t> codes = std::move(codes_);
    // After this the member is empty, so a second Write would emit the name and flags with no
    // codes.
    codes_.clear();
    for (const uint16_t code : codes) body.WriteByte(code & 0xFFu);
    out.WriteTagHeader(kTagDefineFontInfo, body.TotalSize(), &body);
}

}  // namespace kino::swf
