#pragma once

#include <vector>

#include <QString>

#include "editing/canvaspage.h"
#include "editing/optionspage.h"

namespace kino::editing {
class CImagePage;
class CObjectPage;
class CTextPage;
}  // namespace kino::editing

namespace kino::model {
class CFontStyle;
}  // namespace kino::model

namespace kino::app {

// What the property pages ask of the main view: their Apply buttons, the scene page's
// durations, the quick effects and the saved font styles. The pages never write the
// project themselves; the view turns each request into one command of the editing
// session and then loads the pages again from the project.
class IViewRequests {
public:
    virtual ~IViewRequests() = default;

    // An object container's page applied to the selected object: an effect page or the
    // Graphic page (one step named after the page), the Image page, the Text page.
    virtual void ApplyObjectPage(const editing::CObjectPage& page) = 0;
    virtual void ApplyImagePage(const editing::CImagePage& page) = 0;
    virtual void ApplyTextPage(const editing::CTextPage& page) = 0;

    // The scene page's Apply: label and duration of the current scene. A label another
    // scene has is refused with a message while the duration is still applied.
    virtual void ApplyScene(const QString& label, double duration) = 0;
    // Every scene's duration := the scene page's duration.
    virtual void SetAllDurations(double duration) = 0;
    // The current scene's duration from a text with decimals (the audio page's length).
    virtual void SetSceneDuration(const QString& durationText) = 0;

    // The movie pages' Apply, each one step "Movie Properties".
    virtual void ApplyCanvasPage(const editing::CCanvasPage::CValues& values) = 0;
    virtual void ApplyOptionsPage(const editing::COptionsPage::CValues& values) = 0;
    // workingFile: the sound the page holds, empty to clear the background sound.
    virtual void ApplyBackgroundAudioPage(bool loop, const QString& workingFile) = 0;
    // The audio object page's Apply on the selected sound: the working file under name
    // (one step "Apply Audio"; nothing without a name).
    virtual void ApplyAudioPage(const QString& workingFile, const QString& name) = 0;

    // Quick effects on the selected object, and the names in the quick effects file in
    // file order. Save stores the object's applied settings under name; Delete removes
    // the effect the person has already agreed to delete.
    virtual std::vector<QString> QuickEffectNames() const = 0;
    virtual void QuickEffectApply(const QString& name, bool additive) = 0;
    virtual void QuickEffectSave(const QString& name) = 0;
    virtual void QuickEffectDelete(const QString& name) = 0;

    // "Save Font": a style equal to a saved one is named in a message; otherwise the
    // person names it (a taken name keeps the name dialog open) and it is added.
    virtual void SaveFontStyle(const model::CFontStyle& style) = 0;
    // "Delete Font" on the style of that name (empty: none selected), after asking.
    virtual void DeleteFontStyle(const QString& name) = 0;
};

}  // namespace kino::app
