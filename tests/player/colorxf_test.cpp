// Colour transforms on pixels: the table-driven run over many pixels gives what the
// transform gives one pixel at a time, and nested transforms concatenate.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "player/colorxf.h"

namespace kino::player {
namespace {

// Each list gives the channels in the order red, green, blue, alpha, as the nested test's numbers
// show.
ColorXf Xf(std::initializer_list<double> mult, std::initializer_list<double> add) {
    ColorXf xf;
    std::copy(mult.begin(), mult.end(), xf.mult);
    std::copy(add.begin(), add.end(), xf.add);
    return xf;
}

TEST(ColorXf, PixelTablesAgreeWithThePixelByPixelTransform) {
    const ColorXf transforms[] = {
        Xf({1, 1, 1, 1}, {0, 0, 0, 0}),
        Xf({0.9, 1, 0.8, 1}, {40, -20, 10, 0}),
        Xf({0, 0, 0, 0.25}, {-255, -255, -255, 0}),  // a drop shadow
        Xf({2, 0.5, 1, 0.5}, {0, 0, 0, 64}),          // alpha added: clear pixels show
        Xf({-1, 1, 1, 1.5}, {255, 0, 0, -10}),
    };
    // A fixed seed gives the same 2000 pixels on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Fixed edge cases: clear, opaque black, opaque white, half-alpha grey and nearly clear.
    std::vector<uint32_t> pixels{0x00000000u, 0xFF000000u, 0xFFFFFFFFu, 0x80808080u, 0x01010101u};
    for (int i = 0; i < 2000; ++i) {
        const uint32_t a = random() % 256;
        // Each colour channel is drawn from 0 to a, so every pixel is a valid premultiplied one,
        // and a clear pixel gets all zeros.
        const auto channel = [&] { return a == 0 ? 0u : static_cast<uint32_t>(random() % (a + 1)); };
        pixels.push_back(a << 24 | channel() << 16 | channel() << 8 | channel());
    }
    for (const ColorXf& xf : transforms) {
        std::vector<uint32_t> out(pixels.size());
        // The table-driven run covers the whole buffer in one call; each result is then checked
        // against ApplyPremultiplied on the same pixel.
        CPixelTransform(xf).Apply(pixels.data(), out.data(), pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t expected = xf.ApplyPremultiplied(pixels[i]);
            for (int shift : {0, 8, 16, 24}) {
                const int got = static_cast<int>((out[i] >> shift) & 0xFF);
                const int want = static_cast<int>((expected >> shift) & 0xFF);
                // The tables and the direct computation may round differently, so each byte may be
                // off by one.
                ASSERT_LE(std::abs(got - want), 1)
                    << std::hex << "pixel " << pixels[i] << " gave " << out[i] << " not " << expected;
            }
        }
    }
}

TEST(ColorXf, NestedTransformsApplyTheChildFirst) {
    const ColorXf child = Xf({0.5, 1, 1, 1}, {100, 0, 0, 0});
    const ColorXf parent = Xf({2, 1, 1, 0.5}, {0, 10, 0, 0});
    const QColor color = Concat(parent, child).Apply({100, 100, 100, 255});
    // Red: (100 * 0.5 + 100) * 2 = 300, held at 255; green 110; alpha 127.
    EXPECT_EQ(color.red(), 255);
    EXPECT_EQ(color.green(), 110);
    // Blue has multiplier 1 and offset 0 in both transforms, so it stays 100.
    EXPECT_EQ(color.blue(), 100);
    EXPECT_EQ(color.alpha(), 127);
}

}  // namespace
}  // namespace kino::player
