/*
 * Keeps the Image page's sizing state. Load reads the picture's pixel and export sizes from the
 * project's image library, along with the canvas. The choice methods then rewrite the two size
 * edits as text: Fit to Canvas and Original Size fill both edits through PutSize. Typing with the
 * aspect lock on derives the other edit from the original width over height. Validate checks both
 * texts before NewWidth and NewHeight read them.
 */
#include "editing/imagepage.h"

#include "editing/pagefield.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"

namespace kino::editing {

void CImagePage::Load(const model::CVFBBitmapObject& object, const model::CVFBData& project) {
    const engine::CImageLibrary& images = project.m_manager.GetImageLibrary();
    m_originalWidth = images.GetPixelWidth(object.m_charId);
    m_originalHeight = images.GetPixelHeight(object.m_charId);
    m_newWidth = pagefield::WholeText(images.GetExportWidth(object.m_charId));
    m_newHeight = pagefield::WholeText(images.GetExportHeight(object.m_charId));
    m_resizing = kOriginalSize;
    m_canvasWidth = project.m_width;
    m_canvasHeight = project.m_height;
    quickEffectName = object.m_quickEffectName;
    m_applyEnabled = false;
}

void CImagePage::Reload(const model::CVFBBitmapObject& object, const model::CVFBData& project) {
    const Resizing choice = m_resizing;
    const bool fixAspect = m_fixAspect;
    Load(object, project);
    // kNoChoice only holds before the first Load, so a Reload on a fresh page keeps Load's
    // Original Size.
    if (choice != kNoChoice) m_resizing = choice;
    m_fixAspect = fixAspect;
}

CImagePage::CSize CImagePage::FitToCanvas(CSize original, CSize canvas, bool fixAspect) {
    // Without the lock, or when the picture or the canvas has no height, the fit is the canvas
    // itself; this test also keeps the next lines from dividing by zero.
    if (!fixAspect || original.width <= 0 || original.height <= 0 || canvas.height <= 0) return canvas;
    const double ratio = static_cast<double>(original.width) / original.height;
    const double canvasAspect = static_cast<double>(canvas.width) / canvas.height;
    // A picture wider in aspect than the canvas takes the full width and a cut height: 800x400
    // (ratio 2) in a 300x225 canvas (ratio 1.33) gives 300x150.
    if (ratio > canvasAspect) return {canvas.width, pagefield::CutToWhole(canvas.width / ratio)};
    // Otherwise it takes the full height: 500x500 (ratio 1) in a 300x225 canvas gives 225x225.
    return {pagefield::CutToWhole(ratio * canvas.height), canvas.height};
}

bool CImagePage::ChooseFitToCanvas() {
    m_resizing = kFitToCanvas;
    const CSize fit =
        FitToCanvas({m_originalWidth, m_originalHeight}, {m_canvasWidth, m_canvasHeight}, m_fixAspect);
    PutSize(fit.width, fit.height);
    return true;
}

bool CImagePage::ChooseOriginalSize() {
    m_resizing = kOriginalSize;
    PutSize(m_originalWidth, m_originalHeight);
    return true;
}

bool CImagePage::SetFixAspect(bool fix) {
    m_fixAspect = fix;
    m_applyEnabled = true;
    // A refit returns true so the session applies at once, while the Defined branch only rewrites
    // the height text and leaves Apply to the person.
    if (m_resizing == kFitToCanvas) return ChooseFitToCanvas();
    if (m_resizing == kDefined) {
        const std::optional<double> ratio = Aspect();
        const std::optional<int32_t> width = pagefield::ParseWhole(m_newWidth);
        // Height is width over ratio: a 400x200 original with width 100 typed gives height 50; a
        // width that does not parse leaves the height text as it was.
        if (ratio && width) m_newHeight = pagefield::WholeText(pagefield::CutToWhole(*width / *ratio));
    }
    return false;
}

void CImagePage::EditNewWidth(std::string text) {
    m_newWidth = std::move(text);
    m_applyEnabled = true;
    if (!m_fixAspect) return;
    const std::optional<double> ratio = Aspect();
    const std::optional<int32_t> width = pagefield::ParseWhole(m_newWidth);
    if (ratio && width) m_newHeight = pagefield::WholeText(pagefield::CutToWhole(*width / *ratio));
}

void CImagePage::EditNewHeight(std::string text) {
    m_newHeight = std::move(text);
    m_applyEnabled = true;
    if (!m_fixAspect) return;
    const std::optional<double> ratio = Aspect();
    const std::optional<int32_t> height = pagefield::ParseWhole(m_newHeight);
    // Width is ratio times height: a 400x200 original with height 30 typed gives width 60.
    if (ratio && height) m_newWidth = pagefield::WholeText(pagefield::CutToWhole(*ratio * *height));
}

std::optional<CUserMessage> CImagePage::Validate() const {
    // Width is checked before height, so the message returned belongs to the first field that
    // fails.
    for (const std::string* field : {&m_newWidth, &m_newHeight}) {
        const std::optional<int32_t> value = pagefield::ParseWhole(*field);
        if (!value) return pagefield::Refusal(pagefield::kWholeNumberMessage);
        if (*value < kMinSize || *value > kMaxSize) return pagefield::Refusal(pagefield::RangeMessage(kMinSize, kMaxSize));
    }
    return std::nullopt;
}

// Text that does not parse gives 0, which Validate would have refused.
int32_t CImagePage::NewWidth() const { return pagefield::ParseWhole(m_newWidth).value_or(0); }
int32_t CImagePage::NewHeight() const { return pagefield::ParseWhole(m_newHeight).value_or(0); }

std::optional<double> CImagePage::Aspect() const {
    // With no ratio, the lock leaves the other edit as typed and the Defined refit does nothing.
    if (m_originalWidth <= 0 || m_originalHeight <= 0) return std::nullopt;
    return static_cast<double>(m_originalWidth) / m_originalHeight;
}

void CImagePage::PutSize(int32_t width, int32_t height) {
    m_newWidth = pagefield::WholeText(width);
    m_newHeight = pagefield::WholeText(height);
}

}  // namespace kino::editing
