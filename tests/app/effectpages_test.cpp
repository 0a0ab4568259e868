// The effect pages of the object containers, clicked and typed into as a person would,
// with what reaches the object, the history and the enabling of the controls.

#include <cstdlib>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>

#include "app/colorswatch.h"
#include "app/pagecontainer.h"
#include "app/propertiescolorpage.h"
#include "app/propertieseffectspage.h"
#include "app/propertieslinkpage.h"
#include "app/propertiespositionpage.h"
#include "app/propertiesrotationpage.h"
#include "app/propertiesscalepage.h"
#include "appwindow.h"
#include "editing/pagefield.h"
#include "editing/treekind.h"
#include "model/vfbframe.h"
#include "model/vfbobject.h"

namespace kino::app::test {
namespace {

namespace pagefield = editing::pagefield;

// A text object added to the first scene, its container showing.
class EffectPagesTest : public MainWindowTest {
protected:
    void SetUp() override {
        // Each test starts with one text object added, so scene 0's object 0 is that object.
        MainWindowTest::SetUp();
        Click("AddText");
        // The text container's tab sits one place after its tree kind, which is the offset
        // Container() also uses.
        ASSERT_EQ(Tabs().CurrentIndex(), editing::kTreeText + 1);
    }

    // Container indexes the view by kind + 1; by default it is the text object's container.
    CPageContainer& Container(int kind = editing::kTreeText) { return *View().Container(kind + 1); }

    // The page of that class in the text container, its tab chosen.
    template <class Page>
    Page& Show() {
        // Looks for the first page of the wanted dynamic type, selects its tab and checks that it
        // is visible before returning it.
        const std::vector<CPropertiesPage*>& pages = Container().Pages();
        for (size_t i = 0; i < pages.size(); ++i)
            if (auto* page = dynamic_cast<Page*>(pages[i])) {
                EXPECT_TRUE(Container().Tabs()->SelectTab(static_cast<int>(i)));
                EXPECT_TRUE(page->isVisible());
                return *page;
            }
        ADD_FAILURE() << "no such page";
        // No reference can be returned when the page is missing, so the test stops here after
        // reporting the failure.
        std::abort();
    }

    template <class Control>
    static Control& Find(QWidget& page, const char* name) {
        Control* control = page.findChild<Control*>(QString::fromLatin1(name));
        if (control == nullptr) ADD_FAILURE() << "no control " << name;
        return *control;
    }

    // Picks an entry as the drop-down list does when a person chooses it.
    static void Choose(QComboBox& list, const QString& entry) {
        const int index = list.findText(entry, Qt::MatchExactly);
        ASSERT_GE(index, 0) << entry.toStdString();
        list.setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's pick, so it is
        // emitted by hand to reach the pages' handlers.
        emit list.activated(index);
    }

    static void Type(QLineEdit& field, const QString& text) {
        ASSERT_TRUE(field.isEnabled()) << field.objectName().toStdString();
        field.setFocus();
        // Selecting all first makes the typed text replace the field's contents instead of being
        // added to them.
        field.selectAll();
        QTest::keyClicks(&field, text);
    }

    // A click on the box itself, at the left of a check box or radio button.
    static void ClickBox(QAbstractButton& box) {
        // A hidden or disabled button would ignore the click, so that case is reported as a
        // failure here.
        ASSERT_TRUE(box.isVisible() && box.isEnabled()) << box.objectName().toStdString();
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    }

    static void PressApply(CPropertiesPage& page) { QTest::mouseClick(page.ApplyButton(), Qt::LeftButton); }

    // The text object added in SetUp.
    model::CVFBObject& Object() { return *window_->Session().Project().GetScene(0)->GetObject(0); }
    QString UndoText() { return window_->UndoAction()->text(); }
};

TEST_F(EffectPagesTest, EveryObjectContainerHoldsTheSixEffectPagesInTabOrder) {
    const QStringList expected = {"Position", "Scale", "Rotation", "Color", "Links", "Special Effects"};
    // Each kind of object container is checked: its last six tabs must be the effect pages, in
    // this order.
    for (const int kind : {editing::kTreeImage, editing::kTreeText, editing::kTreeGraphic}) {
        const QTabBar* bar = Container(kind).Tabs()->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        QStringList texts;
        for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
        // The main page of the kind comes first, when it is there.
        EXPECT_EQ(texts.mid(texts.size() - expected.size()), expected) << kind;
    }
    const std::vector<CPropertiesPage*>& pages = Container().Pages();
    QStringList topics;
    // The help topics of the last six pages are read in the same order as the tabs.
    for (size_t i = pages.size() - 6; i < pages.size(); ++i) topics << pages[i]->HelpTopic();
    EXPECT_EQ(topics, QStringList({"PositionProps.htm", "ScaleProps.htm", "RotationProps.htm", "ColorProps.htm",
                                   "LinksProps.htm", "SfxProps.htm"}));
}

TEST_F(EffectPagesTest, PositionAnchorAppliesAtOnceAndPixelFieldsWaitForApply) {
    // Set directly, so the test can see the anchor change replace it with "<Customized>".
    Object().m_quickEffectName = "Slide In";
    auto& page = Show<CPropertiesPositionPage>();
    QLineEdit& startX = Find<QLineEdit>(page, "StartX");
    EXPECT_FALSE(startX.isEnabled());
    EXPECT_FALSE(Find<QComboBox>(page, "EndHorizontal").isEnabled());

    // "Defined" enables the field and is stored without Apply, as its own step.
    Choose(Find<QComboBox>(page, "StartHorizontal"), "Defined");
    EXPECT_TRUE(startX.isEnabled());
    // The anchor is stored at once and as its own undo step, so Apply stays disabled.
    EXPECT_EQ(Object().m_posHorzB, 3);
    EXPECT_EQ(Object().m_quickEffectName, "<Customized>");
    EXPECT_EQ(UndoText(), "&Undo Apply Position");
    EXPECT_FALSE(page.ApplyButton()->isEnabled());

    Type(startX, "40");
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    // Typing only enables Apply; the object keeps its value until Apply is pressed.
    EXPECT_EQ(Object().m_posXB, 0);
    PressApply(page);
    EXPECT_EQ(Object().m_posXB, 40);
    EXPECT_FALSE(page.ApplyButton()->isEnabled());

    // A field that is not a whole number stops the apply and sends nothing.
    Type(startX, "4x");
    PressApply(page);
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, pagefield::kWholeNumberMessage);
    // The refused apply shows one message and leaves the stored 40 as it was.
    EXPECT_EQ(Object().m_posXB, 40);

    // Each apply was one step; undo gives back the pixels, then the anchor.
    window_->UndoAction()->trigger();
    // The first undo takes back the pixel apply, and the field shows 0 again.
    EXPECT_EQ(Object().m_posXB, 0);
    EXPECT_EQ(startX.text(), "0");
    EXPECT_EQ(Object().m_posHorzB, 3);
    window_->UndoAction()->trigger();
    EXPECT_EQ(Object().m_posHorzB, 1);
    // The second undo takes back the anchor, which disables the pixel field again.
    EXPECT_FALSE(startX.isEnabled());

    // A transition enables the end anchors.
    Choose(Find<QComboBox>(page, "PositionTransition"), "Zig-Zag");
    EXPECT_EQ(Object().m_posTransition, model::kTransitionZigZag);
    EXPECT_TRUE(Find<QComboBox>(page, "EndHorizontal").isEnabled());
    // The transition enables the end anchor lists but not the end pixel field.
    EXPECT_FALSE(Find<QLineEdit>(page, "EndX").isEnabled());
}

TEST_F(EffectPagesTest, ScaleLockFollowsTheRatioAndFactorsAreCutTowardZero) {
    auto& page = Show<CPropertiesScalePage>();
    QCheckBox& lock = Find<QCheckBox>(page, "StartLock");
    QLineEdit& horizontal = Find<QLineEdit>(page, "StartHorizontal");
    QLineEdit& vertical = Find<QLineEdit>(page, "StartVertical");
    // The lock starts on, so only the horizontal field can be edited.
    EXPECT_TRUE(lock.isChecked());
    EXPECT_FALSE(vertical.isEnabled());
    EXPECT_FALSE(lock.icon().isNull());

    // Unlocked, the vertical value is typed on its own; locking takes the ratio 0.5
    // without sending anything.
    ClickBox(lock);
    // Typing 50 percent into the unlocked vertical field stores 0.5.
    EXPECT_TRUE(vertical.isEnabled());
    Type(vertical, "50");
    PressApply(page);
    EXPECT_FLOAT_EQ(Object().m_scaleVertB, 0.5f);
    const QString applied = UndoText();
    ClickBox(lock);
    EXPECT_FALSE(vertical.isEnabled());
    // Locking again adds no history step, so the undo text is still the one from the apply.
    EXPECT_EQ(UndoText(), applied);

    Type(horizontal, "50");
    // Locked at the ratio 0.5, 50 typed into the horizontal field gives 25 for the vertical one,
    // and both sliders follow.
    EXPECT_EQ(vertical.text(), "25");
    EXPECT_EQ(Find<QSlider>(page, "StartHorizontalSlider").value(), 50);
    EXPECT_EQ(Find<QSlider>(page, "StartVerticalSlider").value(), 25);

    // 29 percent is stored as 0.29f, which shows as 28.
    Type(horizontal, "29");
    PressApply(page);
    EXPECT_FLOAT_EQ(Object().m_scaleHorzB, 0.29f);
    // 0.29f is just under 0.29, so 100 times it is about 28.99999, which is cut to 28.
    EXPECT_EQ(horizontal.text(), "28");
    EXPECT_EQ(UndoText(), "&Undo Apply Scale");

    // A slider step by key is a whole move: its field follows and the page applies.
    QSlider& slider = Find<QSlider>(page, "StartHorizontalSlider");
    slider.setFocus();
    QTest::keyClick(&slider, Qt::Key_Left);
    // One step left applies at once and stores 0.27; with the lock on, the vertical value is half
    // of that, 13.5 percent, cut toward zero to 0.13.
    EXPECT_FLOAT_EQ(Object().m_scaleHorzB, 0.27f);
    EXPECT_FLOAT_EQ(Object().m_scaleVertB, 0.13f);
    EXPECT_EQ(horizontal.text(), "26");
}

TEST_F(EffectPagesTest, ScaleEndControlsFollowTheTransitionAndKeepTheirValues) {
    auto& page = Show<CPropertiesScalePage>();
    QLineEdit& endHorizontal = Find<QLineEdit>(page, "EndHorizontal");
    // With no transition, the end controls start disabled.
    EXPECT_FALSE(endHorizontal.isEnabled());
    Choose(Find<QComboBox>(page, "ScaleTransition"), "Wave");
    EXPECT_EQ(Object().m_scaleTransition, model::kTransitionWaves);
    EXPECT_TRUE(endHorizontal.isEnabled());
    EXPECT_TRUE(Find<QCheckBox>(page, "EndLock").isEnabled());
    // The end lock starts on, so its vertical field stays disabled.
    EXPECT_FALSE(Find<QLineEdit>(page, "EndVertical").isEnabled());  // still locked
    Type(endHorizontal, "200");
    PressApply(page);
    EXPECT_FLOAT_EQ(Object().m_scaleHorzE, 2.0f);
    // The locked end vertical value follows the horizontal one to 2.0.
    EXPECT_FLOAT_EQ(Object().m_scaleVertE, 2.0f);

    Choose(Find<QComboBox>(page, "ScaleTransition"), "None");
    for (const char* name : {"EndHorizontalSlider", "EndVerticalSlider", "EndLock"})
        EXPECT_FALSE(Find<QWidget>(page, name).isEnabled()) << name;
    EXPECT_FALSE(endHorizontal.isEnabled());
    // Choosing None disables the end controls but keeps the typed text and the stored end value.
    EXPECT_EQ(endHorizontal.text(), "200");
    EXPECT_FLOAT_EQ(Object().m_scaleHorzE, 2.0f);
    EXPECT_EQ(Object().m_scaleTransition, model::kTransitionNone);
}

TEST_F(EffectPagesTest, RotationAngleSetsBothSkewAnglesAndSkewModeFreesThem) {
    auto& page = Show<CPropertiesRotationPage>();
    EXPECT_TRUE(Find<QRadioButton>(page, "RotateMode").isChecked());
    QLineEdit& horizontal = Find<QLineEdit>(page, "StartSkewHorizontal");
    QLineEdit& vertical = Find<QLineEdit>(page, "StartSkewVertical");
    EXPECT_FALSE(horizontal.isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(page, "EndAngle").isEnabled());

    Type(Find<QLineEdit>(page, "StartAngle"), "45");
    // The angle is copied into both skew fields as it is typed, before Apply.
    EXPECT_EQ(horizontal.text(), "45");
    EXPECT_EQ(vertical.text(), "45");
    PressApply(page);
    EXPECT_FLOAT_EQ(Object().m_skewHorzB, 45.0f);
    EXPECT_FLOAT_EQ(Object().m_skewVertB, 45.0f);
    EXPECT_EQ(UndoText(), "&Undo Apply Rotation");

    // A decimal angle cannot go into the whole-degree skew fields.
    Type(Find<QLineEdit>(page, "StartAngle"), "22.5");
    PressApply(page);
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, pagefield::kWholeNumberMessage);
    // The refused decimal angle leaves the stored 45 as it was.
    EXPECT_FLOAT_EQ(Object().m_skewHorzB, 45.0f);

    // Skew applies at once and frees the skew fields.
    Type(Find<QLineEdit>(page, "StartAngle"), "30");
    // Switching to skew applies the pending angle of 30 along with the mode, without pressing
    // Apply.
    ClickBox(Find<QRadioButton>(page, "SkewMode"));
    EXPECT_EQ(Object().m_skewSorR, 0);
    EXPECT_FLOAT_EQ(Object().m_skewHorzB, 30.0f);
    EXPECT_TRUE(horizontal.isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(page, "StartAngle").isEnabled());
    Type(vertical, "-10");
    PressApply(page);
    EXPECT_FLOAT_EQ(Object().m_skewHorzB, 30.0f);
    // In skew mode the two angles are stored separately.
    EXPECT_FLOAT_EQ(Object().m_skewVertB, -10.0f);

    // Rotate takes the horizontal angle for both again, and applies.
    ClickBox(Find<QRadioButton>(page, "RotateMode"));
    EXPECT_EQ(Object().m_skewSorR, 1);
    // Going back to rotate copies the horizontal 30 into the vertical angle.
    EXPECT_FLOAT_EQ(Object().m_skewVertB, 30.0f);
    EXPECT_EQ(Find<QLineEdit>(page, "StartAngle").text(), "30");
}

TEST_F(EffectPagesTest, ColorPickedAtNoSaturationStartsAtSeventyFivePercent) {
    auto& page = Show<CPropertiesColorPage>();
    QSlider& saturation = Find<QSlider>(page, "StartSaturation");
    // The saturation starts at 0, which is the case this test covers.
    EXPECT_EQ(saturation.value(), 0);
    EXPECT_FALSE(Find<QPushButton>(page, "EndColor").isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(page, "EndOpacity").isEnabled());

    prompts_.colors = {std::nullopt, 0x0000FFu};  // cancelled, then red
    QTest::mouseClick(&Find<QPushButton>(page, "StartColor"), Qt::LeftButton);
    // The cancelled dialog changes nothing: the multipliers stay at 100.
    EXPECT_EQ(Object().m_colorMulB, (std::array<int32_t, 3>{100, 100, 100}));
    QTest::mouseClick(&Find<QPushButton>(page, "StartColor"), Qt::LeftButton);
    // Both dialogs opened at 0, because the cancelled one stored no color.
    EXPECT_EQ(prompts_.colorInitials, (std::vector<uint32_t>{0u, 0u}));
    EXPECT_EQ(Object().m_colorPickB, 0x0000FFu);
    EXPECT_EQ(Object().m_colorMulB, (std::array<int32_t, 3>{25, 25, 25}));
    // These expectations fit multiplier = 100 − saturation and red add = 255 × saturation / 100
    // cut toward zero: at 75 percent that gives 25 and 191.
    EXPECT_EQ(Object().m_colorAddB, (std::array<int32_t, 3>{191, 0, 0}));
    EXPECT_EQ(saturation.value(), 75);
    EXPECT_EQ(Find<CColorSwatch>(page, "StartSwatch").Color(), 0x0000FFu);
    EXPECT_EQ(UndoText(), "&Undo Apply Color");

    // Moving the saturation only enables Apply.
    saturation.setValue(50);
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    EXPECT_EQ(Object().m_colorMulB, (std::array<int32_t, 3>{25, 25, 25}));
    PressApply(page);
    EXPECT_EQ(Object().m_colorMulB, (std::array<int32_t, 3>{50, 50, 50}));
    // At 50 percent the same rule gives 50 and 127, from 127.5 cut toward zero.
    EXPECT_EQ(Object().m_colorAddB, (std::array<int32_t, 3>{127, 0, 0}));
}

TEST_F(EffectPagesTest, ColorOpacityOutsideItsRangeIsRefused) {
    auto& page = Show<CPropertiesColorPage>();
    QLineEdit& opacity = Find<QLineEdit>(page, "StartOpacity");
    Type(opacity, "40");
    // Typing moves the slider straight away; only Apply stores the value.
    EXPECT_EQ(Find<QSlider>(page, "StartOpacitySlider").value(), 40);
    PressApply(page);
    EXPECT_EQ(Object().m_alphaB, 40);
    const QString applied = UndoText();

    Type(opacity, "150");
    PressApply(page);
    ASSERT_EQ(prompts_.told.size(), 1u);
    EXPECT_EQ(prompts_.told[0].text, pagefield::RangeMessage(0, 100));
    EXPECT_EQ(Object().m_alphaB, 40);
    // The refused 150 adds no history step.
    EXPECT_EQ(UndoText(), applied);

    // An opacity transition enables the end opacity.
    Choose(Find<QComboBox>(page, "OpacityTransition"), "Zig - Zag");
    ASSERT_EQ(prompts_.told.size(), 2u);  // the field still holds 150
    Type(opacity, "0");
    // With the field now valid, choosing the transition again is stored at once, together with the
    // opacity of 0.
    Choose(Find<QComboBox>(page, "OpacityTransition"), "Zig - Zag");
    EXPECT_EQ(Object().m_alphaTransition, model::kTransitionZigZag);
    EXPECT_EQ(Object().m_alphaB, 0);
    // The opacity transition enables the end opacity.
    EXPECT_TRUE(Find<QLineEdit>(page, "EndOpacity").isEnabled());
}

TEST_F(EffectPagesTest, LinkToASceneStoresItsLabelAndKeepsTheQuickEffect) {
    Click("InsertScene");
    // The first scene's child 0 is selected again so the text object's container shows.
    Tree().setCurrentItem(Tree().topLevelItem(0)->child(0));
    Object().m_quickEffectName = "Fade In";
    auto& page = Show<CPropertiesLinkPage>();
    QLineEdit& url = Find<QLineEdit>(page, "LinkUrl");
    QComboBox& scenes = Find<QComboBox>(page, "LinkScene");
    QComboBox& target = Find<QComboBox>(page, "LinkTarget");
    EXPECT_TRUE(url.isVisible());
    EXPECT_FALSE(url.isEnabled());
    EXPECT_FALSE(scenes.isVisible());
    // With no link type chosen, the URL field is shown but disabled, and the scene list is hidden.
    EXPECT_FALSE(target.isEnabled());

    // The type is stored at once and Apply stays enabled for the scene to choose.
    Choose(Find<QComboBox>(page, "LinkType"), "Scene");
    EXPECT_EQ(Object().m_linkType, 2);
    EXPECT_EQ(UndoText(), "&Undo Apply Links");
    EXPECT_TRUE(page.ApplyButton()->isEnabled());
    EXPECT_FALSE(url.isVisible());
    ASSERT_TRUE(scenes.isVisible());
    // The scene list holds both scenes of the project.
    EXPECT_EQ(scenes.count(), 2);
    Choose(scenes, "Scene 2");
    PressApply(page);
    EXPECT_EQ(Object().m_link, "Scene 2");
    EXPECT_EQ(scenes.currentText(), "Scene 2");
    // Unlike the anchor and effect changes, a link apply keeps the quick effect name.
    EXPECT_EQ(Object().m_quickEffectName, "Fade In");

    // Deleting the linked scene takes the link away, and the list loses the scene.
    Tree().setCurrentItem(Tree().topLevelItem(1));
    // The answer true confirms the deletion prompt.
    prompts_.answers = {true};
    Click("DeleteScene");
    Tree().setCurrentItem(Tree().topLevelItem(0)->child(0));
    EXPECT_EQ(Object().m_linkType, 0);
    EXPECT_EQ(Object().m_link, "");
    // The page is shown again after the reselection so its controls are read while visible.
    Show<CPropertiesLinkPage>();
    EXPECT_EQ(Find<QComboBox>(page, "LinkType").currentText(), "None");
    // Only the remaining scene is left in the list.
    EXPECT_EQ(scenes.count(), 1);

    Choose(Find<QComboBox>(page, "LinkType"), "URL");
    Type(url, "http://example.com/");
    target.setFocus();
    target.lineEdit()->selectAll();
    // The target list can be edited, so its text is replaced through its line edit.
    QTest::keyClicks(&target, "_top");
    PressApply(page);
    EXPECT_EQ(Object().m_linkType, 1);
    EXPECT_EQ(Object().m_link, "http://example.com/");
    EXPECT_EQ(Object().m_linkTarget, "_top");
    EXPECT_EQ(target.currentText(), "_top");
}

TEST_F(EffectPagesTest, SpecialEffectBoxStoresAtOnceAndUndoClearsIt) {
    Object().m_quickEffectName = "Fade In";
    auto& page = Show<CPropertiesEffectsPage>();
    QCheckBox& blur = Find<QCheckBox>(page, "Blur");
    EXPECT_EQ(blur.text(), "Blur");
    EXPECT_EQ(Find<QCheckBox>(page, "StarBurst").text(), "Star Burst");
    ClickBox(blur);
    EXPECT_NE(Object().m_sfxBlur, 0);
    EXPECT_EQ(Object().m_sfxTrail, 0);
    // The box is stored at once and replaces the quick effect name with "<Customized>".
    EXPECT_EQ(Object().m_quickEffectName, "<Customized>");
    EXPECT_EQ(UndoText(), "&Undo Apply Special Effects");

    window_->UndoAction()->trigger();
    EXPECT_EQ(Object().m_sfxBlur, 0);
    // One undo brings back both the flag and the quick effect name, and the box is cleared.
    EXPECT_EQ(Object().m_quickEffectName, "Fade In");
    EXPECT_FALSE(blur.isChecked());
}

}  // namespace
}  // namespace kino::app::test
