#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Pictures in and out: decoding picture files, resampling, and baseline JPEG encoding.
// Every function is pure and keeps no state between calls, so any number of threads may
// call them at once. Output depends only on the input: the same bytes in give the same
// bytes out.

namespace kino::platform {

// The largest picture decoded, resampled or encoded. A header that declares more is
// refused before any pixel memory is allocated: a file of a few bytes can claim
// 60000 x 60000 pixels. 64 megapixels is the largest camera photo worth taking in,
// and 16384 is what one side of such a photo may reach.
inline constexpr int32_t kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = int64_t{64} * 1024 * 1024;

// Whether a width and height lie within the limits above (both at least 1).
bool IsImageSizeAllowed(int64_t width, int64_t height);

// The picture file formats, recognised by their first bytes whatever the file is called.
enum class ImageFormat { Unknown, Jpeg, Bmp, Png, Gif };
ImageFormat DetectImageFormat(std::span<const uint8_t> bytes);

// 8-bit RGB pixels, rows from top to bottom, 3 bytes a pixel, no padding.
struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

struct ImageSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The size a picture file declares, read from its header alone; nothing for an unknown
// format, a damaged header or a size over the limits.
std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> bytes);

// Decodes a JPEG, BMP, PNG or GIF file (of a GIF, its first frame). Transparent and
// partly transparent pixels are laid over white. Nothing for an unknown format, a
// size over the limits, or damaged or truncated data.
std::optional<RgbImage> DecodeImage(std::span<const uint8_t> bytes);

// As DecodeImage, but a JPEG larger than minWidth x minHeight on both axes is decoded
// at the smallest of the decoder's DCT scales (1/8 to 1) that still gives at least
// that size: far cheaper than a full decode when the result will be shrunk anyway.
// Other formats, and sizes of 0 or less, decode at full size.
std::optional<RgbImage> DecodeImageAtLeast(std::span<const uint8_t> bytes, int32_t minWidth,
                                           int32_t minHeight);

// The picture resampled to width x height: a Mitchell filter on an axis that shrinks,
// Catmull-Rom on one that grows or keeps its size (which then keeps its pixels
// exactly). Nothing for an empty picture or a target size outside the limits.
std::optional<RgbImage> ResampleImage(const RgbImage& image, int32_t width, int32_t height);

// Clears the environment variables through which TurboJPEG would change how it encodes,
// once per process. EncodeJpeg calls it; a program that starts other processes from
// other threads calls it first, since it changes the environment.
void PrepareJpegEncoder();

// A complete baseline JPEG file (JFIF, 4:2:0 chroma) of the picture at quality 0 (worst)
// to 100 (best); values outside are taken as the nearer end. Empty on failure.
std::vector<uint8_t> EncodeJpeg(const RgbImage& image, int32_t quality);

// A JPEG file decoded, resampled to width x height and encoded again at quality (as
// EncodeJpeg takes it): what a movie holds for a picture at its export size. Empty
// when the file cannot be decoded or the size lies outside the limits.
std::vector<uint8_t> ReencodeJpeg(std::span<const uint8_t> jpeg, int32_t width, int32_t height,
                                  int32_t quality);

}  // namespace kino::platform
