/*
 * Builds the movie options page over editing::COptionsPage: preloader and control-panel lists, the
 * loop box, and two address fields, each with an editable target list. The lists and the loop box
 * apply at once when COptionsPage reports a change. Typed addresses and targets only update the
 * values, and COptionsPage decides whether Apply is enabled. Lay builds the layout once, and Show
 * copies the current values into every control with signals blocked. Apply takes the values from
 * COptionsPage and sends them to the view.
 */
#include "app/propertiesoptionspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/qtext.h"
#include "editing/editorsession.h"
#include "widgets/imagebutton.h"

namespace kino::app {

namespace {

// Builds a preloader or control-panel list whose entry indexes are the indexes COptionsPage
// chooses by.
QComboBox* MakeList(const char* name, const std::vector<std::string>& movies, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // The names are the files' own.
    for (const std::string& movie : movies) list->addItem(FromPath(movie));
    return list;
}

QComboBox* MakeTargetList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    // A typed target stays a text of the page; it never joins the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    // The kTargets entries only offer choices; any typed text can still become the target.
    for (const char* target : editing::COptionsPage::kTargets) list->addItem(QString::fromLatin1(target));
    return list;
}

QLineEdit* MakeEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// A target list follows what is typed into it and what is chosen from it.
template <typename Edit>
void ConnectTarget(QComboBox* list, QObject* context, Edit edit) {
    // textEdited covers typing and activated covers picks from the list, so a target set by Show
    // through setEditText reaches neither.
    QObject::connect(list->lineEdit(), &QLineEdit::textEdited, context, edit);
    QObject::connect(list, &QComboBox::activated, context, [list, edit] { edit(list->currentText()); });
}

}  // namespace

CPropertiesOptionsPage::CPropertiesOptionsPage(IViewRequests& requests, IUserPrompts& prompts, QWidget* parent)
    : CPropertiesPage(QStringLiteral("MovieOptions.htm"), requests, prompts, parent),
      m_preloader(MakeList("Preloader", m_values.Preloaders(), this)),
      m_controlPanel(MakeList("ControlPanel", m_values.ControlPanels(), this)),
      m_loop(new QCheckBox(QStringLiteral("Loop Movie"), this)),
      m_movieUrl(MakeEdit("MovieUrl", this)),
      m_movieTarget(MakeTargetList("MovieTarget", this)),
      m_redirectUrl(MakeEdit("RedirectUrl", this)),
      m_redirectTarget(MakeTargetList("RedirectTarget", this)) {
    setObjectName("OptionsPage");
    m_loop->setObjectName("LoopMovie");

    connect(m_preloader, &QComboBox::activated, this, [this](int index) {
        // Apply runs only when ChoosePreloader returns true, and the control panel and the loop
        // box follow the same rule.
        if (m_values.ChoosePreloader(index)) Apply();
    });
    connect(m_controlPanel, &QComboBox::activated, this, [this](int index) {
        if (m_values.ChooseControlPanel(index)) Apply();
    });
    connect(m_loop, &QAbstractButton::clicked, this, [this](bool checked) {
        if (m_values.SetLoopMovie(checked)) Apply();
    });
    // Text goes through ToProjectText on its way into the values, and Show turns it back with
    // FromProjectText.
    connect(m_movieUrl, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.EditMovieUrl(ToProjectText(text));
        EnableApply();
    });
    connect(m_redirectUrl, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_values.EditRedirectUrl(ToProjectText(text));
        EnableApply();
    });
    ConnectTarget(m_movieTarget, this, [this](const QString& text) {
        m_values.EditMovieTarget(ToProjectText(text));
        EnableApply();
    });
    ConnectTarget(m_redirectTarget, this, [this](const QString& text) {
        m_values.EditRedirectTarget(ToProjectText(text));
        EnableApply();
    });
    // Show runs last, so the page starts with the controls matching the values and Apply disabled.
    Lay();
    Show();
}

void CPropertiesOptionsPage::Lay() {
    auto* movies = new QGroupBox(QStringLiteral("Movie"), this);
    auto* movieGrid = new QGridLayout(movies);
    movieGrid->addWidget(new QLabel(QStringLiteral("Preloader:"), movies), 0, 0);
    movieGrid->addWidget(m_preloader, 0, 1);
    movieGrid->addWidget(new QLabel(QStringLiteral("Control Panel:"), movies), 1, 0);
    movieGrid->addWidget(m_controlPanel, 1, 1);
    movieGrid->addWidget(m_loop, 2, 1, Qt::AlignLeft);
    movieGrid->setColumnStretch(1, 1);

    auto* addresses = new QGroupBox(QStringLiteral("Addresses"), this);
    auto* addressGrid = new QGridLayout(addresses);
    addressGrid->addWidget(new QLabel(QStringLiteral("Movie:"), addresses), 0, 0);
    addressGrid->addWidget(m_movieUrl, 0, 1);
    addressGrid->addWidget(new QLabel(QStringLiteral("Movie Target:"), addresses), 1, 0);
    addressGrid->addWidget(m_movieTarget, 1, 1);
    addressGrid->addWidget(new QLabel(QStringLiteral("Redirector:"), addresses), 2, 0);
    addressGrid->addWidget(m_redirectUrl, 2, 1);
    addressGrid->addWidget(new QLabel(QStringLiteral("Redirector Target:"), addresses), 3, 0);
    addressGrid->addWidget(m_redirectTarget, 3, 1);
    addressGrid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(movies);
    layout->addWidget(addresses);
    layout->addStretch(1);
    layout->addLayout(MakeButtonRow());
}

void CPropertiesOptionsPage::Load(const editing::CEditorSession& session) {
    m_values.Load(session.Project());
    Show();
}

void CPropertiesOptionsPage::Show() {
    // The list indexes come from m_values itself, and the remaining fields come from the copy that
    // Current returns.
    const editing::COptionsPage::CValues values = m_values.Current();
    // Every control is blocked while it is written, so no signal it emits during the refresh
    // reaches a receiver.
    const QSignalBlocker blocks[] = {QSignalBlocker(m_preloader),   QSignalBlocker(m_controlPanel),
                                     QSignalBlocker(m_loop),        QSignalBlocker(m_movieUrl),
                                     QSignalBlocker(m_movieTarget), QSignalBlocker(m_redirectUrl),
                                     QSignalBlocker(m_redirectTarget)};
    m_preloader->setCurrentIndex(m_values.PreloaderIndex());
    m_controlPanel->setCurrentIndex(m_values.ControlPanelIndex());
    m_loop->setChecked(values.loopMovie);
    m_movieUrl->setText(FromProjectText(values.movieUrl));
    m_movieTarget->setEditText(FromProjectText(values.movieTarget));
    m_redirectUrl->setText(FromProjectText(values.redirectUrl));
    m_redirectTarget->setEditText(FromProjectText(values.redirectTarget));
    // After a refresh the controls match the values, so Apply starts disabled.
    ApplyButton()->setEnabled(false);
}

// After each typed change the button follows ApplyEnabled instead of switching on unconditionally.
void CPropertiesOptionsPage::EnableApply() { ApplyButton()->setEnabled(m_values.ApplyEnabled()); }

void CPropertiesOptionsPage::Apply() {
    // The values to send come from COptionsPage::Apply, not from the controls.
    const editing::COptionsPage::CValues values = m_values.Apply();
    ApplyButton()->setEnabled(false);
    // The view loads the page again from the project.
    Requests().ApplyOptionsPage(values);
}

}  // namespace kino::app
