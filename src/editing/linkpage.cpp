/*
 * Loads and stores the Links page fields. The chosen scene is kept only while its label is in the
 * list that SetSceneLabels provides.
 */
#include "editing/linkpage.h"

#include <algorithm>
#include <utility>

namespace kino::editing {

std::vector<std::string> CLinkPage::Types() { return {"None", "URL", "Scene"}; }
std::vector<std::string> CLinkPage::Targets() { return {"_blank", "_parent", "_self", "_top"}; }

void CLinkPage::Load(const model::CVFBObject& object) {
    // Any stored type above kScene loads as no link.
    type = object.m_linkType <= kScene ? object.m_linkType : kNone;
    switch (type) {
        case kUrl:
            url = object.m_link;
            target = object.m_linkTarget;
            break;
        case kScene:
            // A label that is not yet listed loads as no scene, so the scene labels must be set
            // before Load for the stored scene to show.
            ChooseScene(object.m_link);
            break;
        default:
            url.clear();
            target.clear();
            m_sceneText.clear();
            break;
    }
}

void CLinkPage::Store(model::CVFBObject& object) const {
    object.m_linkType = type;
    if (type == kUrl) {
        object.m_link = url;
        object.m_linkTarget = target;
    } else {
        object.m_link = m_sceneText;
    }
}

void CLinkPage::SetSceneLabels(std::vector<std::string> labels) {
    m_sceneLabels = std::move(labels);
    // Checks the current choice against the new list; a label that was removed clears it.
    ChooseScene(m_sceneText);
}

void CLinkPage::ChooseScene(const std::string& label) {
    const bool listed = std::find(m_sceneLabels.begin(), m_sceneLabels.end(), label) != m_sceneLabels.end();
    m_sceneText = listed ? label : std::string();
}

}  // namespace kino::editing
