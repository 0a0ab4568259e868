/*
 * Turns a project and its document title into the publish page's texts: a publication name cut
 * from the title, a movie size in KB or MB, and the summary with CR LF line ends. PublishSummary
 * takes the name and the size text ready-made rather than working them out.
 */
#include "publish/publishsummary.h"

#include <cstdio>

namespace kino::publish {

std::string PublicationName(const std::string& title) {
    const size_t slash = title.find_last_of("/\\");
    // A title ending in a separator gives an empty name, since slash + 1 is then size().
    std::string name = slash == std::string::npos ? title : title.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::string SizeText(uint64_t bytes) {
    constexpr uint64_t kMegabyte = 1048576;
    const bool megabytes = bytes >= kMegabyte;
    // 1,572,864 bytes reaches kMegabyte and gives "1.50 MB"; 512 bytes stays below it and gives
    // "0.50 KB".
    const double value = static_cast<double>(bytes) / (megabytes ? 1048576.0 : 1024.0);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", value, megabytes ? "MB" : "KB");
    return text;
}

std::string PublishSummary(const model::CVFBData& project, const std::string& name,
                           const std::string& sizeText) {
    std::string text;
    text += "Name: \t\t" + name + "\r\n";
    text += "Description: \t" + project.m_description + "\r\n\r\n";
    text += "File Size: \t\t" + sizeText + "\r\n";
    text += "Width: \t\t" + std::to_string(project.m_width) + "\r\n";
    text += "Height: \t\t" + std::to_string(project.m_height) + "\r\n";
    text += "Total Scenes: \t" + std::to_string(project.GetSceneCount()) + "\r\n";
    text += "Frame Rate: \t" + std::to_string(project.m_frameRate) + " fps\r\n";
    return text;
}

}  // namespace kino::publish
