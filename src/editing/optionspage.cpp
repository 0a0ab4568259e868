/*
 * Builds the Options page's preloader and control-panel lists from ".swf" file names, and converts
 * between names and list indices, with index 0 standing for "None" and an empty name. Load turns
 * the project's names into indices. The choice methods and edits change the held values. Current
 * turns the indices back into names for the session.
 */
#include "editing/optionspage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/vfbdata.h"
#include "platform/programfolders.h"

namespace kino::editing {

namespace {

// The comparison ignores case, so "Intro.SWF" counts.
bool IsSwf(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".swf";
}

}  // namespace

std::vector<std::string> COptionsPage::ListMovies(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads end the listing at a failure instead of throwing, and keep the
    // names already found.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && IsSwf(it->path())) names.push_back(it->path().stem().string());
    }
    // The names are sorted before "None" is inserted, so "None" stays at index 0 whatever the file
    // names are.
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), kNone);
    return names;
}

// The default constructor reads both folders as it is built; the two-list constructor takes the
// lists as given, without adding "None" at the front.
COptionsPage::COptionsPage()
    : COptionsPage(ListMovies(platform::PreloaderFolder()), ListMovies(platform::ControlPanelFolder())) {}

COptionsPage::COptionsPage(std::vector<std::string> preloaders, std::vector<std::string> controlPanels)
    : m_preloaders(std::move(preloaders)), m_controlPanels(std::move(controlPanels)) {}

int COptionsPage::IndexOf(const std::vector<std::string>& list, const std::string& name) {
    // The search skips entry 0, so only a listed movie matches, and an unlisted name also gives 0.
    if (name.empty()) return 0;
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return 0;
}

std::string COptionsPage::NameAt(const std::vector<std::string>& list, int index) {
    // Entry 0 is "None".
    if (index <= 0 || static_cast<size_t>(index) >= list.size()) return {};
    return list[static_cast<size_t>(index)];
}

void COptionsPage::Load(const model::CVFBData& project) {
    m_values.loopMovie = project.m_loopMovie != 0;
    m_preloader = IndexOf(m_preloaders, project.m_preloaderName);
    m_controlPanel = IndexOf(m_controlPanels, project.m_controlPanelName);
    m_values.movieUrl = project.m_movieUrl;
    m_values.movieTarget = project.m_movieTarget;
    m_values.redirectUrl = project.m_redirectUrl;
    m_values.redirectTarget = project.m_redirectTarget;
    m_applyEnabled = false;
}

bool COptionsPage::ChoosePreloader(int index) {
    // Any index NameAt rejects stores 0: choosing 7 in a four-entry list, or -1, selects "None".
    m_preloader = NameAt(m_preloaders, index).empty() ? 0 : index;
    return true;
}

bool COptionsPage::ChooseControlPanel(int index) {
    m_controlPanel = NameAt(m_controlPanels, index).empty() ? 0 : index;
    return true;
}

bool COptionsPage::SetLoopMovie(bool loop) {
    m_values.loopMovie = loop;
    return true;
}

// Edits only enable Apply; the session reads the values through Apply or Current.
void COptionsPage::EditMovieUrl(std::string text) {
    m_values.movieUrl = std::move(text);
    m_applyEnabled = true;
}

void COptionsPage::EditMovieTarget(std::string text) {
    m_values.movieTarget = std::move(text);
    m_applyEnabled = true;
}

void COptionsPage::EditRedirectUrl(std::string text) {
    m_values.redirectUrl = std::move(text);
    m_applyEnabled = true;
}

void COptionsPage::EditRedirectTarget(std::string text) {
    m_values.redirectTarget = std::move(text);
    m_applyEnabled = true;
}

COptionsPage::CValues COptionsPage::Current() const {
    CValues values = m_values;
    // Index 0 turns back into an empty name, which CValues treats as none.
    values.preloaderName = NameAt(m_preloaders, m_preloader);
    values.controlPanelName = NameAt(m_controlPanels, m_controlPanel);
    return values;
}

COptionsPage::CValues COptionsPage::Apply() {
    m_applyEnabled = false;
    return Current();
}

}  // namespace kino::editing
