#pragma once

#include <QImage>

#include "app/propertiespage.h"
#include "editing/canvaspage.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kino::widgets {
class CNumericEdit;
}  // namespace kino::widgets

namespace kino::app {

// The movie's "Canvas" page: the canvas size, chosen from the presets ("CanvasPreset")
// or typed ("CanvasWidth", "CanvasHeight", only with "Defined"), and the background: the
// kind ("BackgroundColorKind", "BackgroundImageKind", "BackgroundGraphicKind"), the colour
// ("BackgroundSwatch" and its button "BackgroundColor"), a picture ("BackgroundImageFile",
// "BackgroundImageBrowse", shown small in "BackgroundPreview") or a graphic
// ("BackgroundGraphicFile", "BackgroundGraphicBrowse"), and the background's size
// ("OriginalWidth", "OriginalHeight", "NewWidth", "NewHeight", "FitToCanvas",
// "DefinedSize", "OriginalSize", "FixAspectRatio"). Choosing a preset, a kind, a colour, a
// file or a resize choice applies the page at once; typing enables Apply.
class CPropertiesCanvasPage : public CPropertiesPage {
public:
    CPropertiesCanvasPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent = nullptr);

    void Load(const editing::CEditorSession& session) override;

    const editing::CCanvasPage& Values() const { return m_values; }
    // The picture the preview shows; null without one.
    const QImage& PreviewImage() const { return m_preview; }

protected:
    void Apply() override;

private:
    using Kind = editing::CCanvasPage::Kind;
    using Resize = editing::CCanvasPage::Resize;

    void BuildControls();
    void Connect();
    void Lay();

    // Writes the values into the controls and sets their enabling, signals blocked.
    void Show();
    void ShowPreview();
    void EnableApply();
    // Applies when the values ask for it, else only shows them.
    void ApplyIf(bool apply);

    void ChoosePreset(int index);
    void ChooseKind(Kind kind);
    void ChooseColor();
    void BrowseImage();
    void BrowseGraphic();
    void ChooseResize(Resize resize);

    editing::CCanvasPage m_values;
    QImage m_preview;

    QComboBox* m_preset;
    widgets::CNumericEdit* m_width;
    widgets::CNumericEdit* m_height;
    QLineEdit* m_widthText;
    QLineEdit* m_heightText;
    QRadioButton* m_colorKind;
    QRadioButton* m_imageKind;
    QRadioButton* m_graphicKind;
    QFrame* m_swatch;
    QPushButton* m_color;
    QLineEdit* m_imageFile;
    QPushButton* m_imageBrowse;
    QLineEdit* m_graphicFile;
    QPushButton* m_graphicBrowse;
    QLabel* m_previewLabel;
    QLineEdit* m_originalWidth;
    QLineEdit* m_originalHeight;
    QLineEdit* m_newWidth;
    QLineEdit* m_newHeight;
    QRadioButton* m_fitToCanvas;
    QRadioButton* m_defined;
    QRadioButton* m_originalSize;
    QCheckBox* m_fixAspect;
    QWidget* m_resizeGroup;
};

}  // namespace kino::app
