#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kino::model {
class CVFBData;
}  // namespace kino::model

namespace kino::editing {

// The values of the movie's Options page: the preloader and control panel chosen from
// the movies in their folders, looping, and the two addresses with their targets.
// Choosing in a list or ticking "Loop Movie" applies at once; typing an address or
// choosing a target enables Apply.
class COptionsPage {
public:
    static constexpr const char* kNone = "None";
    static constexpr std::array<const char*, 4> kTargets{"_blank", "_parent", "_self", "_top"};

    // What an apply gives the session; an empty name means none.
    struct CValues {
        bool loopMovie = false;
        std::string preloaderName;
        std::string controlPanelName;
        std::string movieUrl;
        std::string movieTarget;
        std::string redirectUrl;
        std::string redirectTarget;
    };

    // "None" followed by the names (without extension) of the ".swf" files in folder,
    // sorted; only "None" when the folder cannot be read.
    static std::vector<std::string> ListMovies(const std::string& folder);

    // Fills the lists from the preloader and control panel folders of the settings.
    COptionsPage();
    COptionsPage(std::vector<std::string> preloaders, std::vector<std::string> controlPanels);

    // The project's loop flag, its two names selected in their lists ("None" when a
    // name is not offered) and the four texts; Apply disabled.
    void Load(const model::CVFBData& project);

    // Each returns true: the page is applied at once. An index outside the list chooses
    // "None".
    bool ChoosePreloader(int index);
    bool ChooseControlPanel(int index);
    bool SetLoopMovie(bool loop);

    void EditMovieUrl(std::string text);
    void EditMovieTarget(std::string text);
    void EditRedirectUrl(std::string text);
    void EditRedirectTarget(std::string text);

    const std::vector<std::string>& Preloaders() const { return m_preloaders; }
    const std::vector<std::string>& ControlPanels() const { return m_controlPanels; }
    int PreloaderIndex() const { return m_preloader; }
    int ControlPanelIndex() const { return m_controlPanel; }
    bool ApplyEnabled() const { return m_applyEnabled; }

    // The values as the page shows them.
    CValues Current() const;
    // The values, with Apply disabled.
    CValues Apply();

private:
    static int IndexOf(const std::vector<std::string>& list, const std::string& name);
    static std::string NameAt(const std::vector<std::string>& list, int index);

    std::vector<std::string> m_preloaders;
    std::vector<std::string> m_controlPanels;
    int m_preloader = 0;
    int m_controlPanel = 0;
    CValues m_values;
    bool m_applyEnabled = false;
};

}  // namespace kino::editing
