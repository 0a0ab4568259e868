/*
 * Builds and drives the movie's canvas page on top of an editing::CCanvasPage, which holds the
 * values and decides what each choice leads to. Each user action goes to that object first. Its
 * answer chooses between applying at once and only redrawing the controls through Show. Applying
 * validates through Collect and sends the result to the view. Show writes every value back with
 * the edits' signals blocked, so redrawing never counts as an edit. The preview picture is kept in
 * m_preview, decoded from the library on Load or from the chosen file on Browse, and it is shown
 * only for a picture background.
 */
#include "app/propertiescanvaspage.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/imagefilters.h"
#include "app/qtext.h"
#include "editing/editorsession.h"
#include "engine/imagelibrary.h"
#include "model/vfbdata.h"
#include "platform/appsettings.h"
#include "platform/programfolders.h"
#include "widgets/imagebutton.h"
#include "widgets/numericedit.h"

namespace kino::app {

namespace {

using Values = editing::CCanvasPage;

// The preview's box; the picture is shrunk into it keeping its aspect.
constexpr int kPreviewWidth = 120;
constexpr int kPreviewHeight = 90;

// Decimal text of a whole number, used for the read-only original-size fields.
QString WholeText(int32_t value) { return QString::number(value); }

// A whole-number spin box for one canvas dimension, clamped to [low, high] and stepping by one.
widgets::CNumericEdit* MakeSizeEdit(const char* name, int32_t low, int32_t high, QWidget* parent) {
    auto* edit = new widgets::CNumericEdit(parent);
    edit->setObjectName(name);
    edit->setRange(low, high);
    edit->setSingleStep(1);
    edit->SetFormat(0, false);
    return edit;
}

// A named line edit. readOnly is set for fields that only display values, such as the file names
// and the original size.
QLineEdit* MakeEdit(const char* name, bool readOnly, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

// Creates any button type that can be built from a label and a parent (QRadioButton, QPushButton,
// QCheckBox) and names it so it can be found.
template <typename Button>
Button* MakeButton(const char* name, const char* text, QWidget* parent) {
    auto* button = new Button(QString::fromLatin1(text), parent);
    button->setObjectName(name);
    return button;
}

// The colour as Qt draws it from the project's 0x00BBGGRR.
QColor ColorOf(uint32_t color) {
    // The low byte is red: 0x000000FF gives pure red and 0x00FF0000 gives pure blue. The top byte
    // is ignored.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// A picture shrunk to the preview's box; large files are decoded at the reduced size.
QImage PreviewOf(QImageReader& reader) {
    const QSize size = reader.size();
    // Example: a 1600x1200 file is given a scaled size of 120x90 and a 1200x1600 file 67x90, so
    // only the small image is decoded. An invalid size skips this step.
    if (size.isValid() && (size.width() > kPreviewWidth || size.height() > kPreviewHeight))
        reader.setScaledSize(size.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // A picture that cannot be decoded gives a null image, which ShowPreview treats as having no
    // preview.
    if (image.isNull()) return {};
    // A reader that ignored the scaled size, or a picture whose size was unknown beforehand, is
    // still shrunk here, with smooth scaling.
    if (image.width() > kPreviewWidth || image.height() > kPreviewHeight)
        image = image.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace

CPropertiesCanvasPage::CPropertiesCanvasPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("MovieCanvas.htm"), requests, prompts, parent) {
    setObjectName("CanvasPage");
    // The controls are built before they are connected and laid out. Show then fills them from the
    // default values with their signals blocked.
    BuildControls();
    Connect();
    Lay();
    Show();
}

void CPropertiesCanvasPage::BuildControls() {
    m_preset = new QComboBox(this);
    m_preset->setObjectName("CanvasPreset");
    // The list follows the order of kPresets, so a combo index is a preset index both for
    // ChoosePreset and for Preset().
    for (const Values::CPreset& preset : Values::kPresets) m_preset->addItem(QString::fromLatin1(preset.name));
    m_width = MakeSizeEdit("CanvasWidth", Values::kMinWidth, Values::kMaxWidth, this);
    m_height = MakeSizeEdit("CanvasHeight", Values::kMinHeight, Values::kMaxHeight, this);
    // The spin boxes' own text fields, which they keep for themselves.
    m_widthText = m_width->findChild<QLineEdit*>();
    // Reading these texts instead of the spin values lets the page see what was typed, even
    // outside the spin's range.
    m_heightText = m_height->findChild<QLineEdit*>();

    m_colorKind = MakeButton<QRadioButton>("BackgroundColorKind", "&Color", this);
    m_imageKind = MakeButton<QRadioButton>("BackgroundImageKind", "&Image", this);
    m_graphicKind = MakeButton<QRadioButton>("BackgroundGraphicKind", "&Graphic", this);
    m_swatch = new QFrame(this);
    m_swatch->setObjectName("BackgroundSwatch");
    m_swatch->setFrameShape(QFrame::Box);
    // Auto-fill makes the frame paint its palette's Window colour, which Show sets to the
    // background colour.
    m_swatch->setAutoFillBackground(true);
    m_swatch->setFixedSize(40, 20);
    m_color = MakeButton<QPushButton>("BackgroundColor", "&Color", this);
    m_imageFile = MakeEdit("BackgroundImageFile", true, this);
    m_imageBrowse = MakeButton<QPushButton>("BackgroundImageBrowse", "Browse", this);
    m_graphicFile = MakeEdit("BackgroundGraphicFile", true, this);
    m_graphicBrowse = MakeButton<QPushButton>("BackgroundGraphicBrowse", "Browse", this);

    m_resizeGroup = new QGroupBox(QStringLiteral("Resizing"), this);
    m_resizeGroup->setObjectName("BackgroundResizing");
    // These controls are children of the group, so disabling the group in Show disables all of
    // them at once.
    m_originalWidth = MakeEdit("OriginalWidth", true, m_resizeGroup);
    m_originalHeight = MakeEdit("OriginalHeight", true, m_resizeGroup);
    m_newWidth = MakeEdit("NewWidth", false, m_resizeGroup);
    m_newHeight = MakeEdit("NewHeight", false, m_resizeGroup);
    for (QLineEdit* edit : {m_originalWidth, m_originalHeight, m_newWidth, m_newHeight}) edit->setMaximumWidth(64);
    m_fitToCanvas = MakeButton<QRadioButton>("FitToCanvas", "Fit to Canvas", m_resizeGroup);
    m_defined = MakeButton<QRadioButton>("DefinedSize", "Defined", m_resizeGroup);
    m_originalSize = MakeButton<QRadioButton>("OriginalSize", "Original Size", m_resizeGroup);
    m_fixAspect = MakeButton<QCheckBox>("FixAspectRatio", "Fix Aspect Ratio", m_resizeGroup);

    m_previewLabel = new QLabel(this);
    m_previewLabel->setObjectName("BackgroundPreview");
    // A margin of 4 pixels around the 120 by 90 preview box leaves room for the panel frame,
    // giving 124 by 94.
    m_previewLabel->setFixedSize(kPreviewWidth + 4, kPreviewHeight + 4);
    m_previewLabel->setAlignment(Qt::AlignCenter);
    m_previewLabel->setFrameShape(QFrame::StyledPanel);
}

void CPropertiesCanvasPage::Connect() {
    // activated is emitted only when the user chooses an entry, not by setCurrentIndex in Show.
    connect(m_preset, &QComboBox::activated, this, &CPropertiesCanvasPage::ChoosePreset);
    // Typing and the spin arrows both count as editing; showing blocks the signals.
    const auto editWidth = [this] {
        m_values.EditWidth(m_widthText->text().toStdString());
        EnableApply();
    };
    const auto editHeight = [this] {
        m_values.EditHeight(m_heightText->text().toStdString());
        EnableApply();
    };
    connect(m_widthText, &QLineEdit::textEdited, this, editWidth);
    // A spin arrow changes both the value and its text, and the same lambda reads the text either
    // way.
    connect(m_width, &QDoubleSpinBox::valueChanged, this, editWidth);
    connect(m_heightText, &QLineEdit::textEdited, this, editHeight);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, editHeight);

    // clicked, unlike toggled, is emitted only by user clicks, so the setChecked calls in Show do
    // not re-enter ChooseKind.
    connect(m_colorKind, &QAbstractButton::clicked, this, [this] { ChooseKind(Kind::Color); });
    connect(m_imageKind, &QAbstractButton::clicked, this, [this] { ChooseKind(Kind::Image); });
    connect(m_graphicKind, &QAbstractButton::clicked, this, [this] { ChooseKind(Kind::Graphic); });
    connect(m_color, &QAbstractButton::clicked, this, &CPropertiesCanvasPage::ChooseColor);
    connect(m_imageBrowse, &QAbstractButton::clicked, this, &CPropertiesCanvasPage::BrowseImage);
    connect(m_graphicBrowse, &QAbstractButton::clicked, this, &CPropertiesCanvasPage::BrowseGraphic);

    connect(m_fitToCanvas, &QAbstractButton::clicked, this, [this] { ChooseResize(Resize::FitToCanvas); });
    connect(m_defined, &QAbstractButton::clicked, this, [this] { ChooseResize(Resize::Defined); });
    connect(m_originalSize, &QAbstractButton::clicked, this, [this] { ChooseResize(Resize::OriginalSize); });
    connect(m_fixAspect, &QAbstractButton::clicked, this, [this] {
        // ToggleFixAspect reports whether the change must be applied at once. Otherwise the
        // controls are only redrawn from the values.
        const bool apply = m_values.ToggleFixAspect();
        EnableApply();
        ApplyIf(apply);
    });
    // The values work out the other new dimension from the typed one. That dimension is written
    // back with its edit's signals blocked, and Apply is only enabled, not run.
    connect(m_newWidth, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.EditNewWidth(text.toStdString());
        const QSignalBlocker block(m_newHeight);
        m_newHeight->setText(QString::fromStdString(m_values.NewHeightText()));
        EnableApply();
    });
    connect(m_newHeight, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.EditNewHeight(text.toStdString());
        const QSignalBlocker block(m_newWidth);
        m_newWidth->setText(QString::fromStdString(m_values.NewWidthText()));
        EnableApply();
    });
}

// Stacks three sections from top to bottom: the canvas size, the background kinds in a grid with
// three columns (choice, value, button), and the resizing group beside the preview. The base
// page's button row comes last.
void CPropertiesCanvasPage::Lay() {
    auto* size = new QGroupBox(QStringLiteral("Canvas Size"), this);
    auto* sizeGrid = new QGridLayout(size);
    // The preset list spans all five columns, above the Width / Height / pixels row.
    sizeGrid->addWidget(m_preset, 0, 0, 1, 5);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Width"), size), 1, 0);
    sizeGrid->addWidget(m_width, 1, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Height"), size), 1, 2);
    sizeGrid->addWidget(m_height, 1, 3);
    sizeGrid->addWidget(new QLabel(QStringLiteral("pixels"), size), 1, 4);
    sizeGrid->setColumnStretch(1, 1);
    sizeGrid->setColumnStretch(3, 1);

    auto* background = new QGroupBox(QStringLiteral("Background"), this);
    auto* kinds = new QGridLayout(background);
    kinds->addWidget(m_colorKind, 0, 0);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(m_swatch);
    colorRow->addStretch(1);
    kinds->addLayout(colorRow, 0, 1);
    kinds->addWidget(m_color, 0, 2);
    kinds->addWidget(m_imageKind, 1, 0);
    kinds->addWidget(m_imageFile, 1, 1);
    kinds->addWidget(m_imageBrowse, 1, 2);
    kinds->addWidget(m_graphicKind, 2, 0);
    kinds->addWidget(m_graphicFile, 2, 1);
    kinds->addWidget(m_graphicBrowse, 2, 2);
    kinds->setColumnStretch(1, 1);

    auto* resize = new QGridLayout(m_resizeGroup);
    resize->addWidget(new QLabel(QStringLiteral("Original"), m_resizeGroup), 0, 0);
    resize->addWidget(m_originalWidth, 0, 1);
    resize->addWidget(new QLabel(QStringLiteral("x"), m_resizeGroup), 0, 2);
    resize->addWidget(m_originalHeight, 0, 3);
    resize->addWidget(m_fitToCanvas, 0, 4);
    resize->addWidget(new QLabel(QStringLiteral("New"), m_resizeGroup), 1, 0);
    resize->addWidget(m_newWidth, 1, 1);
    resize->addWidget(new QLabel(QStringLiteral("x"), m_resizeGroup), 1, 2);
    resize->addWidget(m_newHeight, 1, 3);
    resize->addWidget(m_defined, 1, 4);
    resize->addWidget(m_fixAspect, 2, 0, 1, 4, Qt::AlignLeft);
    resize->addWidget(m_originalSize, 2, 4);
    // The empty sixth column takes the spare width, which keeps the resize controls packed to the
    // left.
    resize->setColumnStretch(5, 1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(m_resizeGroup, 1);
    lower->addWidget(m_previewLabel, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(size);
    layout->addWidget(background);
    layout->addLayout(lower);
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
}

void CPropertiesCanvasPage::Load(const editing::CEditorSession& session) {
    const model::CVFBData& project = session.Project();
    // The values are loaded first, because the preview check below asks them for the background
    // kind.
    m_values.Load(project);
    // The preview comes from the library's own copy of the picture.
    m_preview = {};
    // A preview is decoded only for a picture background that has a library id. An id of -1 leaves
    // the preview null.
    if (m_values.BackgroundKind() == Kind::Image && project.m_bgImage.m_charId != -1) {
        std::vector<uint8_t> jpeg;
        // A nonzero return from GetImageJpeg leaves the preview null.
        if (project.m_manager.GetImageLibrary().GetImageJpeg(project.m_bgImage.m_charId, jpeg) == 0) {
            QByteArray bytes(reinterpret_cast<const char*>(jpeg.data()), static_cast<qsizetype>(jpeg.size()));
            // The buffer reads the byte array where it is, and the reader is told the format is
            // JPEG instead of detecting it.
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer, "jpeg");
            m_preview = PreviewOf(reader);
        }
    }
    // Show redraws everything, and then Apply is disabled because the page now matches the
    // project.
    Show();
    ApplyButton()->setEnabled(false);
}

void CPropertiesCanvasPage::Show() {
    // Every edit's signals are blocked for the whole function. Without this, setValue would emit
    // valueChanged and run editWidth with the page's own text. The radio buttons and the check box
    // need no blocker, because only their clicked signal is connected.
    const QSignalBlocker blocks[] = {QSignalBlocker(m_preset), QSignalBlocker(m_width), QSignalBlocker(m_height),
                                     QSignalBlocker(m_widthText), QSignalBlocker(m_heightText),
                                     QSignalBlocker(m_newWidth), QSignalBlocker(m_newHeight)};
    m_preset->setCurrentIndex(m_values.Preset());
    // The spin keeps a value inside its range; the text shows what the page holds.
    m_width->setValue(m_width->valueFromText(QString::fromStdString(m_values.WidthText())));
    m_height->setValue(m_height->valueFromText(QString::fromStdString(m_values.HeightText())));
    m_widthText->setText(QString::fromStdString(m_values.WidthText()));
    m_heightText->setText(QString::fromStdString(m_values.HeightText()));
    m_width->setEnabled(m_values.SizeEditsEnabled());
    m_height->setEnabled(m_values.SizeEditsEnabled());

    const Kind kind = m_values.BackgroundKind();
    m_colorKind->setChecked(kind == Kind::Color);
    m_imageKind->setChecked(kind == Kind::Image);
    m_graphicKind->setChecked(kind == Kind::Graphic);
    // The palette is copied, changed and set back, because a widget only takes a new palette
    // through setPalette.
    QPalette colours = m_swatch->palette();
    colours.setColor(QPalette::Window, ColorOf(m_values.Color()));
    m_swatch->setPalette(colours);
    m_swatch->setEnabled(m_values.ColorEnabled());
    m_imageFile->setText(FromPath(m_values.ImageName()));
    m_imageFile->setEnabled(m_values.ImageEnabled());
    m_graphicFile->setText(FromPath(m_values.GraphicName()));
    m_graphicFile->setEnabled(m_values.GraphicEnabled());

    // Disabling the group covers all its child edits and radio buttons. The new-size edits are
    // then narrowed further by their own flag.
    m_resizeGroup->setEnabled(m_values.ResizeGroupEnabled());
    m_originalWidth->setText(WholeText(m_values.OriginalWidth()));
    m_originalHeight->setText(WholeText(m_values.OriginalHeight()));
    m_newWidth->setText(QString::fromStdString(m_values.NewWidthText()));
    m_newHeight->setText(QString::fromStdString(m_values.NewHeightText()));
    m_newWidth->setEnabled(m_values.NewSizeEditsEnabled());
    m_newHeight->setEnabled(m_values.NewSizeEditsEnabled());
    m_fitToCanvas->setChecked(m_values.ResizeChoice() == Resize::FitToCanvas);
    m_defined->setChecked(m_values.ResizeChoice() == Resize::Defined);
    m_originalSize->setChecked(m_values.ResizeChoice() == Resize::OriginalSize);
    m_fixAspect->setChecked(m_values.FixAspect());
    ShowPreview();
}

void CPropertiesCanvasPage::ShowPreview() {
    // Only a picture background has one.
    if (m_values.BackgroundKind() == Kind::Image && !m_preview.isNull())
        m_previewLabel->setPixmap(QPixmap::fromImage(m_preview));
    else
        m_previewLabel->clear();
}

void CPropertiesCanvasPage::EnableApply() { ApplyButton()->setEnabled(true); }

void CPropertiesCanvasPage::ApplyIf(bool apply) {
    if (apply) Apply();
    else Show();
}

void CPropertiesCanvasPage::Apply() {
    // An open size edit's spin may have put its own text back since it was typed into;
    // a preset's size is the page's own.
    if (m_values.SizeEditsEnabled()) {
        m_values.EditWidth(m_widthText->text().toStdString());
        m_values.EditHeight(m_heightText->text().toStdString());
    }
    // Collect gives either the finished values or a refusal message. On a refusal the controls are
    // redrawn from the values and the message is shown, and Apply stays enabled.
    const Values::CCollected collected = m_values.Collect();
    if (collected.refusal) {
        Show();
        Prompts().Tell(*collected.refusal);
        return;
    }
    ApplyButton()->setEnabled(false);
    // The view loads the page again from the project.
    Requests().ApplyCanvasPage(*collected.values);
}

// The combo index is passed on unchanged, and the values' answer chooses between Apply and Show.
void CPropertiesCanvasPage::ChoosePreset(int index) { ApplyIf(m_values.ChoosePreset(index)); }

void CPropertiesCanvasPage::ChooseKind(Kind kind) {
    // A kind the values can take at once is applied. Apply's refusal path still redraws the
    // controls.
    if (m_values.ChooseKind(kind)) {
        Apply();
        return;
    }
    // A picture or graphic kind without its file: the file is chosen first.
    if (kind == Kind::Image) BrowseImage();
    else if (kind == Kind::Graphic) BrowseGraphic();
    // Runs whether or not a file was chosen, so the radio buttons match the values again after the
    // click.
    Show();
}

void CPropertiesCanvasPage::ChooseColor() {
    // A cancelled dialog gives no colour, which leaves the values' colour unchanged.
    if (const std::optional<uint32_t> color = Prompts().ChooseColor(m_values.Color())) m_values.ChooseColor(*color);
    // Applied also when the dialog is cancelled.
    Apply();
}

void CPropertiesCanvasPage::BrowseImage() {
    // The dialog starts in the last picture path stored in the settings. That path is updated as
    // soon as a file is picked, even one that then turns out to be unreadable.
    platform::CAppSettings settings;
    const QString start = FromPath(settings.ReadText("LastImagePath"));
    const std::optional<QString> path = Prompts().OpenFileName(QStringLiteral("Open"), start, ImageFileFilters());
    if (!path) return;
    settings.WriteText("LastImagePath", ToPath(*path));
    QImageReader reader(*path);
    // Only the picture's size is asked for here. An invalid or empty size is refused before the
    // values change.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        Prompts().Tell(Values::UnreadablePicture(ToPath(*path)));
        return;
    }
    m_values.ChooseImage(ToPath(*path), size.width(), size.height());
    // The same reader, with its size already read, decodes the preview. When the view reloads the
    // page after Apply, Load decodes it again from the library.
    m_preview = PreviewOf(reader);
    Apply();
}

void CPropertiesCanvasPage::BrowseGraphic() {
    // The graphic chooser opens in the sprite background folder, passed with a trailing slash.
    const std::optional<CGraphicChoice> choice = Prompts().ChooseGraphic(FromPath(platform::SpriteBgFolder()) + '/');
    if (!choice) return;
    m_values.ChooseGraphic(ToPath(choice->file));
    Apply();
}

// "Defined" only opens the new size edits; the others apply.
void CPropertiesCanvasPage::ChooseResize(Resize resize) { ApplyIf(m_values.ChooseResize(resize)); }

}  // namespace kino::app
