#include "swf/swfbitmapwriters.h"

#include <algorithm>
#include <cstddef>

#include <zlib.h>

#include "swf/definebits.h"
#include "swf/swfcodes.h"

namespace kino::swf {

namespace {

// 64 megapixels of 4 bytes: the most any reader or library of the program makes.
constexpr size_t kMaxLosslessPixelBytes = size_t{64} << 22;

int32_t ChunkLength(std::span<const uint8_t> bytes) {
    return static_cast<int32_t>(bytes.size());
}

// The JPEG part shared by DefineBitsJPEG2 and DefineBitsJPEG3. The end/start marker
// pair is written even without tables: players expect the image stream to follow it.
void WriteJpegPart(CSwfStream& body, std::span<const uint8_t> tables,
                   std::span<const uint8_t> data) {
    if (!tables.empty()) {
        body.WriteByte(0xFF);
        body.WriteByte(0xD8);
        body.AddChunk(tables.data(), ChunkLength(tables));
    }
    body.WriteByte(0xFF);
    body.WriteByte(0xD9);
    body.WriteByte(0xFF);
    body.WriteByte(0xD8);
    body.AddChunk(data.data(), ChunkLength(data));
    body.WriteByte(0xFF);
    body.WriteByte(0xD9);
}

bool HasColorTable(uint8_t format) { return format <= 3; }

// Colour table entries actually written: the count byte holds entries - 1, so the
// table must have 1 to 256 entries to agree with it.
int32_t ColorTableEntries(const CDefineBits& bits) {
    if (!HasColorTable(bits.m_format)) return 0;
    return std::clamp<int32_t>(bits.m_colorCount, 1, 256);
}

// Copies want bytes from src into out, filling with 0 where src falls short (a
// bitmap from an imported file may hold fewer pixels than its size says).
void AppendPadded(std::vector<uint8_t>& out, const std::vector<uint8_t>& src, size_t want) {
    const size_t have = std::min(want, src.size());
    out.insert(out.end(), src.begin(), src.begin() + static_cast<std::ptrdiff_t>(have));
    out.resize(out.size() + (want - have), 0);
}

}  // namespace

void CSwfDefineBits::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    body.AddChunk(data_.data(), ChunkLength(data_));
    out.WriteTagHeader(kTagDefineBits, body.TotalSize(), &body);
}

void CSwfDefineBitsJPEG2::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    WriteJpegPart(body, tables_, data_);
    out.WriteTagHeader(kTagDefineBitsJPEG2, body.TotalSize(), &body);
}

void CSwfDefineBitsJPEG3::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    // Byte count of the JPEG part that follows, where the alpha data begins: the data
    // inside three markers (6 bytes), or tables and data inside four (8 bytes).
    const size_t jpegBytes =
        tables_.empty() ? data_.size() + 6 : tables_.size() + data_.size() + 8;
    body.WriteDWord(static_cast<uint32_t>(jpegBytes));
    WriteJpegPart(body, tables_, data_);
    body.AddChunk(alpha_.data(), ChunkLength(alpha_));
    out.WriteTagHeader(kTagDefineBitsJPEG3, body.TotalSize(), &body);
}

CSwfDefineBitsLossless::CSwfDefineBitsLossless(const CDefineBits& bits, bool alpha)
    : alpha_(alpha),
      format_(bits.m_format),
      // The sizes are 16-bit fields that the model keeps signed: an imported bitmap may
      // be wider than 32767 pixels.
      width_(static_cast<uint16_t>(bits.m_width)),
      height_(static_cast<uint16_t>(bits.m_height)),
      colorCount_(ColorTableEntries(bits)) {
    // Sizes whose pixels no reader or library could hold are damaged: such a bitmap goes
    // out empty instead of asking for gigabytes of padding.
    if (LosslessRowBytes(format_, width_) * height_ > kMaxLosslessPixelBytes) width_ = height_ = 0;
    const size_t entryBytes = alpha ? 4 : 3;
    const size_t tableBytes = static_cast<size_t>(colorCount_) * entryBytes;
    const size_t pixelBytes = LosslessRowBytes(format_, width_) * height_;

    std::vector<uint8_t> raw;
    raw.reserve(tableBytes + pixelBytes);
    AppendPadded(raw, alpha ? bits.m_paletteRgba : bits.m_paletteRgb, tableBytes);
    AppendPadded(raw, bits.m_data, pixelBytes);

    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    compressed_ = std::make_shared<std::vector<uint8_t>>(packedSize);
    if (compress2(compressed_->data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  9) == Z_OK) {
        compressed_->resize(packedSize);
    } else {
        compressed_->clear();  // only on memory exhaustion: the buffer fits the worst case
    }
}

void CSwfDefineBitsLossless::Write(CSwfStream& out) {
    CSwfStream body;
    body.WriteWord(id_);
    body.WriteByte(format_);
    body.WriteWord(width_);
    body.WriteWord(height_);
    if (HasColorTable(format_)) body.WriteByte(static_cast<uint32_t>(colorCount_ - 1));
    body.AddChunk(compressed_->data(), static_cast<int32_t>(compressed_->size()), compressed_);
    out.WriteTagHeader(alpha_ ? kTagDefineBitsLossless2 : kTagDefineBitsLossless,
                       body.TotalSize(), &body);
}

void CSwfJPEGTables::Write(CSwfStream& out) {
    CSwfStream body;
    body.AddChunk(data_.data(), ChunkLength(data_));
    out.WriteTagHeader(kTagJPEGTables, body.TotalSize(), &body);
}

}  // namespace kino::swf
