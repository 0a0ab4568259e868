// The quick-effect controls of the object main pages: the list with its reserved entries,
// applying an effect additively or replacing, saving and deleting effects in the user's
// copy of the program's quick effects file.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>

#include "app/pagecontainer.h"
#include "app/propertiespage.h"
#include "app/quickeffectcontrols.h"
#include "appwindow.h"
#include "listchoice.h"
#include "editing/quickeffects.h"
#include "model/vfbobject.h"
#include "platform/programfolders.h"
#include "shellfixture.h"

namespace kino::app::test {
namespace {

constexpr int kTextTab = 3;
constexpr int kGraphicTab = 4;

// Fading changes only the opacity track; the pulse only switches on its special effect.
constexpr const char* kShipped =
    "[Fade In]\nAlpha_B=0\nAlpha_Transition=1\nAlpha_E=100\nScale_Horz_B=100\nScale_Vert_B=100\n"
    "\n[Pulse]\nPos_Transition=0\nAlpha_B=100\nAlpha_E=100\nSFX_Pulse=1\nScale_Horz_B=100\nScale_Vert_B=100\n";

// The program folder of the fixture holds the shipped file before the window reads it.
class QuickEffectControlsTest : public MainWindowTest {
protected:
    QuickEffectControlsTest() { shipped_ = shell_.Write(QStringLiteral("QuickEffects.ini"), kShipped); }

    model::CVFBObject& Object(int index) { return *window_->Session().Project().GetScene(0)->GetObject(index); }
    CQuickEffectControls& Controls(int tab) {
        return *View().Container(tab)->Pages().at(0)->findChild<CQuickEffectControls*>("QuickEffects");
    }
    QComboBox& List(int tab) { return *Controls(tab).List(); }
    QStringList Entries(int tab) {
        QStringList entries;
        for (int i = 0; i < List(tab).count(); ++i) entries << List(tab).itemText(i);
        return entries;
    }
    void Press(int tab, const char* name) {
        QTest::mouseClick(Controls(tab).findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void SetAdditive(int tab, bool on) {
        auto* box = Controls(tab).findChild<QCheckBox*>("AdditiveQuickEffects");
        if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CShellFixture shell_;
    QString shipped_;
};

TEST_F(QuickEffectControlsTest, ChosenEffectsApplyAdditivelyOrReplacing) {
    Click("AddText");
    ASSERT_EQ(Tabs().CurrentIndex(), kTextTab);
    EXPECT_EQ(Entries(kTextTab), QStringList({"<Customized>", "<Add New>", "<Clear>", "Fade In", "Pulse"}));
    EXPECT_EQ(List(kTextTab).currentText(), "<Customized>");

    ChooseInList(List(kTextTab), "Pulse");
    EXPECT_EQ(window_->UndoAction()->text(), "&Undo Apply Quick Effect");
    EXPECT_EQ(Object(0).m_sfxPulse, 1);
    EXPECT_EQ(Object(0).m_quickEffectName, "Pulse");
    EXPECT_EQ(List(kTextTab).currentText(), "Pulse");

    // Additive: the fade's opacity track comes, the pulse stays.
    SetAdditive(kTextTab, true);
    ChooseInList(List(kTextTab), "Fade In");
    EXPECT_EQ(Object(0).m_alphaTransition, 1);
    EXPECT_EQ(Object(0).m_alphaB, 0);
    EXPECT_EQ(Object(0).m_sfxPulse, 1);

    // Replacing: the fade's switched-off pulse switches the object's off; then the pulse
    // replacing puts the opacity back to no transition.
    SetAdditive(kTextTab, false);
    ChooseInList(List(kTextTab), "Fade In");
    EXPECT_EQ(Object(0).m_sfxPulse, 0);
    ChooseInList(List(kTextTab), "Pulse");
    EXPECT_EQ(Object(0).m_alphaTransition, 0);
    EXPECT_EQ(Object(0).m_alphaB, 100);

    // "<Clear>" puts back a new text's settings.
    ChooseInList(List(kTextTab), "<Clear>");
    EXPECT_EQ(Object(0).m_sfxPulse, 0);
    EXPECT_EQ(Object(0).m_quickEffectName, "<Clear>");

    // Undo walks back one effect at a time.
    window_->UndoAction()->trigger();
    EXPECT_EQ(Object(0).m_sfxPulse, 1);
    EXPECT_EQ(List(kTextTab).currentText(), "Pulse");
    EXPECT_TRUE(prompts_.asked.empty());
}

TEST_F(QuickEffectControlsTest, SaveAndDeleteChangeTheListButNotTheShippedFile) {
    const QByteArray shipped = Read(shipped_);
    prompts_.files = {QString::fromStdString(platform::BuildDataFolder() + "/Graphics/Arrow.swf")};
    Click("AddSprite");
    ASSERT_TRUE(prompts_.told.empty());
    ASSERT_EQ(Tabs().CurrentIndex(), kGraphicTab);

    // "<Add New>" saves; the dialog offers the file's effects only.
    prompts_.names = {"Mine"};
    ChooseInList(List(kGraphicTab), "<Add New>");
    EXPECT_EQ(prompts_.offeredNames, QStringList({"Fade In", "Pulse"}));
    EXPECT_EQ(Entries(kGraphicTab).mid(3), QStringList({"Fade In", "Pulse", "Mine"}));
    EXPECT_EQ(List(kGraphicTab).currentText(), "<Customized>") << "saving changes no object";

    // A taken name is overwritten only on Yes.
    prompts_.names = {"Pulse"};
    prompts_.answers = {false};
    Press(kGraphicTab, "QuickEffectSave");
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, editing::CQuickEffects::kOverwriteQuestion);

    // Delete asks once, by name; the reserved entries are never deleted.
    ChooseInList(List(kGraphicTab), "Mine");
    EXPECT_EQ(Object(0).m_quickEffectName, "Mine");
    prompts_.asked.clear();
    prompts_.answers = {true};
    Press(kGraphicTab, "QuickEffectDelete");
    ASSERT_EQ(prompts_.asked.size(), 1u);
    EXPECT_EQ(prompts_.asked[0].text, "Are you sure you want to delete the Quick Effect: Mine");
    EXPECT_EQ(Entries(kGraphicTab).mid(3), QStringList({"Fade In", "Pulse"}));
    ChooseInList(List(kGraphicTab), "<Clear>");
    Press(kGraphicTab, "QuickEffectDelete");
    EXPECT_EQ(prompts_.asked.size(), 1u);

    // Another container's list follows the file when it shows an object.
    Click("AddText");
    EXPECT_EQ(Entries(kTextTab), Entries(kGraphicTab));
    EXPECT_EQ(Read(shipped_), shipped);
    EXPECT_TRUE(prompts_.answers.empty());
}

}  // namespace
}  // namespace kino::app::test
