// The "Movie" tab's Canvas and Options pages in the main window, chosen, typed into and
// applied as a person would.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include "app/imagefilters.h"
#include "app/pagecontainer.h"
#include "app/propertiescanvaspage.h"
#include "app/propertiesoptionspage.h"
#include "app/qtext.h"
#include "appwindow.h"
#include "listchoice.h"
#include "model/vfbdata.h"
#include "platform/appsettings.h"
#include "platform/programfolders.h"
#include "widgets/numericedit.h"

namespace kino::app::test {
namespace {

// The main window with settings of its own, whose control panel folder holds one of the
// shipped panels as "Panel.swf" and whose preloader folder is empty.
class MoviePagesTest : public MainWindowTest {
protected:
    // The environment is changed in the constructor, which runs before SetUp, so the window that
    // MainWindowTest::SetUp builds already reads the test's own settings file. The previous value
    // is kept here so that the destructor can put it back.
    MoviePagesTest() : savedSettings_(qgetenv("KINORAMA_SETTINGS")) {
        qputenv("KINORAMA_SETTINGS", dir_.filePath("settings.ini").toUtf8());
        QDir().mkpath(dir_.filePath("panels"));
        QDir().mkpath(dir_.filePath("preloaders"));
        // The result of the copy is not checked here, since a constructor cannot use ASSERT; SetUp
        // asserts that the file exists instead.
        QFile::copy(Shipped("ControlPanels/Blue Buttons.swf"), dir_.filePath("panels/Panel.swf"));
        // The settings object is created after the variable points at the test's file, so the two
        // folder paths are written there.
        platform::CAppSettings settings;
        settings.WriteText("ControlPanelFolder", ToPath(dir_.filePath("panels")));
        settings.WriteText("PreloaderFolder", ToPath(dir_.filePath("preloaders")));
    }
    // The window is destroyed first, while the environment still names the test's settings file.
    // Members, the temporary folder among them, are destroyed after this body runs.
    ~MoviePagesTest() override {
        window_.reset();
        qputenv("KINORAMA_SETTINGS", savedSettings_);
    }

    // Joins the build's data folder and the name with '/', for example the data folder followed by
    // "/Backgrounds/Sky.swf".
    static QString Shipped(const char* name) {
        return FromPath(platform::BuildDataFolder()) + '/' + QString::fromLatin1(name);
    }

    // The copied panel must be there before the window is built, because the Options page fills
    // its list from that folder. Tab 0 is then selected so that the Movie pages are shown.
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(dir_.filePath("panels/Panel.swf")));
        MainWindowTest::SetUp();
        Tabs().SelectTab(0);
    }

    // Container 0 holds the Movie tab's pages.
    CPageContainer& Movie() { return *View().Container(0); }
    // The pages are no QObject classes of their own: found by name.
    CPropertiesCanvasPage& Canvas() { return dynamic_cast<CPropertiesCanvasPage&>(Find<QWidget>(Movie(), "CanvasPage")); }
    // A cast of a reference throws std::bad_cast if the widget with this name has another type.
    CPropertiesOptionsPage& Options() { return dynamic_cast<CPropertiesOptionsPage&>(Find<QWidget>(Movie(), "OptionsPage")); }
    const model::CVFBData& Project() { return window_->Session().Project(); }

    template <typename Control>
    Control& Find(QWidget& page, const char* name) {
        // findChild searches the whole widget tree below the page. A missing control is reported
        // with its name.
        auto* control = page.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    QLineEdit& Edit(QWidget& page, const char* name) { return Find<QLineEdit>(page, name); }
    // The numeric edit is a compound widget, and typing goes to the QLineEdit inside it.
    QLineEdit& SpinText(const char* name) { return *Find<widgets::CNumericEdit>(Canvas(), name).findChild<QLineEdit*>(); }
    void ClickOn(QWidget& page, const char* name) { QTest::mouseClick(&Find<QAbstractButton>(page, name), Qt::LeftButton); }

    // Selecting all before typing makes the keys replace the old text: typing "500" into "300"
    // leaves "500", not "300500".
    static void Type(QLineEdit& field, const QString& text) {
        field.setFocus();
        field.selectAll();
        QTest::keyClicks(&field, text);
    }

    // Chooses the entry as a person does; the list then has it selected.
    static void Choose(QComboBox& list, const QString& entry) {
        // An ASSERT in a void helper only returns from the helper, so a failed choice is recorded
        // and the calling test still goes on.
        ChooseInList(list, entry);
        ASSERT_EQ(list.currentIndex(), list.findText(entry));
    }

    QString UndoText() { return window_->UndoAction()->text(); }

    QTemporaryDir dir_;
    QByteArray savedSettings_;
};

// The Movie tab opens on its first page, Canvas, and each page names its own help topic.
TEST_F(MoviePagesTest, MovieTabShowsCanvasFirstAndOptionsLast) {
    const QTabBar& bar = *Movie().Tabs()->TabBar();
    EXPECT_EQ(bar.tabText(0), "Canvas");
    EXPECT_EQ(bar.tabText(bar.count() - 1), "Options");
    EXPECT_EQ(Movie().Tabs()->CurrentIndex(), 0);
    EXPECT_TRUE(Canvas().isVisible());
    EXPECT_EQ(Canvas().HelpTopic(), "MovieCanvas.htm");
    EXPECT_EQ(Options().HelpTopic(), "MovieOptions.htm");
}

// The list holds 11 presets, and the project starts at Small, which the undo check below shows is
// 300 x 225. A chosen preset applies at once and locks the size edits. Defined unlocks them
// without changing the size. A typed size is stored when Apply is pressed.
TEST_F(MoviePagesTest, PresetAppliesItsSizeAndDefinedKeepsTheSizeForTyping) {
    QComboBox& preset = Find<QComboBox>(Canvas(), "CanvasPreset");
    ASSERT_EQ(preset.count(), 11);
    EXPECT_EQ(preset.currentText(), "Small");
    EXPECT_FALSE(SpinText("CanvasWidth").isEnabled());

    Choose(preset, "Skyscraper");
    EXPECT_EQ(Project().m_width, 120);
    EXPECT_EQ(Project().m_height, 600);
    EXPECT_EQ(UndoText(), "&Undo Movie Properties");
    EXPECT_EQ(SpinText("CanvasWidth").text(), "120");
    EXPECT_EQ(SpinText("CanvasHeight").text(), "600");

    // "Defined" keeps the size and only opens the edits.
    Choose(preset, "Defined");
    EXPECT_EQ(SpinText("CanvasWidth").text(), "120");
    EXPECT_TRUE(SpinText("CanvasWidth").isEnabled());
    EXPECT_TRUE(SpinText("CanvasHeight").isEnabled());
    EXPECT_FALSE(Canvas().ApplyButton()->isEnabled());

    // A typed size loads as the preset it matches exactly, else as "Defined".
    const struct {
        const char* width;
        const char* height;
        const char* preset;
    } sizes[] = {{"300", "250", "Large Rectangle"}, {"301", "250", "Defined"}};
    for (const auto& size : sizes) {
        // A matched preset locks the edits again, so Defined is chosen before each typed size. The
        // second round starts on "Large Rectangle".
        if (preset.currentText() != "Defined") Choose(preset, "Defined");
        Type(SpinText("CanvasWidth"), size.width);
        Type(SpinText("CanvasHeight"), size.height);
        EXPECT_TRUE(Canvas().ApplyButton()->isEnabled());
        QTest::mouseClick(Canvas().ApplyButton(), Qt::LeftButton);
        EXPECT_EQ(Project().m_width, QString(size.width).toInt());
        EXPECT_EQ(Project().m_height, QString(size.height).toInt());
        EXPECT_EQ(preset.currentText(), size.preset);
        // The edits stay open only when the applied size matched no preset: 301 x 250 does, and
        // 300 x 250 does not.
        EXPECT_EQ(SpinText("CanvasWidth").isEnabled(), QString(size.preset) == "Defined");
        EXPECT_FALSE(Canvas().ApplyButton()->isEnabled());
    }
    EXPECT_TRUE(prompts_.told.empty());

    // Each apply was one step: undoing three gives the first size back.
    for (int i = 0; i < 3; ++i) window_->UndoAction()->trigger();
    // The three steps are Skyscraper, 300 x 250 and 301 x 250. Choosing Defined was no step,
    // because after three undos there is nothing left to undo.
    EXPECT_EQ(Project().m_width, 300);
    EXPECT_EQ(Project().m_height, 225);
    EXPECT_EQ(preset.currentText(), "Small");
    EXPECT_FALSE(window_->UndoAction()->isEnabled());
}

// 1601 is one above the largest width the page allows. The apply is refused with a message, and
// the project keeps 300 with no history step.
TEST_F(MoviePagesTest, SizeOutsideItsRangeIsRefusedAndLeavesTheCanvas) {
    Choose(Find<QComboBox>(Canvas(), "CanvasPreset"), "Defined");
    Type(SpinText("CanvasWidth"), "1601");
    QTest::mouseClick(Canvas().ApplyButton(), Qt::LeftButton);
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, "Please enter an integer between 1 and 1600.");
    EXPECT_EQ(Project().m_width, 300);
    EXPECT_FALSE(window_->UndoAction()->isEnabled());
}

// The scripted prompts answer the colour question with the queued value and record the colour the
// picker started from, here the stored white. The stored value keeps red in the low byte:
// 0x00336699 shows as red 0x99, green 0x66 and blue 0x33.
TEST_F(MoviePagesTest, PickedColourIsStoredAndACancelledPickStillAppliesThePage) {
    prompts_.colors = {0x00336699u};
    ClickOn(Canvas(), "BackgroundColor");
    ASSERT_EQ(prompts_.colorInitials.size(), 1u);
    EXPECT_EQ(prompts_.colorInitials[0], 0x00FFFFFFu);
    EXPECT_EQ(Project().m_bgColor, 0x00336699u);
    EXPECT_EQ(Project().m_bgKind, 0);
    EXPECT_EQ(UndoText(), "&Undo Movie Properties");
    EXPECT_EQ(Find<QFrame>(Canvas(), "BackgroundSwatch").palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));

    // What was typed goes with a pick that was cancelled.
    Choose(Find<QComboBox>(Canvas(), "CanvasPreset"), "Defined");
    Type(SpinText("CanvasWidth"), "500");
    // No colour is queued for this second pick. The picker starts from the stored colour and
    // leaves it unchanged, while the width typed before the click is applied.
    ClickOn(Canvas(), "BackgroundColor");
    EXPECT_EQ(prompts_.colorInitials.back(), 0x00336699u);
    EXPECT_EQ(Project().m_bgColor, 0x00336699u);
    EXPECT_EQ(Project().m_width, 500);
}

// Uses a 40 x 20 picture, so each scale is the new width over 40: 80 gives 2.0, and the 300-wide
// canvas gives 7.5.
TEST_F(MoviePagesTest, BrowsedPictureBecomesTheBackgroundScaledToTheResizeGroupsSize) {
    const QString picture = dir_.filePath("wide.png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture));

    // The picture kind without a picture asks for one; cancelling leaves the colour.
    prompts_.files = {""};
    // The scripted empty file name stands for a cancelled dialog. The kind goes back to colour,
    // resizing stays locked and no step is added.
    ClickOn(Canvas(), "BackgroundImageKind");
    EXPECT_TRUE(Find<QRadioButton>(Canvas(), "BackgroundColorKind").isChecked());
    EXPECT_FALSE(Find<QWidget>(Canvas(), "BackgroundResizing").isEnabled());
    EXPECT_FALSE(window_->UndoAction()->isEnabled());

    prompts_.files = {picture};
    ClickOn(Canvas(), "BackgroundImageBrowse");
    EXPECT_EQ(prompts_.lastFilters, ImageFileFilters());
    // The picture's full path in native form is remembered for the next browse.
    EXPECT_EQ(platform::CAppSettings().ReadText("LastImagePath"), ToPath(picture));
    EXPECT_EQ(Project().m_bgKind, 1);
    EXPECT_EQ(Project().m_bgImageName, "wide.png");
    EXPECT_NE(Project().m_bgImage.m_charId, -1);
    EXPECT_FLOAT_EQ(Project().m_bgImage.m_scaleHorzB, 1.0f);
    EXPECT_EQ(UndoText(), "&Undo Movie Properties");
    EXPECT_EQ(Edit(Canvas(), "BackgroundImageFile").text(), "wide.png");
    EXPECT_EQ(Edit(Canvas(), "OriginalWidth").text(), "40");
    EXPECT_EQ(Edit(Canvas(), "NewHeight").text(), "20");
    EXPECT_TRUE(Find<QRadioButton>(Canvas(), "OriginalSize").isChecked());
    EXPECT_TRUE(Find<QWidget>(Canvas(), "BackgroundResizing").isEnabled());
    EXPECT_FALSE(Edit(Canvas(), "NewWidth").isEnabled());
    EXPECT_FALSE(Canvas().PreviewImage().isNull());

    // "Defined" with the aspect locked: the height follows the typed width.
    ClickOn(Canvas(), "DefinedSize");
    EXPECT_FALSE(Canvas().ApplyButton()->isEnabled());
    ASSERT_TRUE(Find<QCheckBox>(Canvas(), "FixAspectRatio").isChecked());
    ASSERT_TRUE(Edit(Canvas(), "NewWidth").isEnabled());
    Type(Edit(Canvas(), "NewWidth"), "80");
    EXPECT_EQ(Edit(Canvas(), "NewHeight").text(), "40");
    QTest::mouseClick(Canvas().ApplyButton(), Qt::LeftButton);
    EXPECT_FLOAT_EQ(Project().m_bgImage.m_scaleHorzB, 2.0f);
    EXPECT_FLOAT_EQ(Project().m_bgImage.m_scaleVertB, 2.0f);
    EXPECT_EQ(Project().m_resizeMode, 1);
    EXPECT_EQ(Edit(Canvas(), "NewWidth").text(), "80");

    // Fit to Canvas applies at once: 2:1 on 300 x 225 is 300 x 150.
    ClickOn(Canvas(), "FitToCanvas");
    // 300 / 40 = 7.5 on both axes, and 20 * 7.5 gives the shown height of 150.
    EXPECT_FLOAT_EQ(Project().m_bgImage.m_scaleHorzB, 7.5f);
    EXPECT_FLOAT_EQ(Project().m_bgImage.m_scaleVertB, 7.5f);
    EXPECT_EQ(Edit(Canvas(), "NewHeight").text(), "150");

    // Back to the colour: the picture's controls close.
    ClickOn(Canvas(), "BackgroundColorKind");
    EXPECT_EQ(Project().m_bgKind, 0);
    EXPECT_FALSE(Edit(Canvas(), "BackgroundImageFile").isEnabled());
    EXPECT_FALSE(Find<QWidget>(Canvas(), "BackgroundResizing").isEnabled());
    EXPECT_TRUE(Canvas().PreviewImage().isNull());
    EXPECT_TRUE(prompts_.told.empty());
}

// A file with a picture's extension but text inside. The message names its native path, and the
// kind, the radio choice and the history all stay as they were.
TEST_F(MoviePagesTest, UnreadablePictureIsToldAndChangesNothing) {
    const QString notPicture = dir_.filePath("notes.png");
    QFile file(notPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    prompts_.files = {notPicture};
    ClickOn(Canvas(), "BackgroundImageBrowse");
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, "The picture " + ToPath(notPicture) + " could not be read.");
    EXPECT_EQ(Project().m_bgKind, 0);
    EXPECT_TRUE(Find<QRadioButton>(Canvas(), "BackgroundColorKind").isChecked());
    EXPECT_FALSE(window_->UndoAction()->isEnabled());
}

// The graphic's width is stored in twentieths and shown divided by 20, so 6000 would show as 300.
// New width equals the original because the graphic is placed at its own size.
TEST_F(MoviePagesTest, BrowsedGraphicBecomesTheBackgroundAtItsOwnSize) {
    prompts_.files = {Shipped("Backgrounds/Sky.swf")};
    ClickOn(Canvas(), "BackgroundGraphicBrowse");
    EXPECT_EQ(Project().m_bgKind, 2);
    EXPECT_EQ(Project().m_bgGraphicName, "Sky.swf");
    ASSERT_NE(Project().m_bgGraphic.m_charId, -1);
    EXPECT_EQ(Edit(Canvas(), "BackgroundGraphicFile").text(), "Sky.swf");
    EXPECT_EQ(Edit(Canvas(), "OriginalWidth").text(), QString::number(Project().m_bgGraphic.m_width / 20));
    EXPECT_EQ(Edit(Canvas(), "NewWidth").text(), Edit(Canvas(), "OriginalWidth").text());
    EXPECT_TRUE(Find<QRadioButton>(Canvas(), "BackgroundGraphicKind").isChecked());
    EXPECT_TRUE(prompts_.told.empty());
}

// The panel list holds None plus one entry for the copied Panel.swf, shown without its extension.
// The empty preloader folder leaves a single entry. Choosing a panel imports it, giving it an id
// and a width. Choosing None clears both, and one undo restores the import and the list's choice.
TEST_F(MoviePagesTest, ControlPanelIsImportedFromItsFolderAndNoneReleasesIt) {
    QComboBox& panels = Find<QComboBox>(Options(), "ControlPanel");
    QComboBox& preloaders = Find<QComboBox>(Options(), "Preloader");
    EXPECT_EQ(panels.count(), 2);
    EXPECT_EQ(panels.itemText(1), "Panel");
    EXPECT_EQ(preloaders.count(), 1);
    EXPECT_EQ(panels.currentText(), "None");

    // The last tab is the Options page, which is brought to the front before its controls are
    // used.
    Movie().SelectPage(Movie().Tabs()->Count() - 1);
    Choose(panels, "Panel");
    EXPECT_TRUE(prompts_.told.empty());
    EXPECT_EQ(Project().m_controlPanelName, "Panel");
    EXPECT_NE(Project().m_controlPanel.m_charId, -1);
    EXPECT_GT(Project().m_controlPanel.m_width, 0);
    EXPECT_EQ(UndoText(), "&Undo Movie Properties");
    EXPECT_EQ(panels.currentText(), "Panel");

    Choose(panels, "None");
    EXPECT_EQ(Project().m_controlPanelName, "");
    EXPECT_EQ(Project().m_controlPanel.m_charId, -1);
    window_->UndoAction()->trigger();
    EXPECT_EQ(Project().m_controlPanelName, "Panel");
    EXPECT_NE(Project().m_controlPanel.m_charId, -1);
    EXPECT_EQ(panels.currentText(), "Panel");
}

// The checkbox applies at once as its own step. The four texts are held on the page until Apply,
// which stores them all as one step.
TEST_F(MoviePagesTest, LoopAppliesAtOnceAndTypedAddressesWaitForApply) {
    Movie().SelectPage(Movie().Tabs()->Count() - 1);
    ClickOn(Options(), "LoopMovie");
    EXPECT_EQ(Project().m_loopMovie, 1);
    EXPECT_EQ(UndoText(), "&Undo Movie Properties");
    EXPECT_FALSE(Options().ApplyButton()->isEnabled());

    Type(Edit(Options(), "MovieUrl"), "http://example.com/");
    EXPECT_TRUE(Options().ApplyButton()->isEnabled());
    Choose(Find<QComboBox>(Options(), "MovieTarget"), "_top");
    Type(Edit(Options(), "RedirectUrl"), "end.html");
    // The redirect target is an editable list, so its text is typed into the list's own line edit.
    Type(*Find<QComboBox>(Options(), "RedirectTarget").lineEdit(), "frame2");
    // Nothing typed has reached the project before Apply.
    EXPECT_EQ(Project().m_movieUrl, "");
    QTest::mouseClick(Options().ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(Project().m_movieUrl, "http://example.com/");
    EXPECT_EQ(Project().m_movieTarget, "_top");
    EXPECT_EQ(Project().m_redirectUrl, "end.html");
    EXPECT_EQ(Project().m_redirectTarget, "frame2");
    EXPECT_EQ(Project().m_loopMovie, 1);
    EXPECT_FALSE(Options().ApplyButton()->isEnabled());

    // One undo takes the four texts back and the page shows them as they were.
    window_->UndoAction()->trigger();
    EXPECT_EQ(Project().m_movieUrl, "");
    EXPECT_EQ(Project().m_loopMovie, 1);
    EXPECT_EQ(Edit(Options(), "MovieUrl").text(), "");
    EXPECT_EQ(Find<QComboBox>(Options(), "RedirectTarget").currentText(), "");
    EXPECT_TRUE(Find<QCheckBox>(Options(), "LoopMovie").isChecked());
}

}  // namespace
}  // namespace kino::app::test
