#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editing/objectpage.h"

namespace kino::editing {

// The Links page: no link, a web address with its target window, or a scene of the
// project by its label. Applying it leaves the quick effect name alone.
class CLinkPage : public CObjectPage {
public:
    static constexpr uint16_t kNone = 0;
    static constexpr uint16_t kUrl = 1;
    static constexpr uint16_t kScene = 2;

    static std::vector<std::string> Types();    // "None", "URL", "Scene"
    static std::vector<std::string> Targets();  // the editable target list's entries

    std::string StepName() const override { return "Apply Links"; }
    bool SelectsCustomized() const override { return false; }
    void Load(const model::CVFBObject& object) override;
    std::optional<CUserMessage> Validate() const override { return std::nullopt; }
    // A web address takes the address and the target; any other type takes the scene
    // list's text (empty for no link loaded as such) and keeps the stored target.
    void Store(model::CVFBObject& object) const override;

    // The scene list: one label per scene in scene order, as the main view keeps it.
    // The chosen scene stays chosen while its label is still in the list.
    void SetSceneLabels(std::vector<std::string> labels);
    const std::vector<std::string>& SceneLabels() const { return m_sceneLabels; }
    // Chooses the scene of that label; a label not in the list chooses none.
    void ChooseScene(const std::string& label);
    const std::string& SceneText() const { return m_sceneText; }

    // What the window shows and enables.
    bool UrlVisible() const { return type != kScene; }
    bool UrlEnabled() const { return type == kUrl; }
    bool SceneListVisible() const { return type == kScene; }
    bool TargetEnabled() const { return type == kUrl; }

    uint16_t type = kNone;
    std::string url;
    std::string target;

private:
    std::vector<std::string> m_sceneLabels;
    std::string m_sceneText;
};

}  // namespace kino::editing
