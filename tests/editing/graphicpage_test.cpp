// The Graphic page: the quick effect name of an imported graphic, applied as one step
// that keeps the name instead of marking the graphic Customized.
#include <gtest/gtest.h>

#include "editing/graphicpage.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

TEST_F(SessionTest, GraphicPageStoresTheQuickEffectNameAsOneStep) {
    ASSERT_TRUE(session_.AddSprite(Graphic("logo.swf", "logo")).changed);
    model::CVFBObject& graphic = *session_.Project().GetScene(0)->GetObject(0);
    graphic.m_quickEffectName = "Fly In";
    session_.History().Clear();
    const std::vector<uint8_t> saved = Saved();

    CGraphicPage page;
    page.Load(graphic);
    EXPECT_EQ(page.quickEffectName, "Fly In");
    EXPECT_FALSE(session_.ApplyObjectPage(page).changed) << "the page as loaded changes nothing";

    page.quickEffectName = "Spin";
    const CCommandResult result = session_.ApplyObjectPage(page);
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.message);
    EXPECT_EQ(session_.UndoText(), "Undo Apply Graphic");
    EXPECT_EQ(session_.Project().GetScene(0)->GetObject(0)->m_quickEffectName, "Spin");
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), saved);
}

}  // namespace
}  // namespace kino::editing::test
