#pragma once

#include <cstdint>
#include <vector>

#include "app/propertiespage.h"
#include "editing/imagepage.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kino::app {

class CImagePreview;
class CQuickEffectControls;

// The "Image" page of the image objects: the picture's original size ("OriginalWidth",
// "OriginalHeight", read-only), the size it is shown at ("NewWidth", "NewHeight",
// editable only with "Defined"), the "Resizing" choice ("FitToCanvas", "Defined",
// "OriginalSize"), "Fix Aspect Ratio" ("FixAspectRatio"), the "Preview" group
// ("ImagePreview") and the quick-effect controls. Fit to Canvas and Original Size apply
// at once; typing a size enables Apply. Applying resizes the picture everywhere it shows.
class CPropertiesImagePage : public CPropertiesPage {
public:
    CPropertiesImagePage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;

    const editing::CImagePage& Values() const { return m_values; }
    CImagePreview* Preview() const { return m_preview; }

protected:
    void Apply() override;

private:
    void ChooseResizing(int choice);
    void ToggleFixAspect(bool fix);
    // The values into the controls: sizes, choice, enabling and the preview.
    void Show();
    // The picture of the library entry id decoded for the preview, unless shown already.
    void ShowPicture(const editing::CEditorSession& session, int32_t id);

    editing::CImagePage m_values;
    QLineEdit* m_originalWidth;
    QLineEdit* m_originalHeight;
    QLineEdit* m_newWidth;
    QLineEdit* m_newHeight;
    QRadioButton* m_fit;
    QRadioButton* m_defined;
    QRadioButton* m_original;
    QCheckBox* m_fixAspect;
    CImagePreview* m_preview;
    CQuickEffectControls* m_quickEffects;
    // The bytes the preview was decoded from.
    std::vector<uint8_t> m_pictureBytes;
    // True while the view handles this page's apply.
    bool m_reloading = false;
};

}  // namespace kino::app
