// libFuzzer entry for the picture decoders: any bytes must be refused or decoded without a
// read out of bounds, a crash or a hang, and a decoded picture must resample and encode
// to a JPEG that decodes again at the size asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "platform/imagecodec.h"


namespace {

using namespace kino::platform;

// Pictures this large only cost time here; that the limits let them through is tested
// by the unit tests. The resampler's set-up grows with input width times output width,
// so a long side alone, a few pixels high, is slow too.
constexpr int64_t kMaxFuzzPixels = 1 << 20;
constexpr int32_t kMaxFuzzSide = 2048;

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckJpegOfSize(const std::vector<uint8_t>& jpeg, int32_t width, int32_t height) {
    const std::optional<RgbImage> back = DecodeImage(jpeg);
    Check(back && back->width == width && back->height == height &&
          back->pixels.size() == static_cast<size_t>(width) * height * 3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::optional<ImageSize> declared = ReadImageSize(bytes);
    if (declared && (int64_t{declared->width} * declared->height > kMaxFuzzPixels ||
                     declared->width > kMaxFuzzSide || declared->height > kMaxFuzzSide))
        return 0;

    const std::optional<RgbImage> image = DecodeImage(bytes);
    if (!image) return 0;
    // Whatever decodes had a readable size within the limits, and that size.
    Check(declared && declared->width == image->width && declared->height == image->height);
    Check(image->pixels.size() == static_cast<size_t>(image->width) * image->height * 3);

    // The last byte picks the quality and the target size, so the corpus explores them.
    const uint8_t knob = bytes.back();
    const int32_t quality = knob % 101;
    const int32_t width = image->width / (1 + knob % 4) + 1;
    const int32_t height = image->height / (1 + (knob >> 2) % 4) + 1;

    const std::optional<RgbImage> scaled = DecodeImageAtLeast(bytes, width, height);
    Check(scaled.has_value());
    Check(scaled->width <= image->width && scaled->height <= image->height);
    Check(scaled->width >= width || scaled->width == image->width);
    Check(scaled->height >= height || scaled->height == image->height);

    const std::optional<RgbImage> resampled = ResampleImage(*scaled, width, height);
    Check(resampled && resampled->width == width && resampled->height == height);
    CheckJpegOfSize(EncodeJpeg(*resampled, quality), width, height);

    const std::vector<uint8_t> reencoded = ReencodeJpeg(bytes, width, height, quality);
    Check(ReencodeJpeg(bytes, width, height, quality) == reencoded);
    CheckJpegOfSize(reencoded, width, height);
    return 0;
}
