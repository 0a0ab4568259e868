// The files a publication to disk takes from the program folder: the page template, which
// must load the Ruffle copy before the player markup it takes over, and that copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/programfolders.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(PublishTemplate, LoadsRuffleConfiguredBeforeTheMarkup) {
    const std::string data = kino::platform::BuildDataFolder();
    const std::string page = ReadText(data + "/FLTemp.htm");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(Count(page, "INSERT_SOURCE_CODE_HERE"), 1u);
    EXPECT_GE(Count(page, "INSERT_TITLE_HERE"), 1u);

    const size_t config = page.find(
        "window.RufflePlayer.config = {autoplay: \"on\", unmuteOverlay: \"hidden\", "
        "splashScreen: false, letterbox: \"on\"};");
    const size_t script = page.find("<script src=\"ruffle/ruffle.js\"></script>");
    const size_t markup = page.find("INSERT_SOURCE_CODE_HERE");
    ASSERT_NE(config, std::string::npos);
    ASSERT_NE(script, std::string::npos);
    EXPECT_LT(config, script);
    EXPECT_LT(script, markup);

    // The player the page loads, with the engine it fetches beside it.
    EXPECT_TRUE(std::filesystem::is_regular_file(data + "/ruffle/ruffle.js"));
    bool engine = false;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/ruffle"))
        engine = engine || entry.path().extension() == ".wasm";
    EXPECT_TRUE(engine);
}

}  // namespace
