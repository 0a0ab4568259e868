#pragma once

#include <string>

#include "model/vfbdata.h"

namespace kino::model {

// The control panel and the preloader are chosen by name among the SWF files of their
// folders ("ControlPanelFolder", "PreloaderFolder"; the program's own by default). An
// empty name means none: the old asset id is released. Choosing the name in use again
// reads nothing. A file that cannot be imported is reported and leaves the option
// without asset.
void ChooseControlPanel(CVFBData& project, const std::string& name,
                        const CVFBData::MessageSink& report = {});
void ChoosePreloader(CVFBData& project, const std::string& name,
                     const CVFBData::MessageSink& report = {});

// Imports the control panel file named m_controlPanelName into m_controlPanel, as when
// an old project that had its panel switched on is read.
void ImportControlPanel(CVFBData& project, const CVFBData::MessageSink& report = {});

// The path of the option's file of that name in the given folder.
std::string MovieAssetPath(const std::string& folder, const std::string& name);

}  // namespace kino::model
