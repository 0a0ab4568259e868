#include "platform/imagecodec.h"

#include <stb_image.h>
#include <stb_image_resize.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace kino::platform {

namespace {

// Decoding stops at the first warning, so a truncated or damaged JPEG is refused rather
// than shown half grey; a progressive JPEG may have at most 500 scans, so a small file
// cannot keep the decoder busy for minutes. The accurate integer DCT gives the same
// result with or without the CPU's vector instructions.
constexpr int kDecodeFlags = TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
// TurboJPEG also reads TJ_OPTIMIZE, TJ_RESTART, TJ_ARITHMETIC and TJ_PROGRESSIVE from the
// environment when it encodes; none is set for the program, and the encoder's output is
// then baseline with the standard Huffman tables.
constexpr int kEncodeFlags = TJFLAG_ACCURATEDCT;

class CTurboJpeg {
public:
    explicit CTurboJpeg(tjhandle handle) : m_handle(handle) {}
    ~CTurboJpeg() {
        if (m_handle != nullptr) tjDestroy(m_handle);
    }
    CTurboJpeg(const CTurboJpeg&) = delete;
    CTurboJpeg& operator=(const CTurboJpeg&) = delete;
    tjhandle Get() const { return m_handle; }

private:
    tjhandle m_handle;
};

struct TjFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

struct StbiFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

size_t RgbBytes(int64_t width, int64_t height) { return static_cast<size_t>(width * height) * 3; }

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// Colour values of an Adobe CMYK JPEG are stored inverted (255 = no ink), so each
// channel times the inverted black gives the RGB value directly.
void CmykToRgb(const std::vector<uint8_t>& cmyk, std::vector<uint8_t>& rgb) {
    const size_t pixels = cmyk.size() / 4;
    rgb.resize(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned k = cmyk[i * 4 + 3];
        for (size_t c = 0; c < 3; ++c) {
            rgb[i * 3 + c] = static_cast<uint8_t>((cmyk[i * 4 + c] * k + 127) / 255);
        }
    }
}

// The smallest DCT scale, at most 1, whose result still covers minWidth x minHeight.
tjscalingfactor PickScale(int width, int height, int32_t minWidth, int32_t minHeight) {
    tjscalingfactor best{1, 1};
    if (minWidth <= 0 || minHeight <= 0) return best;
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    if (factors == nullptr) return best;
    for (int i = 0; i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom) continue;
        if (TJSCALED(width, f) < minWidth || TJSCALED(height, f) < minHeight) continue;
        if (f.num * best.denom < best.num * f.denom) best = f;
    }
    return best;
}

std::optional<RgbImage> DecodeJpeg(std::span<const uint8_t> bytes, int32_t minWidth,
                                   int32_t minHeight) {
    CTurboJpeg tj(tjInitDecompress());
    if (tj.Get() == nullptr) return std::nullopt;
    // TurboJPEG takes a non-const buffer in this version but never writes to it.
    auto* data = const_cast<unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(tj.Get(), data, size, &width, &height, &subsampling, &colorspace) != 0)
        return std::nullopt;
    if (!IsImageSizeAllowed(width, height)) return std::nullopt;

    const tjscalingfactor scale = PickScale(width, height, minWidth, minHeight);
    RgbImage image;
    image.width = TJSCALED(width, scale);
    image.height = TJSCALED(height, scale);
    // Ink colours cannot be converted to RGB by the decoder itself.
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    if (cmyk) {
        std::vector<uint8_t> inks(static_cast<size_t>(image.width) * image.height * 4);
        if (tjDecompress2(tj.Get(), data, size, inks.data(), image.width, 0, image.height,
                          TJPF_CMYK, kDecodeFlags) != 0)
            return std::nullopt;
        CmykToRgb(inks, image.pixels);
    } else {
        image.pixels.resize(RgbBytes(image.width, image.height));
        if (tjDecompress2(tj.Get(), data, size, image.pixels.data(), image.width, 0, image.height,
                          TJPF_RGB, kDecodeFlags) != 0)
            return std::nullopt;
    }
    return image;
}

uint32_t Le16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at] | (b[at + 1] << 8));
}
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return Le16(b, at) | (Le16(b, at + 2) << 16);
}

// What the BMP reader does not check itself. It takes missing bytes for black, so the
// file must hold all its rows; it reads any pixel index from a colour table of 256
// entries of which only those in the file are set, so every index must name one of
// those; and it takes a negative compression code for none. Only uncompressed and
// bit-field files pass, the two kinds it reads.
bool IsWholeBmp(std::span<const uint8_t> bytes) {
    if (bytes.size() < 26) return false;
    const int64_t offset = Le32(bytes, 10);
    const int64_t headerSize = Le32(bytes, 14);
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
    if (headerSize == 12) {  // OS/2 header
        width = Le16(bytes, 18);
        height = Le16(bytes, 20);
        bitsPerPixel = Le16(bytes, 24);
    } else {
        if (bytes.size() < 34) return false;
        width = static_cast<int32_t>(Le32(bytes, 18));
        height = static_cast<int32_t>(Le32(bytes, 22));
        bitsPerPixel = Le16(bytes, 28);
        compression = Le32(bytes, 30);
    }
    constexpr uint32_t kRgb = 0, kBitFields = 3;
    if (compression != kRgb && compression != kBitFields) return false;
    if (height < 0) height = -height;
    if (!IsImageSizeAllowed(width, height)) return false;
    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return false;
    }
    const int64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
    if (offset + stride * height > static_cast<int64_t>(bytes.size())) return false;
    if (bitsPerPixel > 8) return true;

    // The colour table fills the space between the header and the pixels, counted the
    // way the reader counts it (for the OS/2 header, 12 bytes short).
    const int64_t colours = headerSize == 12 ? (offset - 38) / 3 : (offset - 14 - headerSize) / 4;
    if (colours < 1 || colours > 256 || compression != kRgb) return false;
    const unsigned mask = (1u << bitsPerPixel) - 1;
    for (int64_t y = 0; y < height; ++y) {
        const size_t row = static_cast<size_t>(offset + y * stride);
        for (int64_t bit = 0; bit < width * bitsPerPixel; bit += bitsPerPixel) {
            const unsigned shift = static_cast<unsigned>(8 - bitsPerPixel - bit % 8);
            const unsigned index = (bytes[row + static_cast<size_t>(bit / 8)] >> shift) & mask;
            if (index >= colours) return false;
        }
    }
    return true;
}

// The GIF reader ends a frame quietly where the file ends: the first image's data must
// reach its closing empty block.
bool HoldsFirstFrame(std::span<const uint8_t> bytes) {
    size_t at = 13;
    if (bytes.size() < at) return false;
    const auto paletteBytes = [](uint8_t flags) -> size_t {
        return (flags & 0x80) != 0 ? size_t{3} << ((flags & 7) + 1) : 0;
    };
    at += paletteBytes(bytes[10]);
    // Sub-blocks: a length byte and that many bytes, up to a length of 0.
    const auto skipBlocks = [&]() {
        while (at < bytes.size()) {
            const uint8_t length = bytes[at++];
            if (length == 0) return true;
            at += length;
        }
        return false;
    };
    while (at < bytes.size()) {
        const uint8_t introducer = bytes[at++];
        if (introducer == 0x21) {  // extension: its label, then sub-blocks
            ++at;
            if (!skipBlocks()) return false;
        } else if (introducer == 0x2C) {  // image: descriptor, palette, code size, data
            if (at + 9 > bytes.size()) return false;
            at += 9 + paletteBytes(bytes[at + 8]) + 1;
            return skipBlocks();
        } else {
            return false;
        }
    }
    return false;
}

uint32_t Be32(std::span<const uint8_t> b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The PNG reader grows its buffer for the compressed data by the length each data chunk
// claims before it reads a byte of it, doubling as it goes: a file of a few bytes whose
// chunk claims a gigabyte costs two. Every chunk up to the closing IEND must therefore
// lie within the file: its length and type, its data and its checksum (but for the
// closing chunk's checksum, which the reader never gets to).
bool HoldsWholePngChunks(std::span<const uint8_t> bytes) {
    constexpr size_t kSignature = 8, kLengthAndType = 8, kChecksum = 4;
    if (bytes.size() < kSignature) return false;
    size_t at = kSignature;
    while (bytes.size() - at >= kLengthAndType) {
        const size_t length = Be32(bytes, at);
        const size_t after = bytes.size() - at - kLengthAndType;
        if (length > after) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        if (after - length < kChecksum) return false;
        at += kLengthAndType + length + kChecksum;
    }
    return false;
}

// The PNG reader keeps the colour table in 256 entries of which only those in the file
// are set, and reads any pixel index from it. The file's first table is therefore
// handed over filled up to 256 entries with black: an index past the file's table
// gives black, not whatever the reader's memory held. Empty when there is nothing to
// fill (the reader ignores chunk checksums, so the new chunk keeps the old one).
std::vector<uint8_t> WithFullPngPalette(std::span<const uint8_t> bytes) {
    constexpr size_t kFullTable = 256 * 3;
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const size_t length = Be32(bytes, at);
        if (length > bytes.size() - at - 12) break;
        const uint8_t* type = bytes.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) break;
        if (std::memcmp(type, "PLTE", 4) == 0) {
            if (length % 3 != 0 || length >= kFullTable) break;
            std::vector<uint8_t> out(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(at));
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(static_cast<uint8_t>(kFullTable >> shift));
            const auto data = bytes.begin() + static_cast<ptrdiff_t>(at + 4);
            out.insert(out.end(), data, data + static_cast<ptrdiff_t>(4 + length));
            out.resize(out.size() + kFullTable - length, 0);
            out.insert(out.end(), data + static_cast<ptrdiff_t>(4 + length), bytes.end());
            return out;
        }
        at += 12 + length;
    }
    return {};
}

// The size the header of a BMP, PNG or GIF declares. The reader gives a top-down BMP
// (stored with a negative height) its negative height here, though it decodes it
// upright.
std::optional<ImageSize> StbSize(std::span<const uint8_t> bytes) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                              &channels) == 0)
        return std::nullopt;
    if (height < 0 && height != INT_MIN) height = -height;
    if (!IsImageSizeAllowed(width, height)) return std::nullopt;
    return ImageSize{width, height};
}

// BMP, PNG and GIF. Decoded with alpha so that transparent pixels (a GIF's transparent
// colour, a PNG's alpha channel) come out white, like the paper a picture is placed on,
// rather than whatever colour happens to hide behind them.
std::optional<RgbImage> DecodeWithStb(std::span<const uint8_t> bytes, ImageFormat format) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    if (format == ImageFormat::Bmp && !IsWholeBmp(bytes)) return std::nullopt;
    if (format == ImageFormat::Gif && !HoldsFirstFrame(bytes)) return std::nullopt;
    if (format == ImageFormat::Png && !HoldsWholePngChunks(bytes)) return std::nullopt;
    if (!StbSize(bytes)) return std::nullopt;
    std::vector<uint8_t> filled;
    if (format == ImageFormat::Png) {
        filled = WithFullPngPalette(bytes);
        if (!filled.empty()) {
            if (filled.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
            bytes = filled;
        }
    }

    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, StbiFree> rgba(stbi_load_from_memory(
        bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    if (!rgba || !IsImageSizeAllowed(width, height)) return std::nullopt;

    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(RgbBytes(width, height));
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const stbi_uc* in = rgba.get();
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned alpha = in[i * 4 + 3];
        for (size_t c = 0; c < 3; ++c) {
            const unsigned value = in[i * 4 + c];
            image.pixels[i * 3 + c] =
                static_cast<uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
    return image;
}

}  // namespace

bool IsImageSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

ImageFormat DetectImageFormat(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return ImageFormat::Jpeg;
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return ImageFormat::Png;
    if (StartsWith(bytes, {'G', 'I', 'F', '8', '7', 'a'}) ||
        StartsWith(bytes, {'G', 'I', 'F', '8', '9', 'a'}))
        return ImageFormat::Gif;
    if (StartsWith(bytes, {'B', 'M'})) return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> bytes) {
    switch (DetectImageFormat(bytes)) {
        case ImageFormat::Jpeg: {
            CTurboJpeg tj(tjInitDecompress());
            int width = 0;
            int height = 0;
            int subsampling = 0;
            int colorspace = 0;
            if (tj.Get() == nullptr ||
                tjDecompressHeader3(tj.Get(), const_cast<unsigned char*>(bytes.data()),
                                    static_cast<unsigned long>(bytes.size()), &width, &height,
                                    &subsampling, &colorspace) != 0 ||
                !IsImageSizeAllowed(width, height))
                return std::nullopt;
            return ImageSize{width, height};
        }
        case ImageFormat::Bmp:
        case ImageFormat::Png:
        case ImageFormat::Gif:
            return StbSize(bytes);
        case ImageFormat::Unknown:
            break;
    }
    return std::nullopt;
}

std::optional<RgbImage> DecodeImage(std::span<const uint8_t> bytes) {
    return DecodeImageAtLeast(bytes, 0, 0);
}

std::optional<RgbImage> DecodeImageAtLeast(std::span<const uint8_t> bytes, int32_t minWidth,
                                           int32_t minHeight) {
    const ImageFormat format = DetectImageFormat(bytes);
    switch (format) {
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes, minWidth, minHeight);
        case ImageFormat::Bmp:
        case ImageFormat::Png:
        case ImageFormat::Gif:
            return DecodeWithStb(bytes, format);
        case ImageFormat::Unknown:
            break;
    }
    return std::nullopt;
}

std::optional<RgbImage> ResampleImage(const RgbImage& image, int32_t width, int32_t height) {
    if (!IsImageSizeAllowed(image.width, image.height) ||
        image.pixels.size() != RgbBytes(image.width, image.height) ||
        !IsImageSizeAllowed(width, height))
        return std::nullopt;
    if (width == image.width && height == image.height) return image;

    // The cubic filter that interpolates keeps a pixel where the scale is 1 (the
    // library's own choice would soften that axis) and stays sharp when enlarging; the
    // Mitchell filter avoids ringing when shrinking.
    const auto filterFor = [](int32_t from, int32_t to) {
        return to >= from ? STBIR_FILTER_CATMULLROM : STBIR_FILTER_MITCHELL;
    };
    RgbImage out;
    out.width = width;
    out.height = height;
    out.pixels.resize(RgbBytes(width, height));
    if (stbir_resize(image.pixels.data(), image.width, image.height, 0, out.pixels.data(), width,
                     height, 0, STBIR_TYPE_UINT8, 3, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP,
                     STBIR_EDGE_CLAMP, filterFor(image.width, width),
                     filterFor(image.height, height), STBIR_COLORSPACE_LINEAR, nullptr) == 0)
        return std::nullopt;
    return out;
}

void PrepareJpegEncoder() {
    // TurboJPEG lets these variables switch on optimised, restart-marked, arithmetic or
    // progressive coding; the last two give files a movie cannot show, and any of them
    // would make the same picture encode to other bytes.
    static std::once_flag cleared;
    std::call_once(cleared, [] {
        for (const char* name : {"TJ_OPTIMIZE", "TJ_RESTART", "TJ_ARITHMETIC", "TJ_PROGRESSIVE"})
            unsetenv(name);
    });
}

std::vector<uint8_t> EncodeJpeg(const RgbImage& image, int32_t quality) {
    PrepareJpegEncoder();
    if (!IsImageSizeAllowed(image.width, image.height) ||
        image.pixels.size() != RgbBytes(image.width, image.height))
        return {};
    CTurboJpeg tj(tjInitCompress());
    if (tj.Get() == nullptr) return {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int rc =
        tjCompress2(tj.Get(), image.pixels.data(), image.width, 0, image.height, TJPF_RGB, &buffer,
                    &size, TJSAMP_420, std::clamp(quality, 0, 100), kEncodeFlags);
    const std::unique_ptr<unsigned char, TjFree> owned(buffer);
    if (rc != 0 || buffer == nullptr) return {};
    return std::vector<uint8_t>(buffer, buffer + size);
}

std::vector<uint8_t> ReencodeJpeg(std::span<const uint8_t> jpeg, int32_t width, int32_t height,
                                  int32_t quality) {
    if (!IsImageSizeAllowed(width, height)) return {};
    const std::optional<RgbImage> decoded = DecodeImageAtLeast(jpeg, width, height);
    if (!decoded) return {};
    const std::optional<RgbImage> resampled = ResampleImage(*decoded, width, height);
    if (!resampled) return {};
    return EncodeJpeg(*resampled, quality);
}

}  // namespace kino::platform
