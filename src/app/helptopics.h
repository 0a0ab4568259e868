#pragma once

#include <QString>

namespace kino::app {

// The help page of each main tab: 0 "MovieCanvas.htm", 1 "Scene.htm", 2 "ImageProps.htm",
// 3 "TextProps.htm", 4 "GraphicProps.htm", 5 "AudioProps.htm"; empty (the contents) for
// any other index.
QString HelpTopicForMainTab(int tabIndex);

}  // namespace kino::app
