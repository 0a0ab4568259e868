/*
 * Tracks which main tabs are enabled and which one shows; clicks on disabled or out-of-range tabs
 * are ignored.
 */
#include "editing/maintabs.h"

namespace kino::editing {

void CMainTabs::Reset() {
    m_enabled = ShowTabsFor(kTreeScene);
    m_current = kMovie;
}

void CMainTabs::ShowItem(int kind) {
    m_enabled = ShowTabsFor(kind);
    // Image through audio kinds map to their own tab by adding one; any other kind shows the scene
    // tab.
    m_current = kind >= kTreeImage && kind <= kTreeAudio ? kind + 1 : kScene;
}

bool CMainTabs::Click(int tab) {
    if (!IsEnabled(tab)) return false;
    m_current = tab;
    return true;
}

}  // namespace kino::editing
