/*
 * Both options go through Choose: an empty name clears the option and releases its id, the name in
 * use returns at once, and any other name is imported from that option's folder. Import asks the
 * project for the graphic's id and takes the size only when that id is valid.
 */
#include "model/movieassets.h"

#include <cstdint>

#include "platform/programfolders.h"

namespace kino::model {

namespace {

void Import(CVFBData& project, const std::string& path, CVFBSpriteObject& asset,
            const CVFBData::MessageSink& report) {
    int32_t width = 0;
    int32_t height = 0;
    asset.m_charId = project.ImportGraphic(path, asset.m_fileName, width, height, report);
    // On failure m_charId is -1 and the old width and height are left in place.
    if (asset.m_charId != -1) {
        asset.m_width = width;
        asset.m_height = height;
    }
}

void Choose(CVFBData& project, const std::string& name, const std::string& folder,
            std::string& currentName, CVFBSpriteObject& asset,
            const CVFBData::MessageSink& report) {
    if (name.empty()) {
        currentName.clear();
        // The id is kept aside so it is released only after the asset no longer refers to it.
        const int32_t previous = asset.m_charId;
        asset.m_charId = -1;
        if (previous != -1) project.ReleaseAssetId(previous);
        return;
    }
    if (name == currentName) return;
    // The name is recorded before importing, so after a failed import choosing the same name again
    // reads nothing.
    currentName = name;
    Import(project, MovieAssetPath(folder, name), asset, report);
}

}  // namespace

std::string MovieAssetPath(const std::string& folder, const std::string& name) {
    // Example: folder "panels", name "Blue Buttons" gives "panels/Blue Buttons.swf".
    return folder + "/" + name + ".swf";
}

void ChooseControlPanel(CVFBData& project, const std::string& name,
                        const CVFBData::MessageSink& report) {
    Choose(project, name, platform::ControlPanelFolder(), project.m_controlPanelName,
           project.m_controlPanel, report);
}

void ImportControlPanel(CVFBData& project, const CVFBData::MessageSink& report) {
    Import(project, MovieAssetPath(platform::ControlPanelFolder(), project.m_controlPanelName),
           project.m_controlPanel, report);
}

void ChoosePreloader(CVFBData& project, const std::string& name,
                     const CVFBData::MessageSink& report) {
    Choose(project, name, platform::PreloaderFolder(), project.m_preloaderName,
           project.m_preloader, report);
}

}  // namespace kino::model
