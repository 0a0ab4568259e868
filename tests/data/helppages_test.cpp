// The help pages as the build copies them: a page for every help topic the editor opens,
// the contents, and links between the pages that all lead somewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <set>
#include <string>

#include "platform/programfolders.h"

namespace {

namespace fs = std::filesystem;

fs::path Documents() { return fs::path(kino::platform::BuildDataFolder()) / "Help" / "documents"; }

// The addresses of the href="..." and src="..." attributes of a page.
std::vector<std::string> Links(const std::string& text) {
    std::vector<std::string> links;
    for (const std::string attribute : {"href=\"", "src=\""}) {
        for (size_t at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1)) {
            const size_t start = at + attribute.size();
            const size_t end = text.find('"', start);
            if (end == std::string::npos) break;
            links.push_back(text.substr(start, end - start));
        }
    }
    return links;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HelpPagesTest, EveryTopicHasItsPage) {
    // The pages the property pages, the main tabs and the Help menu open.
    const char* topics[] = {"index.htm",        "ImageProps.htm",  "TextProps.htm",     "GraphicProps.htm",
                            "PositionProps.htm", "ScaleProps.htm",  "RotationProps.htm", "ColorProps.htm",
                            "LinksProps.htm",    "SfxProps.htm",    "Scene.htm",         "MovieCanvas.htm",
                            "MovieOptions.htm",  "MovieAudio.htm",  "AudioProps.htm"};
    for (const char* topic : topics) {
        const std::string page = Read(Documents() / topic);
        EXPECT_NE(page.find("<title>"), std::string::npos) << topic << " is missing or has no title";
    }
}

TEST(HelpPagesTest, EveryLinkBetweenThePagesResolvesAndEveryPageIsReachable) {
    std::set<std::string> pages, linked{"index.htm"};
    size_t links = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(Documents())) {
        if (entry.path().extension() != ".htm") continue;
        const std::string name = entry.path().filename().string();
        pages.insert(name);
        const std::string text = Read(entry.path());
        for (std::string target : Links(text)) {
            if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 ||
                target.rfind("mailto:", 0) == 0)
                continue;
            target = target.substr(0, target.find('#'));
            if (target.empty()) continue;  // a place on the same page
            ++links;
            EXPECT_TRUE(fs::is_regular_file(Documents() / target)) << name << " links to missing " << target;
            linked.insert(target);
        }
        EXPECT_NE(text.find("href=\"index.htm\""), std::string::npos) << name << " does not lead to the contents";
    }
    EXPECT_GE(pages.size(), 20u);
    EXPECT_GT(links, pages.size());
    for (const std::string& page : pages) EXPECT_TRUE(linked.count(page)) << page << " is linked from no page";
}

}  // namespace
