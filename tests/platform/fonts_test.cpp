#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/fonts.h"

// The numbers below come from the design units of the metric-compatible faces
// (2048 per EM): Arial's ascent 1854 and descent 434, 'a' advancing 1139, 'A' and 'V'
// 1366 each with a kerning of -152, 'I' drawn from x 189 to 380 and advancing 569.
namespace kino::platform {
namespace {

std::shared_ptr<const CFontFace> Open(const std::string& face, int32_t height, int32_t weight = 400,
                                      bool italic = false) {
    auto opened = CFontFace::Open({face, height, weight, italic});
    EXPECT_NE(opened, nullptr) << face;
    return opened;
}

std::string FileName(const CFontFace& face) {
    const std::string& path = face.FilePath();
    return path.substr(path.find_last_of('/') + 1);
}

// Windows faces resolve to their metric-compatible Liberation twins, style for style.
TEST(Fonts, WindowsFacesResolveToLiberation) {
    const struct {
        const char* face;
        int32_t weight;
        bool italic;
        const char* family;
        const char* file;
    } cases[] = {
        {"Arial", 400, false, "Liberation Sans", "LiberationSans-Regular.ttf"},
        {"Arial", 700, false, "Liberation Sans", "LiberationSans-Bold.ttf"},
        {"Arial", 400, true, "Liberation Sans", "LiberationSans-Italic.ttf"},
        {"Arial", 700, true, "Liberation Sans", "LiberationSans-BoldItalic.ttf"},
        {"Times New Roman", 400, false, "Liberation Serif", "LiberationSerif-Regular.ttf"},
    };
    for (const auto& c : cases) {
        const auto face = Open(c.face, -320, c.weight, c.italic);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->FamilyName(), c.family) << c.face;
        EXPECT_EQ(FileName(*face), c.file) << c.face << " " << c.weight << " " << c.italic;
        EXPECT_FALSE(face->IsSimulatedBold());
        EXPECT_FALSE(face->IsSimulatedItalic());
    }
}

// A face that is not installed is replaced by the best match, which draws as usual.
TEST(Fonts, AMissingFaceFallsBackToAnInstalledOne) {
    const auto face = Open("Kinorama No Such Face", -320);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->FamilyName().empty());
    EXPECT_GT(face->Metrics().emSquare, 0);
    EXPECT_GT(face->Advance('A'), 0);
    std::vector<FontContour> contours;
    std::string error;
    EXPECT_TRUE(face->GlyphOutline('A', contours, error)) << error;
    EXPECT_FALSE(contours.empty());
}

TEST(Fonts, MetricsAtACharacterOrCellHeight) {
    const auto face = Open("Arial", -320);
    ASSERT_NE(face, nullptr);
    const FontMetrics& m = face->Metrics();
    EXPECT_EQ(m.emSquare, 2048);
    EXPECT_EQ(m.pixelsPerEm, 320);
    EXPECT_EQ(m.ascent, 290);  // 1854 × 320 / 2048 = 289.7
    EXPECT_EQ(m.descent, 68);  // 434 × 320 / 2048 = 67.8
    EXPECT_EQ(m.height, 358);
    EXPECT_EQ(m.macDescent, -68);

    // A positive height is the cell: 358 pixels of cell are 320 per EM again.
    const auto cell = Open("Arial", 358);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Metrics().pixelsPerEm, 320);
    const auto fallback = Open("Arial", 0);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Metrics().pixelsPerEm, 16);
}

TEST(Fonts, AdvancesKerningAndExtents) {
    const auto face = Open("Arial", -320);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Advance('a'), 178);        // 177.97
    EXPECT_EQ(face->Advance('A'), 213);        // 213.4
    EXPECT_EQ(face->Kerning('A', 'V'), -24);   // -23.75
    EXPECT_EQ(face->Kerning('a', 'b'), 0);
    EXPECT_EQ(face->PlacementAdvances("AVa"),
              (std::vector<int32_t>{213 - 24, 213 + face->Kerning('V', 'a'), 178}));
    EXPECT_TRUE(face->PlacementAdvances("").empty());

    int32_t width = 0, height = 0;
    face->TextExtent("AVa", width, height);  // kerning is not part of the extent
    EXPECT_EQ(width, 213 + 213 + 178);
    EXPECT_EQ(height, 358);
    face->TextExtent("", width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 358);

    // Windows-1252 bytes: 0x80 is the euro sign, which Arial advances 1139 units.
    EXPECT_EQ(face->Advance(0x80), 178);
}

TEST(Fonts, AbcWidthsCoverTheBlackBox) {
    const auto face = Open("Arial", -320);
    ASSERT_NE(face, nullptr);
    // 'I' from 29.5 to 59.4 pixels, advancing 88.9.
    const AbcWidths i = face->Abc('I');
    EXPECT_EQ(i.a, 29);
    EXPECT_EQ(i.b, 31);
    EXPECT_EQ(i.c, 29);
    const AbcWidths space = face->Abc(' ');
    EXPECT_EQ(space.a, 0);
    EXPECT_EQ(space.b, 0);
    EXPECT_EQ(space.c, 89);
}

// At one pixel per design unit, outline points are the design points in 16.16.
TEST(Fonts, OutlinesComeInNativeRecords) {
    const auto face = Open("Arial", -2048);
    ASSERT_NE(face, nullptr);
    const auto P = [](int32_t x, int32_t y) { return FontPoint{x * 65536, y * 65536}; };
    std::vector<FontContour> contours;
    std::string error;

    ASSERT_TRUE(face->GlyphOutline('I', contours, error)) << error;
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].start, P(189, 0));
    ASSERT_EQ(contours[0].curves.size(), 1u);
    EXPECT_EQ(contours[0].curves[0].kind, FontCurve::Kind::Line);
    EXPECT_EQ(contours[0].curves[0].points, (std::vector<FontPoint>{P(189, 1409), P(380, 1409), P(380, 0)}));

    // 'o': runs of control points end on the next on-curve point, and the last run
    // closes on the start.
    ASSERT_TRUE(face->GlyphOutline('o', contours, error)) << error;
    ASSERT_EQ(contours.size(), 2u);
    const FontContour& outer = contours[0];
    EXPECT_EQ(outer.start, P(1053, 542));
    ASSERT_EQ(outer.curves.size(), 4u);
    for (const FontCurve& c : outer.curves) EXPECT_EQ(c.kind, FontCurve::Kind::QSpline);
    EXPECT_EQ(outer.curves[0].points, (std::vector<FontPoint>{P(1053, 258), P(803, -20), P(565, -20)}));
    EXPECT_EQ(outer.curves[2].points, (std::vector<FontPoint>{P(86, 1102), P(571, 1102)}));
    EXPECT_EQ(outer.curves[3].points, (std::vector<FontPoint>{P(819, 1102), P(1053, 829), P(1053, 542)}));

    // A space draws nothing.
    ASSERT_TRUE(face->GlyphOutline(' ', contours, error));
    EXPECT_TRUE(contours.empty());

    // Smaller sizes keep whole 1/64 pixels: 189 × 320 / 2048 = 29.53 is 29 34/64.
    const auto small = Open("Arial", -320);
    ASSERT_NE(small, nullptr);
    ASSERT_TRUE(small->GlyphOutline('I', contours, error));
    EXPECT_EQ(contours[0].start.x, (29 * 64 + 34) * 1024);
}

// A family without a bold or italic style is emboldened or slanted instead. DejaVu comes
// with fontconfig on most systems, but not on every one.
TEST(Fonts, MissingStylesAreSimulated) {
    const auto regular = Open("DejaVu Math TeX Gyre", -2000);
    ASSERT_NE(regular, nullptr);
    if (regular->FamilyName() != "DejaVu Math TeX Gyre") GTEST_SKIP() << "face not installed";
    const auto bold = Open("DejaVu Math TeX Gyre", -2000, 700, true);
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->IsSimulatedBold());
    EXPECT_TRUE(bold->IsSimulatedItalic());
    EXPECT_FALSE(regular->IsSimulatedBold());
    // Emboldening by 1/24 EM widens the advance by that much.
    const int32_t em = bold->Metrics().emSquare;
    EXPECT_EQ(bold->Advance('I') - regular->Advance('I'), (em / 24) * 2000 / em);
    EXPECT_GT(bold->Abc('I').b, regular->Abc('I').b);
}

// Faces are shared by threads; every call holds the process-wide lock.
TEST(Fonts, ThreadsGetTheSameAnswers) {
    const auto face = Open("Arial", -320);
    ASSERT_NE(face, nullptr);
    std::vector<int32_t> results(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            int32_t sum = 0;
            for (int round = 0; round < 50; ++round) {
                const auto own = CFontFace::Open({"Times New Roman", -100, 700, false});
                std::vector<FontContour> contours;
                std::string error;
                face->GlyphOutline('o', contours, error);
                sum += face->Advance('a') + own->Advance('a') + static_cast<int32_t>(contours.size());
            }
            results[t] = sum;
        });
    for (auto& th : threads) th.join();
    for (const int32_t r : results) EXPECT_EQ(r, results[0]);
    EXPECT_GT(results[0], 0);
}

}  // namespace
}  // namespace kino::platform
