#pragma once

#include <QString>

namespace kino::app {

// What the property pages ask of the main view: their Apply buttons, the scene page's
// durations and the quick effects. The pages never write the project themselves; the
// view turns each request into a command of the editing session.
class IViewRequests {
public:
    virtual ~IViewRequests() = default;

    // Store the object container's pages into the selected object.
    virtual void ApplyObject() = 0;
    // The scene page's Apply: label and duration of the current scene. A label another
    // scene has is refused with a message while the duration is still applied.
    virtual void ApplyScene(const QString& label, double duration) = 0;
    // Store the movie pages into the project.
    virtual void ApplyMovie() = 0;
    virtual void QuickEffectApply(const QString& name, bool additive) = 0;
    // Every scene's duration := the scene page's duration.
    virtual void SetAllDurations(double duration) = 0;
    virtual void QuickEffectSave(const QString& name) = 0;
    virtual void QuickEffectDelete(const QString& name) = 0;
    // The current scene's duration from a text with decimals (the audio page's length).
    virtual void SetSceneDuration(const QString& durationText) = 0;
};

}  // namespace kino::app
