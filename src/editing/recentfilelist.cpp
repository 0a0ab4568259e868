/*
 * Keeps up to kSize recent paths, newest first and without duplicates, and loads them from and
 * stores them to numbered settings entries.
 */
#include "editing/recentfilelist.h"

#include <algorithm>

namespace kino::editing {

namespace {

// Index 0 gives "Recent File 1".
std::string EntryName(size_t index) { return "Recent File " + std::to_string(index + 1); }

}  // namespace

void CRecentFileList::Load(const platform::CAppSettings& settings) {
    m_files.clear();
    for (size_t i = 0; i < kSize; ++i) {
        std::string path = settings.ReadText(EntryName(i));
        // Empty entries and repeated entries are skipped.
        if (!path.empty() && std::find(m_files.begin(), m_files.end(), path) == m_files.end())
            m_files.push_back(std::move(path));
    }
}

void CRecentFileList::Store(const platform::CAppSettings& settings) const {
    // Unused entries are written as empty text, so stale paths do not come back on the next Load.
    for (size_t i = 0; i < kSize; ++i) settings.WriteText(EntryName(i), i < m_files.size() ? m_files[i] : "");
}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    Remove(path);
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > kSize) m_files.resize(kSize);
}

void CRecentFileList::Remove(const std::string& path) { std::erase(m_files, path); }

}  // namespace kino::editing
