// The Links page: what each link type shows and enables, what it stores, and applying
// it to the selected object (one step, quick effect name left alone).
#include <gtest/gtest.h>

#include "editing/linkpage.h"
#include "model/vfbtextobject.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using Strings = std::vector<std::string>;

TEST(LinkPageTest, EachTypeShowsAndEnablesItsFields) {
    struct Case {
        uint16_t type;
        bool urlVisible, urlEnabled, sceneVisible, targetEnabled;
    };
    // With None the URL field is shown but disabled. Scene hides the URL and shows the scene list.
    // The target is enabled only for URL.
    for (const Case& c : std::vector<Case>{{CLinkPage::kNone, true, false, false, false},
                                           {CLinkPage::kUrl, true, true, false, true},
                                           {CLinkPage::kScene, false, false, true, false}}) {
        CLinkPage page;
        page.type = c.type;
        SCOPED_TRACE(c.type);
        EXPECT_EQ(page.UrlVisible(), c.urlVisible);
        EXPECT_EQ(page.UrlEnabled(), c.urlEnabled);
        EXPECT_EQ(page.SceneListVisible(), c.sceneVisible);
        EXPECT_EQ(page.TargetEnabled(), c.targetEnabled);
    }
    EXPECT_EQ(CLinkPage::Types(), (Strings{"None", "URL", "Scene"}));
    EXPECT_EQ(CLinkPage::Targets(), (Strings{"_blank", "_parent", "_self", "_top"}));
}

TEST(LinkPageTest, StoresTheFieldsOfItsType) {
    CLinkPage page;
    page.SetSceneLabels({"Intro", "End"});
    page.url = "http://example.com/";
    page.target = "_top";
    // "End" is one of the labels, so it is accepted as the chosen scene.
    page.ChooseScene("End");

    model::CVFBTextObject object;
    // The target is set beforehand so the test can show that storing a scene link leaves it
    // untouched.
    object.m_linkTarget = "_self";
    page.type = CLinkPage::kScene;
    page.Store(object);
    EXPECT_EQ(object.m_linkType, CLinkPage::kScene);
    EXPECT_EQ(object.m_link, "End");
    EXPECT_EQ(object.m_linkTarget, "_self") << "a scene link keeps the stored target";

    page.type = CLinkPage::kUrl;
    page.Store(object);
    EXPECT_EQ(object.m_link, "http://example.com/");
    EXPECT_EQ(object.m_linkTarget, "_top");

    // Loaded back: the URL fields; a loaded "no link" empties all three.
    CLinkPage loaded;
    loaded.SetSceneLabels({"Intro", "End"});
    loaded.Load(object);
    EXPECT_EQ(loaded.type, CLinkPage::kUrl);
    EXPECT_EQ(loaded.url, "http://example.com/");
    EXPECT_EQ(loaded.target, "_top");
    // A loaded None clears the URL, the target and the scene chosen just before, so storing that
    // page writes an empty link.
    object.m_linkType = CLinkPage::kNone;
    loaded.ChooseScene("Intro");
    loaded.Load(object);
    EXPECT_EQ((Strings{loaded.url, loaded.target, loaded.SceneText()}), (Strings{"", "", ""}));
    model::CVFBTextObject none;
    loaded.Store(none);
    EXPECT_EQ(none.m_link, "");
}

TEST(LinkPageTest, TheChosenSceneMustBeInTheList) {
    CLinkPage page;
    page.SetSceneLabels({"Intro", "End"});
    model::CVFBTextObject object;
    object.m_linkType = CLinkPage::kScene;
    // A stored scene label that is not in the list loads as no scene. Setting labels without the
    // chosen scene also clears the choice.
    object.m_link = "Gone";
    page.Load(object);
    EXPECT_EQ(page.SceneText(), "");
    object.m_link = "Intro";
    page.Load(object);
    EXPECT_EQ(page.SceneText(), "Intro");
    page.SetSceneLabels({"End"});  // the scene was deleted
    EXPECT_EQ(page.SceneText(), "");
}

class LinkApplyTest : public SessionTest {};

TEST_F(LinkApplyTest, ASceneLinkIsOneStepAndGoesWithItsScene) {
    // The inserted scene gives the label "Scene 2". Select(0) puts the new text into the first
    // scene.
    session_.InsertScene();
    session_.Select(0);
    session_.AddText();
    model::CVFBObject& object = *session_.Project().GetScene(0)->GetObject(0);
    // Set directly, outside the history, so the test can check that applying the page leaves it
    // alone.
    object.m_quickEffectName = "Fly In";
    const std::vector<uint8_t> before = Saved();

    CLinkPage page;
    page.SetSceneLabels(session_.LinkSceneLabels());
    page.Load(object);
    page.type = CLinkPage::kScene;
    page.ChooseScene("Scene 2");
    const CCommandResult result = session_.ApplyObjectPage(page);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(session_.UndoText(), "Undo Apply Links");
    EXPECT_EQ(object.m_linkType, CLinkPage::kScene);
    EXPECT_EQ(object.m_link, "Scene 2");
    EXPECT_EQ(object.m_quickEffectName, "Fly In");

    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), before);
    ASSERT_TRUE(session_.Redo());

    // Deleting the linked scene clears the link.
    ASSERT_TRUE(session_.Select(1));
    session_.DeleteScene(Yes);
    const model::CVFBObject& linked = *session_.Project().GetScene(0)->GetObject(0);
    EXPECT_EQ(linked.m_link, "");
}

}  // namespace
}  // namespace kino::editing::test
