/*
 * Maps a main tab index to the name of its help page, giving an empty string, which stands for the
 * contents page, for any index outside the table.
 */
#include "app/helptopics.h"

#include <array>

namespace kino::app {

QString HelpTopicForMainTab(int tabIndex) {
    static constexpr std::array<const char*, 6> kTopics{
        "MovieCanvas.htm", "Scene.htm",        "ImageProps.htm",
        "TextProps.htm",   "GraphicProps.htm", "AudioProps.htm"};
    if (tabIndex < 0 || tabIndex >= static_cast<int>(kTopics.size())) return {};
    return QString::fromLatin1(kTopics[static_cast<size_t>(tabIndex)]);
}

}  // namespace kino::app
