/*
 * Builds the image-object page around editing::CImagePage, which holds the sizes, the resizing
 * choice and the aspect lock, and decides what may be applied. Input goes to that object first.
 * Show then copies its state back into every control with signals blocked, so refreshing a control
 * never feeds back into the values. Fit to Canvas, Original Size and the lock apply at once when
 * CImagePage reports so, while typed sizes only enable Apply. m_reloading tells Load whether it
 * runs inside this page's own Apply.
 */
#include "app/propertiesimagepage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/imagepreview.h"
#include "app/quickeffectcontrols.h"
#include "app/selectedobject.h"
#include "editing/editorsession.h"
#include "model/vfbbitmapobject.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

using Values = editing::CImagePage;

// Builds one size field. The original sizes are read-only, and every field holds at most five
// characters.
QLineEdit* MakeSizeField(const QString& name, bool readOnly, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(readOnly);
    field->setMaxLength(5);
    field->setMinimumWidth(56);
    return field;
}

// Turns a size text into a number for the preview: "120" gives 120, and text that is not a whole
// number, such as "12a", gives 0.
int Whole(const std::string& text) {
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

CPropertiesImagePage::CPropertiesImagePage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("ImageProps.htm"), requests, prompts, parent),
      m_originalWidth(MakeSizeField("OriginalWidth", true, this)),
      m_originalHeight(MakeSizeField("OriginalHeight", true, this)),
      m_newWidth(MakeSizeField("NewWidth", false, this)),
      m_newHeight(MakeSizeField("NewHeight", false, this)),
      m_fit(new QRadioButton(QStringLiteral("Fit to Canvas"), this)),
      m_defined(new QRadioButton(QStringLiteral("Defined"), this)),
      m_original(new QRadioButton(QStringLiteral("Original Size"), this)),
      m_fixAspect(new QCheckBox(QStringLiteral("Fix Aspect Ratio"), this)),
      m_preview(new CImagePreview(this)),
      m_quickEffects(new CQuickEffectControls(requests, prompts, this)) {
    setObjectName("ImagePropertiesPage");
    m_fit->setObjectName("FitToCanvas");
    m_defined->setObjectName("Defined");
    m_original->setObjectName("OriginalSize");
    m_fixAspect->setObjectName("FixAspectRatio");

    auto* sizes = new QGroupBox(QStringLiteral("Size"), this);
    auto* sizeGrid = new QGridLayout(sizes);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Width"), sizes), 0, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Height"), sizes), 0, 2);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Original:"), sizes), 1, 0);
    sizeGrid->addWidget(m_originalWidth, 1, 1);
    sizeGrid->addWidget(m_originalHeight, 1, 2);
    sizeGrid->addWidget(new QLabel(QStringLiteral("New:"), sizes), 2, 0);
    sizeGrid->addWidget(m_newWidth, 2, 1);
    sizeGrid->addWidget(m_newHeight, 2, 2);

    auto* resizing = new QGroupBox(QStringLiteral("Resizing"), this);
    auto* choices = new QButtonGroup(this);
    // The button ids are CImagePage's choice constants, so idClicked passes the choice straight to
    // ChooseResizing, and Show can find the button from Choice().
    choices->addButton(m_fit, Values::kFitToCanvas);
    choices->addButton(m_defined, Values::kDefined);
    choices->addButton(m_original, Values::kOriginalSize);
    auto* resizingColumn = new QVBoxLayout(resizing);
    resizingColumn->addWidget(m_fit);
    resizingColumn->addWidget(m_defined);
    resizingColumn->addWidget(m_original);
    resizingColumn->addWidget(m_fixAspect);

    auto* previewGroup = new QGroupBox(QStringLiteral("Preview"), this);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    previewLayout->addWidget(m_preview);

    auto* left = new QVBoxLayout;
    left->addWidget(sizes);
    left->addWidget(resizing);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(previewGroup, 1);
    right->addWidget(m_quickEffects);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(MakeButtonRow());

    // Only the person's clicks and typing count; loading sets the controls quietly.
    connect(choices, &QButtonGroup::idClicked, this, &CPropertiesImagePage::ChooseResizing);
    connect(m_fixAspect, &QCheckBox::clicked, this, &CPropertiesImagePage::ToggleFixAspect);
    // Each keystroke updates the values, and Show then refreshes every control from them,
    // including the other size field and the Apply button.
    connect(m_newWidth, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.EditNewWidth(text.toStdString());
        Show();
    });
    connect(m_newHeight, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.EditNewHeight(text.toStdString());
        Show();
    });
    Show();
}

void CPropertiesImagePage::Load(const editing::CEditorSession& session) {
    const auto* image = dynamic_cast<const model::CVFBBitmapObject*>(SelectedObject(session));
    if (image == nullptr) return;
    // Reload serves the load the view makes during Apply; a load from a new selection goes through
    // Load.
    if (m_reloading) m_values.Reload(*image, session.Project());
    else m_values.Load(*image, session.Project());
    m_quickEffects->Load(m_values.quickEffectName);
    ShowPicture(session, image->m_charId);
    Show();
}

void CPropertiesImagePage::ShowPicture(const editing::CEditorSession& session, int32_t id) {
    const engine::CImageData* entry = session.Project().m_manager.GetImageLibrary().FindImage(id);
    static const std::vector<uint8_t> none;
    // An id with no library entry gives an empty byte list, and so an empty preview.
    const std::vector<uint8_t>& bytes = entry ? entry->m_jpegData : none;
    // Decoding is skipped only when the bytes match the last ones and a picture is already shown,
    // so a null picture from the same bytes is decoded again.
    if (bytes == m_pictureBytes && !m_preview->Picture().isNull()) return;
    m_pictureBytes = bytes;
    // A picture that cannot be decoded leaves the preview empty.
    QImage picture;
    // loadFromData takes an int length, so byte lists larger than INT32_MAX are not decoded.
    if (!bytes.empty() && bytes.size() <= static_cast<size_t>(INT32_MAX))
        picture.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "JPG");
    m_preview->SetPicture(std::move(picture));
}

void CPropertiesImagePage::Show() {
    // put writes a field only when its text differs, which leaves the field being typed in
    // untouched, and it blocks the field's signals while writing.
    const auto put = [](QLineEdit* field, const QString& text) {
        if (field->text() == text) return;
        const QSignalBlocker block(field);
        field->setText(text);
    };
    put(m_originalWidth, QString::number(m_values.OriginalWidth()));
    put(m_originalHeight, QString::number(m_values.OriginalHeight()));
    put(m_newWidth, QString::fromStdString(m_values.NewWidthText()));
    put(m_newHeight, QString::fromStdString(m_values.NewHeightText()));
    m_newWidth->setEnabled(m_values.SizeEditsEnabled());
    m_newHeight->setEnabled(m_values.SizeEditsEnabled());
    {
        const QSignalBlocker fitBlock(m_fit), definedBlock(m_defined), originalBlock(m_original);
        QButtonGroup* group = m_fit->group();
        // A choice with no matching button clears the group. Exclusivity is lifted for a moment
        // because an exclusive group will not let its checked button be unchecked.
        if (QAbstractButton* chosen = group->button(m_values.Choice())) {
            chosen->setChecked(true);
        } else if (QAbstractButton* checked = group->checkedButton()) {
            group->setExclusive(false);
            checked->setChecked(false);
            group->setExclusive(true);
        }
        const QSignalBlocker fixBlock(m_fixAspect);
        m_fixAspect->setChecked(m_values.FixAspect());
    }
    // The preview compares the canvas size with the new size, and size texts that are not whole
    // numbers count as 0.
    m_preview->SetSizes({m_values.CanvasWidth(), m_values.CanvasHeight()},
                        {Whole(m_values.NewWidthText()), Whole(m_values.NewHeightText())});
    ApplyButton()->setEnabled(m_values.ApplyEnabled());
}

void CPropertiesImagePage::ChooseResizing(int choice) {
    bool apply = false;
    switch (choice) {
        // Fit to Canvas and Original Size report whether to apply at once. Defined never applies
        // from here.
        case Values::kFitToCanvas: apply = m_values.ChooseFitToCanvas(); break;
        case Values::kOriginalSize: apply = m_values.ChooseOriginalSize(); break;
        default: m_values.ChooseDefined(); break;
    }
    Show();
    if (apply) Apply();
}

void CPropertiesImagePage::ToggleFixAspect(bool fix) {
    const bool apply = m_values.SetFixAspect(fix);
    Show();
    if (apply) Apply();
}

void CPropertiesImagePage::Apply() {
    // On a refusal the message is shown to the person and nothing is sent, and the Apply button
    // keeps its state.
    if (const std::optional<editing::CUserMessage> refusal = m_values.Validate()) {
        Prompts().Tell(*refusal);
        return;
    }
    m_values.quickEffectName = m_quickEffects->Name();
    m_values.Collect();
    ApplyButton()->setEnabled(false);
    // The view loads the page again at once; that load keeps the choice and the lock.
    m_reloading = true;
    Requests().ApplyImagePage(m_values);
    m_reloading = false;
}

}  // namespace kino::app
