#pragma once

#include "app/propertiespage.h"
#include "editing/optionspage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kino::app {

// The movie's "Options" page: the preloader ("Preloader") and control panel
// ("ControlPanel") chosen from the movies in their folders, "Loop Movie" ("LoopMovie"),
// the address opened when the movie is clicked ("MovieUrl", target "MovieTarget") and the
// one the movie goes to at its end ("RedirectUrl", target "RedirectTarget"). The lists
// and the loop box apply at once; typing an address or a target enables Apply.
class CPropertiesOptionsPage : public CPropertiesPage {
public:
    // The lists hold the movies of the settings' preloader and control panel folders as
    // they are when the page is made.
    CPropertiesOptionsPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;

    const editing::COptionsPage& Values() const { return m_values; }

protected:
    void Apply() override;

private:
    void Lay();
    void Show();
    void EnableApply();

    editing::COptionsPage m_values;
    QComboBox* m_preloader;
    QComboBox* m_controlPanel;
    QCheckBox* m_loop;
    QLineEdit* m_movieUrl;
    QComboBox* m_movieTarget;
    QLineEdit* m_redirectUrl;
    QComboBox* m_redirectTarget;
};

}  // namespace kino::app
