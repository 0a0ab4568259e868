// The object main pages in the main window: the Image page's resizing, the Text page's
// font controls and saved font styles, clicked and typed into as a person would.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/imagepreview.h"
#include "app/pagecontainer.h"
#include "app/propertiesimagepage.h"
#include "app/propertiestextpage.h"
#include "appwindow.h"
#include "listchoice.h"
#include "editing/editorsession.h"
#include "engine/imagelibrary.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbtextobject.h"
#include "widgets/tabcontrol.h"

namespace kino::app::test {
namespace {

// Index of the Image page among the main tabs, the tab the window is expected to show when an
// image object is chosen; kTextTab is the same for text objects.
constexpr int kImageTab = 2;
constexpr int kTextTab = 3;

// Adds to the shared main window fixture: accessors for the session's first scene and for the main
// page of a tab, plus helpers that click, tick and type into controls the way a person would, so
// each page's own signal handling runs instead of being bypassed.
class MainPagesTest : public MainWindowTest {
protected:
    editing::CEditorSession& Session() { return window_->Session(); }
    // Objects are always read from scene 0, so tests using Object, Image or Text must keep their
    // objects in the first scene; the dynamic_cast to a reference throws std::bad_cast if the
    // object at that index is of another kind.
    model::CVFBObject& Object(int index) { return *Session().Project().GetScene(0)->GetObject(index); }
    model::CVFBBitmapObject& Image(int index) { return dynamic_cast<model::CVFBBitmapObject&>(Object(index)); }
    model::CVFBTextObject& Text(int index) { return dynamic_cast<model::CVFBTextObject&>(Object(index)); }
    QString UndoText() { return window_->UndoAction()->text(); }

    // The main page is the first page in the tab's container; controls are found beneath it by
    // object name, so renaming a control in the page breaks these lookups.
    CPropertiesPage& MainPage(int tab) { return *View().Container(tab)->Pages().at(0); }
    template <class T>
    T& Control(int tab, const char* name) {
        T* control = MainPage(tab).findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr) ADD_FAILURE() << "no control " << name;
        return *control;
    }

    // Object rows are children of the first top-level scene item; selecting one is expected to
    // switch the window to that object's tab.
    void ChooseObject(int index) { Tree().setCurrentItem(Tree().topLevelItem(0)->child(index)); }

    // A picture file of that size, added through the Add Image button.
    void AddPicture(int width, int height) {
        // Every call writes the same file name, so a second call overwrites the first file and
        // adds it again from the same path; the first test relies on this to get two objects
        // sharing one picture.
        const QString path = folder_.filePath(QStringLiteral("wide.bmp"));
        QImage pixels(width, height, QImage::Format_RGB32);
        pixels.fill(Qt::darkGreen);
        ASSERT_TRUE(pixels.save(path, "BMP"));
        // The scripted file dialog answers with this path; an empty told list afterwards means the
        // add showed no message. An ASSERT here returns only from this helper, so the calling test
        // continues after a failure.
        prompts_.files = {path};
        Click("AddImage");
        ASSERT_TRUE(prompts_.told.empty());
    }

    static void ClickItem(QListWidget& list, const QString& text) {
        const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // Clicks the centre of the item's rectangle in the viewport, so the item must be visible;
        // exactly one match is required so the click cannot land on a second item with the same
        // text.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
    }
    // A check box or radio button takes clicks on its box and text only.
    static void Tick(QAbstractButton& button) {
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
    }
    static void Type(QLineEdit& field, const QString& text) {
        field.setFocus();
        // Selecting everything first makes the typed text replace the field's contents instead of
        // being inserted into them.
        field.selectAll();
        QTest::keyClicks(&field, text);
    }

    // Folder for the generated pictures; QTemporaryDir removes it and its files when the fixture
    // is destroyed.
    QTemporaryDir folder_;
};

TEST_F(MainPagesTest, ImageResizingThroughTheChoicesReachesEveryObjectOfThePicture) {
    AddPicture(400, 100);
    AddPicture(400, 100);  // the same file: shares the first one's picture
    ASSERT_EQ(Rows(), QStringList({"Scene 1[wide.bmp,wide.bmp]"}));
    ChooseObject(0);
    ASSERT_EQ(Tabs().CurrentIndex(), kImageTab);
    auto& page = dynamic_cast<CPropertiesImagePage&>(MainPage(kImageTab));
    auto& newWidth = Control<QLineEdit>(kImageTab, "NewWidth");
    auto& newHeight = Control<QLineEdit>(kImageTab, "NewHeight");
    EXPECT_EQ(Control<QLineEdit>(kImageTab, "OriginalWidth").text(), "400");
    EXPECT_TRUE(Control<QLineEdit>(kImageTab, "OriginalHeight").isReadOnly());
    EXPECT_TRUE(Control<QRadioButton>(kImageTab, "OriginalSize").isChecked());
    EXPECT_FALSE(newWidth.isEnabled());
    EXPECT_FALSE(page.Preview()->Picture().isNull()) << "the preview decodes the library's picture";
    EXPECT_EQ(page.Preview()->Picture().size(), QSize(400, 100));

    // Fit to Canvas with the aspect fixed: 400 x 100 on 300 x 225 is 300 x 75, applied at once.
    Tick(Control<QCheckBox>(kImageTab, "FixAspectRatio"));
    // Ticking the lock alone only enables Apply, while ticking Fit to Canvas applies at once: the
    // scale is the smaller of 300/400 and 225/100, that is 0.75, giving 300 x 75.
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    Tick(Control<QRadioButton>(kImageTab, "FitToCanvas"));
    EXPECT_TRUE(prompts_.told.empty());
    EXPECT_EQ(UndoText(), "&Undo Apply Image");
    // Both objects share one library picture, so the single apply is expected to resize each
    // object and the library's export size together.
    for (int i : {0, 1}) {
        EXPECT_EQ(Image(i).m_imageWidth, 300) << i;
        EXPECT_EQ(Image(i).m_imageHeight, 75) << i;
    }
    const engine::CImageLibrary& images = Session().Project().m_manager.GetImageLibrary();
    EXPECT_EQ(images.GetExportWidth(Image(0).m_charId), 300);
    EXPECT_EQ(images.GetExportHeight(Image(0).m_charId), 75);
    // The page keeps the person's choice after its own apply.
    EXPECT_TRUE(Control<QRadioButton>(kImageTab, "FitToCanvas").isChecked());
    EXPECT_TRUE(Control<QCheckBox>(kImageTab, "FixAspectRatio").isChecked());
    // Apply turns grey again after the page's own apply, although the ticked choices stay as they
    // were.
    EXPECT_FALSE(page.ApplyButton()->isEnabled());

    // Without the lock the fit is the canvas exactly.
    Tick(Control<QCheckBox>(kImageTab, "FixAspectRatio"));
    // Unticking the lock while Fit to Canvas is chosen reapplies at once and stretches to the full
    // 300 x 225, ignoring the 4:1 ratio.
    EXPECT_EQ(Image(1).m_imageWidth, 300);
    EXPECT_EQ(Image(1).m_imageHeight, 225);

    // Reselecting shows Original Size with the library's size in the fields.
    ChooseObject(1);
    EXPECT_TRUE(Control<QRadioButton>(kImageTab, "OriginalSize").isChecked());
    EXPECT_EQ(newWidth.text(), "300");
    EXPECT_EQ(newHeight.text(), "225");

    // One undo puts the previous size back on both objects.
    window_->UndoAction()->trigger();
    EXPECT_EQ(Image(0).m_imageHeight, 75);
    EXPECT_EQ(Image(1).m_imageHeight, 75);
    // The field follows the undo as well, so the page is expected to refresh from the object after
    // an undo step.
    EXPECT_EQ(newHeight.text(), "75");
}

TEST_F(MainPagesTest, DefinedSizesAreTypedWithTheLockAndRefusedOutsideTheirRange) {
    AddPicture(400, 100);
    auto& page = dynamic_cast<CPropertiesImagePage&>(MainPage(kImageTab));
    auto& newWidth = Control<QLineEdit>(kImageTab, "NewWidth");
    auto& newHeight = Control<QLineEdit>(kImageTab, "NewHeight");
    // Defined enables the size fields but, unlike Fit to Canvas, records no undo step until Apply
    // is pressed.
    Tick(Control<QRadioButton>(kImageTab, "Defined"));
    EXPECT_TRUE(newWidth.isEnabled());
    EXPECT_EQ(UndoText(), "&Undo Add Image") << "Defined alone applies nothing";
    Tick(Control<QCheckBox>(kImageTab, "FixAspectRatio"));
    Type(newWidth, "200");
    // With the lock on, the height follows the typed width by the picture's ratio: 200 x 100 / 400
    // = 50.
    EXPECT_EQ(newHeight.text(), "50");
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    QTest::mouseClick(page.ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(Image(0).m_imageWidth, 200);
    EXPECT_EQ(Image(0).m_imageHeight, 50);
    EXPECT_TRUE(Control<QRadioButton>(kImageTab, "Defined").isChecked());

    // A height of 40000 is refused with one message, leaving 200 x 50 in place; the undo label
    // still names the earlier apply.
    Type(newHeight, "40000");
    QTest::mouseClick(page.ApplyButton(), Qt::LeftButton);
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(Image(0).m_imageHeight, 50);
    EXPECT_EQ(UndoText(), "&Undo Apply Image");
}

TEST_F(MainPagesTest, TextFontControlsApplyAtOnceToEveryObjectSharingTheText) {
    Click("AddText");
    Click("AddText");  // looks like the first, so shares its text record
    ASSERT_EQ(Text(0).m_charId, Text(1).m_charId);
    ChooseObject(0);
    ASSERT_EQ(Tabs().CurrentIndex(), kTextTab);
    auto& page = MainPage(kTextTab);
    auto& sizes = Control<QComboBox>(kTextTab, "SizeList");
    EXPECT_EQ(Control<QComboBox>(kTextTab, "FontList").currentText(), "Arial");

    EXPECT_EQ(Text(0).m_fontSize, 20);
    // The size list is expected to open at index 12 for size 20; choosing "28" moves it to index
    // 20 and records an apply step at once, with no Apply press.
    EXPECT_EQ(sizes.currentIndex(), 12);
    ChooseInList(sizes, "28");
    EXPECT_EQ(sizes.currentIndex(), 20);
    EXPECT_EQ(UndoText(), "&Undo Apply Text");
    QTest::mouseClick(&Control<QPushButton>(kTextTab, "Bold"), Qt::LeftButton);
    QTest::mouseClick(&Control<QPushButton>(kTextTab, "Italic"), Qt::LeftButton);
    // The scripted colour dialog returns this value, which the swatch is expected to show as pure
    // red.
    prompts_.colors = {0x000000FFu};
    QTest::mouseClick(&Control<QPushButton>(kTextTab, "TextColor"), Qt::LeftButton);
    EXPECT_EQ(Control<QFrame>(kTextTab, "TextColorSwatch").palette().color(QPalette::Window), QColor(255, 0, 0));

    // Typing only enables Apply; leaving the field applies it.
    auto& text = Control<QLineEdit>(kTextTab, "TextEdit");
    Type(text, "Welcome");
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    EXPECT_NE(Text(0).m_text, "Welcome");
    // Return ends the edit and applies it; every setting then shows on both objects because they
    // share one text record, and both tree rows show the new text.
    QTest::keyClick(&text, Qt::Key_Return);
    EXPECT_TRUE(prompts_.told.empty());
    for (int i : {0, 1}) {
        EXPECT_EQ(Text(i).m_text, "Welcome") << i;
        EXPECT_EQ(Text(i).m_fontSize, 28) << i;
        EXPECT_EQ(Text(i).m_bold, 1) << i;
        EXPECT_EQ(Text(i).m_italic, 1) << i;
        EXPECT_EQ(Text(i).m_textColor, 0x000000FFu) << i;
    }
    EXPECT_EQ(Rows(), QStringList({"Scene 1[Welcome,Welcome]"}));
    EXPECT_FALSE(page.ApplyButton()->isEnabled());

    // Each control was its own step.
    window_->UndoAction()->trigger();
    // After one undo only the typed text is gone while the colour from the step before stays,
    // which shows each control made its own step.
    EXPECT_NE(Text(1).m_text, "Welcome");
    EXPECT_EQ(Text(1).m_textColor, 0x000000FFu);
    EXPECT_EQ(text.text(), QString::fromStdString(Text(0).m_text));

    // A face the system lacks is shown as it is, and kept when something else applies.
    Text(1).m_fontName = "Missing Face";
    ChooseObject(1);
    auto& fonts = Control<QComboBox>(kTextTab, "FontList");
    EXPECT_EQ(fonts.currentIndex(), -1);
    EXPECT_EQ(fonts.placeholderText(), "Missing Face");
    QTest::mouseClick(&Control<QPushButton>(kTextTab, "Bold"), Qt::LeftButton);
    // Bold was 1 after the earlier click, so this click turns it to 0, and the unknown face is
    // written back unchanged rather than cleared.
    EXPECT_EQ(Text(1).m_bold, 0);
    EXPECT_EQ(Text(1).m_fontName, "Missing Face");
}

TEST_F(MainPagesTest, SavedFontStylesAreNamedChosenAndDeletedByName) {
    Click("AddText");
    auto& styles = Control<QListWidget>(kTextTab, "SavedFontStyles");
    const auto press = [&](const char* name) { QTest::mouseClick(&Control<QPushButton>(kTextTab, name), Qt::LeftButton); };

    // The first name is taken: the dialog stays open for the second.
    const int32_t titleSize = Text(0).m_fontSize;
    ASSERT_NE(titleSize, 36);
    prompts_.names = {"Title"};
    press("SaveFont");
    ChooseInList(Control<QComboBox>(kTextTab, "SizeList"), "36");
    // Names are taken in order: "Title" is refused as taken with one message, the dialog asks
    // again, and "Big" is accepted.
    prompts_.names = {"Title", "Big"};
    press("SaveFont");
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, editing::CEditorSession::kFontNameTakenMessage);
    ASSERT_EQ(styles.count(), 2);
    // "Big" is listed before "Title" although "Title" was saved first, so positions in the list
    // differ from the project's order.
    EXPECT_EQ(styles.item(0)->text(), "Big");
    EXPECT_EQ(styles.item(1)->text(), "Title");

    // A style equal to a saved one is named instead of asking.
    prompts_.names = {"Again"};
    press("SaveFont");
    ASSERT_EQ(prompts_.told.size(), 2u);
    EXPECT_EQ(prompts_.told[1].text, "This font style is already saved as \"Big\"");
    // The current size is 36, equal to "Big", so the session names the match and the queued
    // "Again" is never used; clearing it stops it from answering a later prompt.
    EXPECT_EQ(prompts_.names.size(), 1u) << "no name was asked for";
    prompts_.names.clear();

    // Choosing "Title" (second in the list, first in the project) applies its size.
    ClickItem(styles, "Title");
    // Choosing the style puts its stored size back on the object and in the size list.
    EXPECT_EQ(Text(0).m_fontSize, titleSize);
    EXPECT_EQ(Control<QComboBox>(kTextTab, "SizeList").currentText(), QString::number(titleSize));
    EXPECT_EQ(styles.currentItem()->text(), "Title");
    // The confirmation is answered yes, so after the delete only "Big" remains in the project and
    // in the list.
    prompts_.answers = {true};
    press("DeleteFont");
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "Are you sure you want to delete \"Title\"");
    ASSERT_EQ(Session().Project().m_fontStyles.size(), 1u);
    EXPECT_EQ(Session().Project().m_fontStyles[0]->m_styleName, "Big");
    ASSERT_EQ(styles.count(), 1);

    // After the delete no style is selected, so a second press is expected only to tell that none
    // is selected.
    press("DeleteFont");
    ASSERT_EQ(prompts_.told.size(), 3u);
    EXPECT_EQ(prompts_.told[2].text, editing::CEditorSession::kNoFontSelectedMessage);
}

}  // namespace
}  // namespace kino::app::test
