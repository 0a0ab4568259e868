/*
 * Holds the Copy Scene dialog's choices and keeps at most one of its two options ticked, with
 * ticking one disabling the other. Validate checks FROM against the scene count, but checks TO
 * only against its lower bound.
 */
#include "editing/copyscenedialog.h"

namespace kino::editing {

CCopySceneDialog::CCopySceneDialog(int sceneCount, int currentScene)
    : m_from(currentScene + 1), m_to(currentScene + 2), m_sceneCount(sceneCount) {}

std::vector<std::string> CCopySceneDialog::FromChoices() const {
    std::vector<std::string> choices;
    for (int i = 1; i <= m_sceneCount; ++i) choices.push_back(std::to_string(i));
    return choices;
}

void CCopySceneDialog::SetContinueFromEnd(bool ticked) {
    m_continueFromEnd = ticked;
    if (ticked) m_copyEffects = false;
    m_copyEffectsEnabled = !ticked;
}

void CCopySceneDialog::SetCopyEffects(bool ticked) {
    m_copyEffects = ticked;
    if (ticked) m_continueFromEnd = false;
    m_continueEnabled = !ticked;
}

std::optional<CUserMessage> CCopySceneDialog::Validate() const {
    if (m_from < 1 || m_from > m_sceneCount)
        return CUserMessage{ErrorCaption("Copy From Field Invalid"), "Copy From Field Invalid"};
    if (m_to < 1) return CUserMessage{ErrorCaption("Copy To Field Invalid"), "Copy To Field Invalid"};
    return std::nullopt;
}

}  // namespace kino::editing
