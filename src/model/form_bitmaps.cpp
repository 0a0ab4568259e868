#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"
#include "model/foreignforms.h"
#include "model/form_common.h"
#include "swf/definebits.h"
#include "swf/jpegtables.h"

// Persistent forms of bitmap characters and the movie's JPEG tables.
//
// CDefineBits, after the CDefineObject part, carries its own version:
//
// Version 1 (read only) keeps just part of a bitmap: int32 m_alphaLength, int32
// m_colorCount, int32 m_dataLength, int32 m_tablesLength, uint8 m_format, int16
// m_height, int32 m_lossless, uint8 m_version, int16 m_width, then m_dataLength bytes
// of m_data; then for lossless kinds m_colorCount + 1 bytes of the colour table (RGB for
// lossless version 1, RGBA otherwise); for JPEG versions 2 and 3 m_alphaLength bytes of
// m_alpha, and for JPEG version 3 also m_tablesLength bytes of m_tables. The rest of a
// colour table, and the tables of a DefineBitsJPEG2 bitmap, were never stored.
//
// Version 2 (written) keeps every member whatever the kind:
//   int32 2
//   int32 m_lossless, uint8 m_version, int16 m_width, int16 m_height, uint8 m_format,
//   int32 m_colorCount
//   five byte blocks, each an int32 length then that many bytes, in this order:
//   m_data, m_tables, m_alpha, m_paletteRgb, m_paletteRgba
//
// A negative length that stands for bytes to read is refused as a malformed file.

namespace kino::model {

namespace {

using Cause = CArchiveException::Cause;

constexpr int32_t kBitsFormOld = 1;
constexpr int32_t kBitsFormCurrent = 2;

int32_t BlockLength(const std::vector<uint8_t>& block) {
    if (block.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw CArchiveException(Cause::Generic);
    return static_cast<int32_t>(block.size());
}

// A block of a stored length; the bytes must be there before anything is allocated.
std::vector<uint8_t> ReadBlock(CArchiveReader& ar, int32_t length) {
    if (length < 0) throw CArchiveException(Cause::BadFormat);
    return ar.ReadBytes(static_cast<size_t>(length));
}

void WriteLengthAndBlock(CArchiveWriter& ar, const std::vector<uint8_t>& block) {
    ar.WriteInt(BlockLength(block));
    ar.WriteBytes(block);
}

std::vector<uint8_t> ReadLengthAndBlock(CArchiveReader& ar) { return ReadBlock(ar, ar.ReadInt()); }

void ReadBitsOld(CArchiveReader& ar, swf::CDefineBits& b) {
    const int32_t alphaLength = ar.ReadInt();
    b.m_colorCount = ar.ReadInt();
    const int32_t dataLength = ar.ReadInt();
    const int32_t tablesLength = ar.ReadInt();
    b.m_format = ar.ReadByte();
    b.m_height = ar.ReadShort();
    b.m_lossless = ar.ReadInt();
    b.m_version = ar.ReadByte();
    b.m_width = ar.ReadShort();
    b.m_data = ReadBlock(ar, dataLength);

    if (b.m_lossless != 0) {
        if (b.m_colorCount < 0) throw CArchiveException(Cause::BadFormat);
        // count + 1 stays within int64 for any int32 count.
        const size_t stored = static_cast<size_t>(int64_t{b.m_colorCount} + 1);
        const std::vector<uint8_t> head = ar.ReadBytes(stored);
        // Room for count + 1 entries; only the first count + 1 bytes were stored.
        const size_t entryBytes = b.m_version == 1 ? 3 : 4;
        std::vector<uint8_t> table(stored * entryBytes, 0);
        std::copy(head.begin(), head.end(), table.begin());
        (b.m_version == 1 ? b.m_paletteRgb : b.m_paletteRgba) = std::move(table);
    } else if (b.m_version == 2 || b.m_version == 3) {
        b.m_alpha = ReadBlock(ar, alphaLength);
        if (b.m_version == 3) b.m_tables = ReadBlock(ar, tablesLength);
    }
}

void ReadBitsCurrent(CArchiveReader& ar, swf::CDefineBits& b) {
    b.m_lossless = ar.ReadInt();
    b.m_version = ar.ReadByte();
    b.m_width = ar.ReadShort();
    b.m_height = ar.ReadShort();
    b.m_format = ar.ReadByte();
    b.m_colorCount = ar.ReadInt();
    b.m_data = ReadLengthAndBlock(ar);
    b.m_tables = ReadLengthAndBlock(ar);
    b.m_alpha = ReadLengthAndBlock(ar);
    b.m_paletteRgb = ReadLengthAndBlock(ar);
    b.m_paletteRgba = ReadLengthAndBlock(ar);
}

void WriteDefineBits(CArchiveWriter& ar, const swf::CDefineBits& b) {
    WriteDefineObjectForm(ar, b);
    ar.WriteInt(kBitsFormCurrent);
    ar.WriteInt(b.m_lossless);
    ar.WriteByte(b.m_version);
    ar.WriteShort(b.m_width);
    ar.WriteShort(b.m_height);
    ar.WriteByte(b.m_format);
    ar.WriteInt(b.m_colorCount);
    WriteLengthAndBlock(ar, b.m_data);
    WriteLengthAndBlock(ar, b.m_tables);
    WriteLengthAndBlock(ar, b.m_alpha);
    WriteLengthAndBlock(ar, b.m_paletteRgb);
    WriteLengthAndBlock(ar, b.m_paletteRgba);
}

// Files written before the current form give 1 (older readers never checked it); a
// later version has a layout this reader cannot know.
void ReadDefineBits(CArchiveReader& ar, swf::CDefineBits& b, uint32_t) {
    ReadDefineObjectForm(ar, b);
    const int32_t version = ar.ReadInt();
    if (version > kBitsFormCurrent) throw CArchiveException(Cause::BadFormat);
    if (version <= kBitsFormOld)
        ReadBitsOld(ar, b);
    else
        ReadBitsCurrent(ar, b);
}

void WriteJpegTables(CArchiveWriter& ar, const swf::CJPEGTables& t) {
    WriteFormVersion(ar);
    WriteLengthAndBlock(ar, t.m_data);
}

void ReadJpegTables(CArchiveReader& ar, swf::CJPEGTables& t, uint32_t) {
    SkipFormVersion(ar);
    t.m_data = ReadLengthAndBlock(ar);
}

}  // namespace

void RegisterBitmapForms() {
    RegisterForm<swf::CDefineBits, swf::CDefineBits>("CDefineBits", 1, &WriteDefineBits,
                                                     &ReadDefineBits);
    RegisterForm<swf::CJPEGTables, swf::CJPEGTables>("CJPEGTables", 1, &WriteJpegTables,
                                                     &ReadJpegTables);
}

}  // namespace kino::model
