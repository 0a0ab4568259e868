/*
 * Decodes the bitmap tags for the dump. JPEG tags report their byte count and, when a
 * start-of-frame segment turns up while walking the marker segments, the image size in pixels.
 * Code 35 splits its body into JPEG data, whose length comes first, and the alpha bytes after it.
 * Lossless tags read their header and compute how many bytes the colour table and padded rows must
 * take. CheckInflated then runs zlib over the rest of the body and compares the inflated size with
 * that figure.
 */
#include "cli/swfdump_bitmaps.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "cli/swfdump_format.h"

namespace kino::cli::swfdump {

namespace {

// Width and height from the first start-of-frame segment of JPEG data, walking the
// marker segments; entropy-coded data is skipped up to the next real marker.
std::optional<std::pair<unsigned, unsigned>> JpegSize(const uint8_t* p, size_t n) {
    size_t i = 0;
    // Two bytes are needed to look at a marker; data that ends without a frame header gives no
    // size.
    while (i + 1 < n) {
        if (p[i] != 0xFF) {
            ++i;
            continue;
        }
        const uint8_t m = p[i + 1];
        // Fill bytes, stuffed zeros and markers without a length field are stepped over. A fill
        // byte moves on by one, so the following 0xFF is tried as a marker start; the others move
        // on by two.
        if (m == 0xFF || m == 0x00 || m == 0x01 || m == 0xD8 || m == 0xD9 || (m >= 0xD0 && m <= 0xD7)) {
            i += (m == 0xFF) ? 1 : 2;
            continue;
        }
        if (i + 3 >= n) break;
        // The segment length is big-endian and counts its own two bytes, so 2 + len lands on the
        // next marker.
        const size_t len = static_cast<size_t>(p[i + 2] << 8 | p[i + 3]);
        // Codes C0 to CF start a frame header, except C4, C8 and CC, which share the range.
        const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            // The frame header holds its length, a precision byte, then height and width, so bytes
            // up to i + 8 must exist. For example, FF C0 00 11 08 01 E0 02 80 gives 640 x 480.
            if (i + 8 >= n) break;
            const unsigned height = static_cast<unsigned>(p[i + 5] << 8 | p[i + 6]);
            const unsigned width = static_cast<unsigned>(p[i + 7] << 8 | p[i + 8]);
            return std::make_pair(width, height);
        }
        i += 2 + len;  // the scan for the next 0xFF resynchronises after SOS data
    }
    return std::nullopt;
}

// Without a frame header only the byte count is shown.
std::string JpegText(const uint8_t* p, size_t n) {
    std::string s = Fmt("JPEG %zu bytes", n);
    if (const auto size = JpegSize(p, n)) Add(s, ", %u x %u px", size->first, size->second);
    return s;
}

// Inflates lossless pixel data without keeping it, to check that the zlib stream
// holds exactly the colour table and the rows its header announces.
void CheckInflated(Reader& r, uint64_t expected, TagOut& t) {
    // If zlib cannot start, nothing is reported and the reader stays where it was.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return;
    zs.next_in = const_cast<Bytef*>(r.Here());
    // zlib counts input in a uInt, so longer input is capped.
    zs.avail_in = static_cast<uInt>(std::min<size_t>(r.Remaining(), UINT_MAX));
    // Output goes into one reused buffer, since only the byte count matters.
    uint8_t buf[16384];
    uint64_t total = 0;
    int ret = Z_OK;
    // Stopping once total passes expected bounds the work on a stream that inflates to far more.
    // Expected 100 with a 40000-byte stream ends after the first 16384-byte chunk, with ret still
    // Z_OK.
    while (total <= expected) {  // zlib makes progress or reports Z_BUF_ERROR
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        ret = inflate(&zs, Z_NO_FLUSH);
        total += sizeof buf - zs.avail_out;
        if (ret != Z_OK) break;
    }
    inflateEnd(&zs);
    const auto n = [](uint64_t v) { return static_cast<unsigned long long>(v); };
    t.Field(Fmt("zlib %zu bytes", r.Remaining()));
    // Only a stream end with the exact count is a clean result. Z_OK here means the loop stopped
    // on size; Z_BUF_ERROR means the input ran out before the stream ended.
    if (ret == Z_STREAM_END && total == expected) {
        t.Field(Fmt("inflates to %llu bytes", n(total)));
    } else if (ret == Z_STREAM_END) {
        t.Field(Fmt("inflates to %llu bytes, expected %llu: mismatch", n(total), n(expected)));
    } else if (ret == Z_OK) {
        t.Field(Fmt("inflates to more than the expected %llu bytes: mismatch", n(expected)));
    } else if (ret == Z_BUF_ERROR) {
        t.Field(Fmt("pixel data truncated after %llu of %llu bytes", n(total), n(expected)));
    } else {
        // Any other zlib error makes the data undecodable.
        r.Invalidate(Fmt("zlib error after %llu bytes", n(total)));
    }
    // Whatever inflate returned, the rest of the body is consumed.
    r.SkipRest();
}

}  // namespace

void DecodeDefineBits(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("id %u", r.U16()));
    // Code 35 prefixes its JPEG data with a 32-bit length, and whatever follows that data is
    // counted as alpha.
    if (t.code == 35) {
        const uint32_t jpegLength = r.U32();
        if (!r.Ok()) return;
        // A length past the body is shown as a number and Skip marks the reader truncated; no
        // pixel size is parsed.
        if (jpegLength > r.Remaining()) {
            t.Field(Fmt("JPEG length %u", jpegLength));
            r.Skip(jpegLength);
            return;
        }
        t.Field(JpegText(r.Here(), jpegLength));
        r.Skip(jpegLength);
        t.Field(Fmt("alpha %zu bytes", r.Remaining()));
    } else if (r.Ok()) {
        t.Field(JpegText(r.Here(), r.Remaining()));
    }
    r.SkipRest();
}

void DecodeJpegTables(Dumper&, Reader& r, TagOut& t) {
    t.Field(Fmt("%zu bytes", r.Remaining()));
    r.SkipRest();
}

void DecodeLossless(Dumper&, Reader& r, TagOut& t) {
    // Code 36 uses 4-byte colour-table entries and ARGB pixels; the others use 3-byte entries.
    const bool alpha = t.code == 36;
    t.Field(Fmt("id %u", r.U16()));
    const uint8_t format = r.U8();
    const uint16_t width = r.U16(), height = r.U16();
    if (!r.Ok()) return;
    uint64_t rowBytes = 0;
    uint32_t colours = 0;
    switch (format) {
        case 3:
            // The stored value is one less than the count, so 0..255 gives 1..256 colours. Rows of
            // one-byte indices are padded to a multiple of 4, so width 5 gives 8.
            colours = r.U8() + 1u;
            rowBytes = (width + 3u) & ~3u;
            t.Field(Fmt("format 3 (8-bit colour-mapped), %u x %u px, %u colours", width, height, colours));
            break;
        case 4:
            // Two bytes per pixel, padded the same way: width 5 gives 12.
            rowBytes = (width * 2u + 3u) & ~3u;
            t.Field(Fmt("format 4 (15-bit RGB), %u x %u px", width, height));
            break;
        case 5:
            // Four-byte pixels are already 4-aligned.
            rowBytes = width * 4u;
            t.Field(Fmt("format 5 (32-bit %s), %u x %u px", alpha ? "ARGB" : "RGB", width, height));
            break;
        default: r.Invalidate(Fmt("bitmap format %u", format)); return;
    }
    if (!r.Ok()) return;
    // The expected size is the colour table plus all rows. Format 3 with 16 colours, 5 x 2 px and
    // no alpha gives 16*3 + 8*2 = 64 bytes.
    CheckInflated(r, colours * (alpha ? 4u : 3u) + rowBytes * height, t);
}

}  // namespace kino::cli::swfdump
