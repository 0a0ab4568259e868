/*
 * Builds the text properties page's controls, fills them from the selected text object and sends
 * each change back as an apply request. Load copies the session's saved font styles and the
 * object's values into m_values. Show then pushes m_values into the widgets with their signals
 * blocked, so filling them starts nothing. Each widget signal writes one field of m_values and
 * calls Apply, which adds the quick-effect name, lets m_values collect its values and hands the
 * whole set to the view requests. Typing in the text field only enables Apply; the edit is applied
 * when the field is left.
 */
#include "app/propertiestextpage.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/qtext.h"
#include "app/quickeffectcontrols.h"
#include "app/selectedobject.h"
#include "editing/editorsession.h"
#include "model/vfbtextobject.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

// The scalable families of the Latin script the platform offers.
std::vector<std::string> PlatformFamilies() {
    // Private families are skipped and only scalable ones kept, so every listed face can be drawn
    // at any size; each name is converted to the project's text form.
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin))
        if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isScalable(family))
            families.push_back(ToProjectText(family));
    return families;
}

// A checkable toggle 28 pixels wide whose label is drawn bold when bold is true and italic
// otherwise, so "B" and "I" each show their own effect; name becomes the object name.
QPushButton* MakeStyleButton(const QString& text, const QString& name, bool bold, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setFixedWidth(28);
    QFont font = button->font();
    font.setBold(bold);
    font.setItalic(!bold);
    button->setFont(font);
    return button;
}

// Reads red from the low byte, green from the next and blue from the third, ignoring the top byte;
// for example 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
QColor FromColorRef(uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}

// Shows the entry at index; -1 shows placeholder, the value the list lacks.
void ShowEntry(QComboBox* list, int index, const QString& placeholder) {
    // Blocking keeps the index change from emitting the list's change signals; at index -1 no row
    // is selected and the placeholder text shows the value instead.
    const QSignalBlocker block(list);
    list->setPlaceholderText(placeholder);
    list->setCurrentIndex(index);
}

}  // namespace

// m_fonts is built once from the platform families, and the font list's rows are added from it in
// the same order, so a row index of FontList is an index into m_fonts.
CPropertiesTextPage::CPropertiesTextPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("TextProps.htm"), requests, prompts, parent),
      m_fonts(editing::CTextPage::FontEntries(PlatformFamilies())),
      m_text(new QLineEdit(this)),
      m_font(new QComboBox(this)),
      m_size(new QComboBox(this)),
      m_bold(MakeStyleButton(QStringLiteral("B"), QStringLiteral("Bold"), true, this)),
      m_italic(MakeStyleButton(QStringLiteral("I"), QStringLiteral("Italic"), false, this)),
      m_color(new QPushButton(QStringLiteral("Color"), this)),
      m_swatch(new QFrame(this)),
      m_savedStyles(new QListWidget(this)),
      m_saveFont(new QPushButton(QStringLiteral("Save Font"), this)),
      m_deleteFont(new QPushButton(QStringLiteral("Delete Font"), this)),
      m_quickEffects(new CQuickEffectControls(requests, prompts, this)) {
    setObjectName("TextPropertiesPage");
    m_text->setObjectName("TextEdit");
    m_font->setObjectName("FontList");
    for (const std::string& family : m_fonts) m_font->addItem(FromProjectText(family));
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The list is sized for about 12 characters rather than for its longest family name.
    m_font->setMinimumContentsLength(12);
    m_size->setObjectName("SizeList");
    // Rows follow the order of SizeEntries, so a row index is the value sizeIndex stores and Show
    // selects.
    for (const std::string& size : editing::CTextPage::SizeEntries()) m_size->addItem(QString::fromStdString(size));
    m_color->setObjectName("TextColor");
    m_swatch->setObjectName("TextColorSwatch");
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setFixedSize(32, 20);
    // Auto fill makes the frame paint its palette's Window colour, which Show sets to the text
    // colour.
    m_swatch->setAutoFillBackground(true);
    m_savedStyles->setObjectName("SavedFontStyles");
    m_saveFont->setObjectName("SaveFont");
    m_deleteFont->setObjectName("DeleteFont");

    auto* font = new QGridLayout;
    font->addWidget(new QLabel(QStringLiteral("Text:"), this), 0, 0);
    font->addWidget(m_text, 0, 1, 1, 6);
    font->addWidget(new QLabel(QStringLiteral("Font:"), this), 1, 0);
    font->addWidget(m_font, 1, 1);
    font->addWidget(new QLabel(QStringLiteral("Size:"), this), 1, 2);
    font->addWidget(m_size, 1, 3);
    font->addWidget(m_bold, 1, 4);
    font->addWidget(m_italic, 1, 5);
    auto* colour = new QHBoxLayout;
    colour->addWidget(m_color);
    colour->addWidget(m_swatch);
    colour->addStretch(1);
    font->addLayout(colour, 2, 1, 1, 6);
    // Only column 1, the font list, takes extra width; the text field spans it and the five
    // columns after it.
    font->setColumnStretch(1, 1);

    auto* saved = new QGroupBox(QStringLiteral("Saved Font Style"), this);
    auto* savedLayout = new QGridLayout(saved);
    savedLayout->addWidget(m_savedStyles, 0, 0, 1, 2);
    savedLayout->addWidget(m_saveFont, 1, 0);
    savedLayout->addWidget(m_deleteFont, 1, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(saved, 1);
    auto* quick = new QVBoxLayout;
    quick->addWidget(m_quickEffects);
    quick->addStretch(1);
    groups->addLayout(quick, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(font);
    layout->addLayout(groups, 1);
    layout->addLayout(MakeButtonRow());

    // textEdited fires only for user typing, not for setText in Show, so only real edits reach
    // m_values and decide whether Apply is enabled.
    connect(m_text, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.EditText(ToProjectText(text));
        ApplyButton()->setEnabled(m_values.ApplyEnabled());
    });
    // Leaving the field (or Return) applies what was typed.
    connect(m_text, &QLineEdit::editingFinished, this, [this] {
        // Apply runs only while m_values reports Apply enabled, so leaving the field with nothing
        // to apply sends no request.
        if (m_values.ApplyEnabled()) Apply();
    });
    connect(m_font, &QComboBox::activated, this, [this](int index) {
        // activated may report -1, and an index past m_fonts would read out of range, so such
        // indexes are ignored.
        if (index < 0 || static_cast<size_t>(index) >= m_fonts.size()) return;
        m_values.fontName = m_fonts[static_cast<size_t>(index)];
        Apply();
    });
    connect(m_size, &QComboBox::activated, this, [this](int index) {
        // The row index is stored as it is, since rows match the order of SizeEntries.
        m_values.sizeIndex = index;
        Apply();
    });
    // clicked carries the toggle's new checked state, which becomes the bold flag directly.
    connect(m_bold, &QPushButton::clicked, this, [this](bool on) {
        m_values.bold = on;
        Apply();
    });
    connect(m_italic, &QPushButton::clicked, this, [this](bool on) {
        m_values.italic = on;
        Apply();
    });
    connect(m_color, &QPushButton::clicked, this, &CPropertiesTextPage::ChooseColor);
    // currentTextChanged also fires when the list is cleared and refilled, which is why Show
    // blocks the list's signals while refilling it.
    connect(m_savedStyles, &QListWidget::currentTextChanged, this, &CPropertiesTextPage::ChooseStyle);
    connect(m_saveFont, &QPushButton::clicked, this, &CPropertiesTextPage::SaveFont);
    connect(m_deleteFont, &QPushButton::clicked, this, &CPropertiesTextPage::DeleteFont);
    // Shows the default values before any Load.
    Show();
}

void CPropertiesTextPage::Load(const editing::CEditorSession& session) {
    const auto* text = dynamic_cast<const model::CVFBTextObject*>(SelectedObject(session));
    // When the selection is not a text object, the page keeps its previous values and controls.
    if (text == nullptr) return;
    // m_styles is rebuilt from the names the session lists; a name whose lookup returns null is
    // left out of m_styles but still passed to m_values.Load.
    m_styles.clear();
    const std::vector<std::string> names = session.FontStyleNames();
    for (const std::string& name : names)
        if (const model::CFontStyle* style = session.FontStyle(name)) m_styles.push_back(*style);
    m_values.Load(*text, names);
    // The quick-effect controls are loaded from the name m_values just read, before Show refreshes
    // the rest.
    m_quickEffects->Load(m_values.quickEffectName);
    Show();
}

void CPropertiesTextPage::Show() {
    {
        const QSignalBlocker block(m_text);
        const QString text = FromProjectText(m_values.text);
        // setText is skipped when the text is unchanged, so a field being typed in keeps its
        // cursor position.
        if (m_text->text() != text) m_text->setText(text);
    }
    const auto font = std::find(m_fonts.begin(), m_fonts.end(), m_values.fontName);
    // A font that is not among the platform families shows as placeholder text with no row
    // selected.
    ShowEntry(m_font, font == m_fonts.end() ? -1 : static_cast<int>(font - m_fonts.begin()),
              FromProjectText(m_values.fontName));
    // Likewise the numeric FontSize shows as placeholder when sizeIndex selects no row.
    ShowEntry(m_size, m_values.sizeIndex, QString::number(m_values.FontSize()));
    m_bold->setChecked(m_values.bold);
    m_italic->setChecked(m_values.italic);
    QPalette colours = m_swatch->palette();
    colours.setColor(QPalette::Window, FromColorRef(m_values.color));
    m_swatch->setPalette(colours);
    {
        const QSignalBlocker block(m_savedStyles);
        // The list is rebuilt on every Show; the row whose name equals ChosenStyle becomes
        // current, and if none matches, no row is selected.
        m_savedStyles->clear();
        for (const std::string& name : m_values.StyleNames()) {
            m_savedStyles->addItem(FromProjectText(name));
            if (name == m_values.ChosenStyle()) m_savedStyles->setCurrentRow(m_savedStyles->count() - 1);
        }
    }
    ApplyButton()->setEnabled(m_values.ApplyEnabled());
}

void CPropertiesTextPage::Apply() {
    // The quick-effect name is read from its controls at apply time, so quick-effect changes
    // travel with every apply.
    m_values.quickEffectName = m_quickEffects->Name();
    m_values.Collect();
    // Apply is disabled before the request goes out, since the values now match what was sent.
    ApplyButton()->setEnabled(false);
    Requests().ApplyTextPage(m_values);
}

void CPropertiesTextPage::ChooseColor() {
    // A cancelled colour prompt returns no value and leaves the colour and the object unchanged.
    const std::optional<uint32_t> colour = Prompts().ChooseColor(m_values.color);
    if (!colour) return;
    m_values.color = *colour;
    // Show repaints the swatch before the apply request is sent.
    Show();
    Apply();
}

void CPropertiesTextPage::ChooseStyle(const QString& name) {
    const std::string wanted = ToProjectText(name);
    // The style is looked up by name in the copy taken at Load; a name with no match is ignored.
    for (const model::CFontStyle& style : m_styles) {
        if (style.m_styleName != wanted) continue;
        m_values.ChooseStyle(style);
        Show();
        Apply();
        return;
    }
}

void CPropertiesTextPage::SaveFont() {
    // Apply runs Collect first, so StyleToSave is built from the collected values.
    Apply();
    Requests().SaveFontStyle(m_values.StyleToSave());
}

// The chosen style is deleted by name, with no confirmation asked here.
void CPropertiesTextPage::DeleteFont() { Requests().DeleteFontStyle(FromProjectText(m_values.ChosenStyle())); }

}  // namespace kino::app
