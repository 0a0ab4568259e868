#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editing/usermessage.h"

namespace kino::editing {

// The values and rules of the "Copy Scene" dialog: which scene to copy (FROM, counting
// from 1), where the copy goes (TO, counting from 1, no upper bound: past the end the
// project is filled with empty scenes), and the two options, of which at most one is
// ticked at a time.
class CCopySceneDialog {
public:
    static constexpr const char* kPrompt =
        "Please select the scene to copy (FROM) and the location to copy scene to (TO).";

    // FROM starts at the current scene, TO right after it; "Continue from end of scene"
    // is ticked and "Copy Effects" cleared and disabled.
    CCopySceneDialog(int sceneCount, int currentScene);

    // The FROM list: "1" to the scene count.
    std::vector<std::string> FromChoices() const;

    // Ticking one option clears and disables the other; clearing it enables the other.
    void SetContinueFromEnd(bool ticked);
    void SetCopyEffects(bool ticked);
    bool ContinueFromEnd() const { return m_continueFromEnd; }
    bool CopyEffects() const { return m_copyEffects; }
    bool ContinueFromEndEnabled() const { return m_continueEnabled; }
    bool CopyEffectsEnabled() const { return m_copyEffectsEnabled; }

    // The error box OK shows while the dialog stays open, or nothing when the values
    // can be used.
    std::optional<CUserMessage> Validate() const;

    int m_from;  // as typed or chosen
    int m_to;

private:
    int m_sceneCount;
    bool m_continueFromEnd = true;
    bool m_copyEffects = false;
    bool m_continueEnabled = true;
    bool m_copyEffectsEnabled = false;
};

}  // namespace kino::editing
