// The compression page of the preferences on a settings file of its own.

#include "editing/compressionpage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "assetfiles.h"

namespace kino::editing::test {
namespace {

// Settings() opens settings.ini in the test's own asset folder, so each test starts with no stored
// values.
class CompressionPageTest : public ::testing::Test {
protected:
    platform::CAppSettings Settings() const { return platform::CAppSettings(folder_.Path("settings.ini")); }

    model::test::AssetFolder folder_;
};

// One opening case: what the file holds before the page opens, what the page shows, and what the
// file holds afterwards.
struct OpeningCase {
    std::optional<int32_t> stored;  // nullopt: no value
    int shown;                          // slider position or quality the page shows
    int32_t after;                      // in the settings once the page is open
};

// The slider positions 1 to 6 stand for 16, 24, 32, 64, 96 and 128. A missing value, or one not on
// that list such as 48, 0, -1 or 15, opens at position 2 and is written back as 24 right away.
TEST_F(CompressionPageTest, BitRateOpensOnItsPositionOrIsReplacedBy24AtOnce) {
    const OpeningCase cases[] = {
        {std::nullopt, 2, 24}, {48, 2, 24}, {0, 2, 24},   {-1, 2, 24}, {15, 2, 24},
        {16, 1, 16},           {32, 3, 32}, {64, 4, 64},  {96, 5, 96}, {128, 6, 128},
    };
    for (const OpeningCase& c : cases) {
        // Each case gets a file named after its stored value, with -99 for none, so no case reads
        // what another case wrote.
        const platform::CAppSettings settings(folder_.Path("rate" + std::to_string(c.stored.value_or(-99)) + ".ini"));
        if (c.stored) {
            ASSERT_TRUE(settings.WriteNumber("BitRate", *c.stored));
        }
        const CCompressionPage page(settings);
        EXPECT_EQ(page.BitRatePosition(), c.shown) << c.stored.value_or(-99);
        EXPECT_EQ(page.BitRateLabel(), std::to_string(c.after));
        EXPECT_EQ(settings.ReadNumber("BitRate"), c.after) << c.stored.value_or(-99);
    }
}

// Quality is taken as stored from 0 to 100 inclusive. A missing value, or one below 0 or above
// 100, shows as 80 and is written back as 80.
TEST_F(CompressionPageTest, QualityOutside0To100IsReplacedBy80AtOnce) {
    const OpeningCase cases[] = {
        {std::nullopt, 80, 80}, {-1, 80, 80}, {-5, 80, 80}, {101, 80, 80},
        {0, 0, 0},              {100, 100, 100}, {55, 55, 55},
    };
    for (const OpeningCase& c : cases) {
        const platform::CAppSettings settings(folder_.Path("quality" + std::to_string(c.stored.value_or(-99)) + ".ini"));
        if (c.stored) {
            ASSERT_TRUE(settings.WriteNumber("JpgQuality", *c.stored));
        }
        const CCompressionPage page(settings);
        EXPECT_EQ(page.Quality(), c.shown) << c.stored.value_or(-99);
        EXPECT_EQ(page.QualityLabel(), std::to_string(c.shown));
        EXPECT_EQ(settings.ReadNumber("JpgQuality"), c.after) << c.stored.value_or(-99);
    }
}

// Usable stored values are read without being rewritten, and a stored ResizeImages of 1 reads as
// ticked.
TEST_F(CompressionPageTest, OpeningLeavesUsableValuesAndResizeUntouched) {
    const platform::CAppSettings settings = Settings();
    ASSERT_TRUE(settings.WriteNumber("BitRate", 96));
    ASSERT_TRUE(settings.WriteNumber("JpgQuality", 35));
    ASSERT_TRUE(settings.WriteNumber("ResizeImages", 1));
    const CCompressionPage page(settings);
    EXPECT_TRUE(page.ResizeImages());
    EXPECT_EQ(settings.ReadNumber("BitRate"), 96);
    EXPECT_EQ(settings.ReadNumber("JpgQuality"), 35);
    EXPECT_EQ(settings.ReadNumber("ResizeImages"), 1);

    // Without a stored flag nothing is written for it on opening.
    const platform::CAppSettings fresh(folder_.Path("fresh.ini"));
    EXPECT_FALSE(CCompressionPage(fresh).ResizeImages());
    // ReadNumber returns -1 for a key that was never written, so the flag stays absent after
    // opening.
    EXPECT_EQ(fresh.ReadNumber("ResizeImages"), -1);
}

// The setters change only the page. Before Store the file still holds 24 and 80, which were
// written when the page opened on the empty file. Store then writes all three values, and a page
// reopened on the file shows position 3 and quality 65 again.
TEST_F(CompressionPageTest, SlidersShowTheirValueAndStoreWritesOnlyWhenCalled) {
    const platform::CAppSettings settings = Settings();
    CCompressionPage page(settings);
    page.SetBitRatePosition(3);
    EXPECT_EQ(page.BitRate(), 32);
    EXPECT_EQ(page.BitRateLabel(), "32");
    page.SetQuality(65);
    EXPECT_EQ(page.QualityLabel(), "65");
    page.SetResizeImages(true);
    // A page that is not stored (Cancel) leaves the settings as opening left them.
    EXPECT_EQ(settings.ReadNumber("BitRate"), 24);
    EXPECT_EQ(settings.ReadNumber("JpgQuality"), 80);

    page.Store(settings);
    EXPECT_EQ(settings.ReadNumber("BitRate"), 32);
    EXPECT_EQ(settings.ReadNumber("JpgQuality"), 65);
    EXPECT_EQ(settings.ReadNumber("ResizeImages"), 1);
    const CCompressionPage reopened(settings);
    EXPECT_EQ(reopened.BitRatePosition(), 3);
    EXPECT_EQ(reopened.Quality(), 65);
}

TEST_F(CompressionPageTest, SliderValuesStayInTheirRanges) {
    CCompressionPage page(Settings());
    // Positions are kept within 1 to 6, so 0 and -3 give 16 and 7 gives 128. Quality is kept
    // within 0 to 100 in the same way.
    const std::pair<int, int> positions[] = {{0, 16}, {-3, 16}, {1, 16}, {6, 128}, {7, 128}};
    for (const auto& [position, rate] : positions) {
        page.SetBitRatePosition(position);
        EXPECT_EQ(page.BitRate(), rate) << position;
    }
    const std::pair<int, int> qualities[] = {{-1, 0}, {0, 0}, {100, 100}, {101, 100}};
    for (const auto& [quality, kept] : qualities) {
        page.SetQuality(quality);
        EXPECT_EQ(page.Quality(), kept) << quality;
    }
}

}  // namespace
}  // namespace kino::editing::test
