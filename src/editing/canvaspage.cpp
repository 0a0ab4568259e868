/*
 * Keeps the state of the canvas page of the movie properties: the canvas size and the background's
 * new size as editable text, plus the chosen preset, background kind, colour, picture paths and
 * resize mode. Load fills every field from the project. The Choose, Toggle and Edit methods then
 * change single fields and, where fixed aspect or fit-to-canvas is on, recompute the other size
 * fields from m_originalWidth and m_originalHeight. Collect checks the texts and returns either
 * the finished values or a refusal message.
 */
#include "editing/canvaspage.h"

#include "editing/pagefield.h"
#include "engine/flashmanager.h"
#include "engine/imagelibrary.h"
#include "model/vfbdata.h"

namespace kino::editing {

namespace {

// The part after the last slash or backslash, or the whole path if it has neither: "dir\\pic.png"
// gives "pic.png".
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CUserMessage CCanvasPage::UnreadablePicture(const std::string& path) {
    return {ErrorCaption("Movie Properties"), "The picture " + path + " could not be read."};
}

// Searches the presets in order and returns the index of the first exact match; kDefinedPreset
// means no preset matches.
int CCanvasPage::PresetFor(int32_t width, int32_t height) {
    for (int i = 0; i < kDefinedPreset; ++i) {
        const CPreset& preset = kPresets[static_cast<size_t>(i)];
        if (preset.width == width && preset.height == height) return i;
    }
    return kDefinedPreset;
}

void CCanvasPage::Load(const model::CVFBData& project) {
    m_width = pagefield::WholeText(project.m_width);
    m_height = pagefield::WholeText(project.m_height);
    m_preset = PresetFor(project.m_width, project.m_height);
    m_kind = project.m_bgKind == 1 ? Kind::Image : project.m_bgKind == 2 ? Kind::Graphic : Kind::Color;
    m_color = project.m_bgColor;
    // Clears paths chosen in an earlier session, so only choices made after this load are
    // collected.
    m_chosenImage.clear();
    m_chosenGraphic.clear();
    m_imageName.clear();
    m_graphicName.clear();
    m_originalWidth = 0;
    m_originalHeight = 0;
    // The scales stay 0 for a colour or a missing character, so the new size then shows as "0".
    double scaleX = 0.0;
    double scaleY = 0.0;
    if (m_kind == Kind::Image && project.m_bgImage.m_charId != -1) {
        const engine::CImageLibrary& images = project.m_manager.GetImageLibrary();
        m_imageName = project.m_bgImageName;
        m_originalWidth = images.GetPixelWidth(project.m_bgImage.m_charId);
        m_originalHeight = images.GetPixelHeight(project.m_bgImage.m_charId);
        scaleX = project.m_bgImage.m_scaleHorzB;
        scaleY = project.m_bgImage.m_scaleVertB;
    } else if (m_kind == Kind::Graphic && project.m_bgGraphic.m_charId != -1) {
        m_graphicName = project.m_bgGraphicName;
        // The graphic's size is stored in twips; 2000 twips give 100 pixels.
        m_originalWidth = project.m_bgGraphic.m_width / 20;
        m_originalHeight = project.m_bgGraphic.m_height / 20;
        scaleX = project.m_bgGraphic.m_scaleHorzB;
        scaleY = project.m_bgGraphic.m_scaleVertB;
    }
    // The new size is the original times the stored scale, cut to a whole number: 200 × 1.5 gives
    // "300".
    m_newWidth = pagefield::WholeText(pagefield::CutToWhole(m_originalWidth * scaleX));
    m_newHeight = pagefield::WholeText(pagefield::CutToWhole(m_originalHeight * scaleY));
    m_fixAspect = project.m_fixAspect != 0;
    // A resize mode of 0 means fit, 1 means defined, and any other value means original size.
    m_resize = project.m_resizeMode == 0 ? Resize::FitToCanvas
               : project.m_resizeMode == 1 ? Resize::Defined
                                           : Resize::OriginalSize;
}

bool CCanvasPage::ChoosePreset(int preset) {
    // An index out of range changes nothing. The defined preset is recorded but keeps the typed
    // size; true means the size texts were rewritten.
    if (preset < 0 || preset > kDefinedPreset) return false;
    m_preset = preset;
    if (preset == kDefinedPreset) return false;
    m_width = pagefield::WholeText(kPresets[static_cast<size_t>(preset)].width);
    m_height = pagefield::WholeText(kPresets[static_cast<size_t>(preset)].height);
    return true;
}

bool CCanvasPage::ChooseKind(Kind kind) {
    // The image and graphic kinds are refused until a name exists, from the project or from a
    // choice.
    if (kind == Kind::Image && m_imageName.empty()) return false;
    if (kind == Kind::Graphic && m_graphicName.empty()) return false;
    m_kind = kind;
    return true;
}

void CCanvasPage::ChooseColor(uint32_t color) {
    m_color = color;
    m_kind = Kind::Color;
}

void CCanvasPage::ChooseImage(const std::string& path, int32_t width, int32_t height) {
    m_chosenImage = path;
    m_imageName = FileNameOf(path);
    m_kind = Kind::Image;
    m_originalWidth = width;
    m_originalHeight = height;
    // A new image starts at its own size, with original size selected.
    SetNewSize(width, height);
    m_resize = Resize::OriginalSize;
}

void CCanvasPage::ChooseGraphic(const std::string& path) {
    m_chosenGraphic = path;
    m_graphicName = FileNameOf(path);
    m_kind = Kind::Graphic;
    // A graphic's size is unknown before import, so the original and new sizes are kept as they
    // were.
    m_resize = Resize::OriginalSize;
}

void CCanvasPage::SetNewSize(int32_t width, int32_t height) {
    m_newWidth = pagefield::WholeText(width);
    m_newHeight = pagefield::WholeText(height);
}

// Empty when the text is not a whole number or lies outside the allowed range.
std::optional<int32_t> CCanvasPage::CanvasWidth() const {
    const std::optional<int32_t> width = pagefield::ParseWhole(m_width);
    if (!width || *width < kMinWidth || *width > kMaxWidth) return std::nullopt;
    return width;
}

std::optional<int32_t> CCanvasPage::CanvasHeight() const {
    const std::optional<int32_t> height = pagefield::ParseWhole(m_height);
    if (!height || *height < kMinHeight || *height > kMaxHeight) return std::nullopt;
    return height;
}

void CCanvasPage::FitToCanvas() {
    const std::optional<int32_t> canvasWidth = CanvasWidth();
    const std::optional<int32_t> canvasHeight = CanvasHeight();
    // While the canvas size is invalid, the new size is left unchanged.
    if (!canvasWidth || !canvasHeight) return;
    // Without fixed aspect or a known original size, the background is stretched to the canvas
    // exactly.
    if (!m_fixAspect || m_originalWidth <= 0 || m_originalHeight <= 0) {
        SetNewSize(*canvasWidth, *canvasHeight);
        return;
    }
    const double ratio = static_cast<double>(m_originalWidth) / m_originalHeight;
    const double canvasRatio = static_cast<double>(*canvasWidth) / *canvasHeight;
    // An original of 400×200 (ratio 2) on a 300×300 canvas (ratio 1) is the wider of the two, so
    // it becomes 300×150; otherwise the height fills the canvas.
    if (ratio > canvasRatio)
        SetNewSize(*canvasWidth, pagefield::CutToWhole(*canvasWidth / ratio));
    else
        SetNewSize(pagefield::CutToWhole(ratio * *canvasHeight), *canvasHeight);
}

// Returns true when the new size texts were rewritten; the defined mode leaves them to the user.
bool CCanvasPage::ChooseResize(Resize resize) {
    m_resize = resize;
    switch (resize) {
        case Resize::FitToCanvas:
            FitToCanvas();
            return true;
        case Resize::OriginalSize:
            SetNewSize(m_originalWidth, m_originalHeight);
            return true;
        case Resize::Defined:
            break;
    }
    return false;
}

bool CCanvasPage::ToggleFixAspect() {
    m_fixAspect = !m_fixAspect;
    if (m_resize == Resize::FitToCanvas) {
        FitToCanvas();
        return true;
    }
    // Turning fixed aspect on in defined mode derives the height again from the current width.
    if (m_resize == Resize::Defined && m_fixAspect) EditNewWidth(m_newWidth);
    return false;
}

void CCanvasPage::EditNewWidth(std::string text) {
    m_newWidth = std::move(text);
    // Text that does not parse leaves the other field as it is.
    if (!m_fixAspect || m_originalWidth <= 0 || m_originalHeight <= 0) return;
    if (const std::optional<int32_t> width = pagefield::ParseWhole(m_newWidth)) {
        const double ratio = static_cast<double>(m_originalWidth) / m_originalHeight;
        // With an original of 400×300, a width of 200 gives a height of 150.
        m_newHeight = pagefield::WholeText(pagefield::CutToWhole(*width / ratio));
    }
}

void CCanvasPage::EditNewHeight(std::string text) {
    m_newHeight = std::move(text);
    if (!m_fixAspect || m_originalWidth <= 0 || m_originalHeight <= 0) return;
    if (const std::optional<int32_t> height = pagefield::ParseWhole(m_newHeight)) {
        const double ratio = static_cast<double>(m_originalWidth) / m_originalHeight;
        m_newWidth = pagefield::WholeText(pagefield::CutToWhole(ratio * *height));
    }
}

CCanvasPage::CCollected CCanvasPage::Collect() const {
    CCollected collected;
    const std::optional<int32_t> width = CanvasWidth();
    // Width is checked before height, and only the first failure is reported.
    if (!width) {
        collected.refusal = pagefield::Refusal(pagefield::RangeMessage(kMinWidth, kMaxWidth));
        return collected;
    }
    const std::optional<int32_t> height = CanvasHeight();
    if (!height) {
        collected.refusal = pagefield::Refusal(pagefield::RangeMessage(kMinHeight, kMaxHeight));
        return collected;
    }
    CValues values;
    values.width = *width;
    values.height = *height;
    values.kind = m_kind;
    values.color = m_color;
    values.fixAspect = m_fixAspect;
    values.resize = m_resize;
    // A chosen path is passed on only for the kind in effect and is empty if nothing was chosen
    // after loading.
    if (m_kind == Kind::Image) values.chosenImage = m_chosenImage;
    if (m_kind == Kind::Graphic) values.chosenGraphic = m_chosenGraphic;
    // A graphic chosen just now has no size until it is imported: its own size is used.
    const bool sized = m_kind != Kind::Color && !(m_kind == Kind::Graphic && !m_chosenGraphic.empty());
    if (sized) {
        const std::optional<int32_t> newWidth = pagefield::ParseWhole(m_newWidth);
        const std::optional<int32_t> newHeight = pagefield::ParseWhole(m_newHeight);
        // Both new sizes must parse and be at least 1, or the whole collection is refused.
        if (!newWidth || *newWidth < 1 || !newHeight || *newHeight < 1) {
            collected.refusal = pagefield::Refusal(pagefield::RangeMessage(1, kMaxWidth * 20));
            return collected;
        }
        values.newWidth = *newWidth;
        values.newHeight = *newHeight;
    }
    collected.values = values;
    return collected;
}

}  // namespace kino::editing
