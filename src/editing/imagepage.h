#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "editing/usermessage.h"

namespace kino::model {
class CVFBBitmapObject;
class CVFBData;
}  // namespace kino::model

namespace kino::editing {

// The values of the Image page: the picture's original size, the size it is shown at
// (the two edits, as typed), the resizing choice, the aspect lock and the canvas the
// fit is made for. The page never writes the project: the session applies what the
// page holds to the picture and every object sharing it.
class CImagePage {
public:
    enum Resizing { kNoChoice = -1, kFitToCanvas = 0, kDefined = 1, kOriginalSize = 2 };

    // Sizes a picture can be shown at, in pixels.
    static constexpr int32_t kMinSize = 1;
    static constexpr int32_t kMaxSize = 32767;
    static constexpr const char* kStepName = "Apply Image";

    // The library's source and target sizes of the object's picture, "Original Size"
    // chosen, the project's canvas, the object's quick effect; Apply disabled.
    void Load(const model::CVFBBitmapObject& object, const model::CVFBData& project);
    // Loading again right after the page's own apply: the sizes and the rest as Load
    // gives them, but the resizing choice and the lock stay as the person left them.
    void Reload(const model::CVFBBitmapObject& object, const model::CVFBData& project);

    // The choices. Fit to Canvas and Original Size set the new size and want the page
    // applied at once (they return true); Defined only enables the size edits.
    bool ChooseFitToCanvas();
    bool ChooseOriginalSize();
    void ChooseDefined() { m_resizing = kDefined; }
    // Toggling the lock, on or off, enables Apply; with Fit to Canvas chosen the fit is
    // made again and the page wants applying (true), with Defined the height follows the
    // width.
    bool SetFixAspect(bool fix);
    // Typing a size enables Apply; with the lock on, the other size follows.
    void EditNewWidth(std::string text);
    void EditNewHeight(std::string text);

    Resizing Choice() const { return m_resizing; }
    bool SizeEditsEnabled() const { return m_resizing == kDefined; }
    bool FixAspect() const { return m_fixAspect; }
    bool ApplyEnabled() const { return m_applyEnabled; }
    int32_t OriginalWidth() const { return m_originalWidth; }
    int32_t OriginalHeight() const { return m_originalHeight; }
    const std::string& NewWidthText() const { return m_newWidth; }
    const std::string& NewHeightText() const { return m_newHeight; }
    int32_t CanvasWidth() const { return m_canvasWidth; }
    int32_t CanvasHeight() const { return m_canvasHeight; }

    std::string quickEffectName;

    // The Apply button: disables Apply; the caller then applies the page.
    void Collect() { m_applyEnabled = false; }
    // A size edit that is no whole number from kMinSize to kMaxSize.
    std::optional<CUserMessage> Validate() const;
    // The new size; only after Validate.
    int32_t NewWidth() const;
    int32_t NewHeight() const;

    // The fit of a picture into a canvas: the canvas size, or with the lock the largest
    // size of the picture's aspect that fits, cut to whole pixels.
    struct CSize {
        int32_t width = 0;
        int32_t height = 0;
        friend bool operator==(const CSize&, const CSize&) = default;
    };
    static CSize FitToCanvas(CSize original, CSize canvas, bool fixAspect);

private:
    // Original width over height; nullopt for a picture without a size.
    std::optional<double> Aspect() const;
    void PutSize(int32_t width, int32_t height);

    int32_t m_originalWidth = 0;
    int32_t m_originalHeight = 0;
    std::string m_newWidth;
    std::string m_newHeight;
    Resizing m_resizing = kNoChoice;
    bool m_fixAspect = false;
    bool m_applyEnabled = false;
    int32_t m_canvasWidth = 300;
    int32_t m_canvasHeight = 225;
};

}  // namespace kino::editing
