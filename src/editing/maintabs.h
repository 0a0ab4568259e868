#pragma once

#include "editing/treekind.h"

namespace kino::editing {

// The main tab control: which of "Movie", "Scene", "Image", "Text", "Graphic" and
// "Audio" are enabled and which one shows. A disabled tab cannot be selected.
class CMainTabs {
public:
    static constexpr int kMovie = 0;
    static constexpr int kScene = 1;

    // A project just shown: the movie tab, the object tabs disabled.
    CMainTabs() { Reset(); }
    void Reset();

    // A tree item of that kind was selected: its tabs are enabled and the scene tab, or
    // the object's own tab, shows.
    void ShowItem(int kind);
    // A click on a tab; a disabled one leaves the shown tab as it was. True when it shows.
    bool Click(int tab);

    int Current() const { return m_current; }
    bool IsEnabled(int tab) const { return tab >= 0 && tab < kTabCount && m_enabled[static_cast<size_t>(tab)]; }
    const CTabStates& Enabled() const { return m_enabled; }

private:
    CTabStates m_enabled{};
    int m_current = kMovie;
};

}  // namespace kino::editing
