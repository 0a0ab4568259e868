// The Text page: the size list, loading a text, applying it to every object sharing
// its text record as one step, and the saved font styles acted on by name.
#include <gtest/gtest.h>

#include "editing/textpage.h"
#include "model/vfbtextobject.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

// Sizes run in steps of one from 8 to 90, giving 83 entries, so a size's index is size − 8 (20
// gives 12). Anything outside the list gives −1.
TEST(TextPageLists, SizeIndexAndFontEntries) {
    const std::vector<std::string> sizes = CTextPage::SizeEntries();
    ASSERT_EQ(sizes.size(), 83u);
    EXPECT_EQ(sizes.front(), "8");
    EXPECT_EQ(sizes.back(), "90");
    for (const auto& [size, index] : std::vector<std::pair<int32_t, int>>{{8, 0}, {12, 4}, {20, 12}, {90, 82},
                                                                           {7, -1}, {91, -1}, {0, -1}}) {
        EXPECT_EQ(CTextPage::SizeIndex(size), index) << size;
        if (index >= 0) {
            EXPECT_EQ(sizes[static_cast<size_t>(index)], std::to_string(size));
        }
    }
    // FontEntries always includes Arial, drops duplicates and sorts, so an empty list yields just
    // Arial.
    EXPECT_EQ(CTextPage::FontEntries({"Verdana", "Courier New", "Verdana"}),
              (std::vector<std::string>{"Arial", "Courier New", "Verdana"}));
    EXPECT_EQ(CTextPage::FontEntries({"Tahoma", "Arial"}), (std::vector<std::string>{"Arial", "Tahoma"}));
    EXPECT_EQ(CTextPage::FontEntries({}), (std::vector<std::string>{"Arial"}));

    // A page that was never loaded starts at Arial, size 12.
    const CTextPage initial;
    EXPECT_EQ(initial.fontName, "Arial");
    EXPECT_EQ(initial.FontSize(), 12);
}

class TextPageTest : public SessionTest {
protected:
    // Two texts with a picture between them; the second text shares the first's text record, which
    // is the case the apply test needs.
    void SetUp() override {
        ASSERT_TRUE(session_.AddText().changed);
        ASSERT_TRUE(session_.AddImage(Picture("photo.jpg")).changed);
        ASSERT_TRUE(session_.AddText().changed);  // looks like the first, so shares its record
        ASSERT_EQ(Text(0).m_charId, Text(2).m_charId);
        ASSERT_TRUE(session_.Select(0, 0));
        // These are set directly on the object, outside any command, so Load sees values that
        // differ from the defaults. History().Clear() then leaves the page's apply as the only
        // undo step, and saved_ holds the bytes undo must restore.
        Text(0).m_quickEffectName = "Fly In";
        Text(0).m_textColor = 0x00102030;
        Text(0).m_italic = 1;
        session_.History().Clear();
        saved_ = Saved();
        page_.Load(Text(0), session_.FontStyleNames());
    }
    // The object at the given index in scene 0, cast to a text; the reference cast throws if that
    // object is not a text.
    model::CVFBTextObject& Text(int index) {
        return dynamic_cast<model::CVFBTextObject&>(*session_.Project().GetScene(0)->GetObject(index));
    }
    // The shared text record that both text objects reach through m_charId.
    const engine::CTextObject& Record() {
        return *session_.Project().m_manager.GetTextLibrary().FindText(Text(0).m_charId);
    }

    CTextPage page_;
    std::vector<uint8_t> saved_;
};

TEST_F(TextPageTest, LoadShowsTheObjectsText) {
    EXPECT_EQ(page_.text, "Text");
    EXPECT_EQ(page_.fontName, "Arial");
    EXPECT_EQ(page_.sizeIndex, 12) << "a stored size of 20";
    EXPECT_EQ(page_.FontSize(), 20);
    EXPECT_FALSE(page_.bold);
    EXPECT_TRUE(page_.italic);
    EXPECT_EQ(page_.color, 0x00102030u);
    EXPECT_EQ(page_.quickEffectName, "Fly In");
    EXPECT_FALSE(page_.ApplyEnabled());
    page_.EditText("Hello");
    EXPECT_TRUE(page_.ApplyEnabled());
    // Collect marks the values as taken, which disables Apply again.
    page_.Collect();
    EXPECT_FALSE(page_.ApplyEnabled());

    // A stored size the list lacks chooses no entry and is applied as it was.
    Text(0).m_fontSize = 120;
    page_.Load(Text(0), {});
    EXPECT_EQ(page_.sizeIndex, -1);
    EXPECT_EQ(page_.FontSize(), 120);
}

TEST_F(TextPageTest, ApplyChangesEveryObjectSharingTheRecordAsOneStep) {
    page_.EditText("Hello");
    page_.fontName = "Verdana";
    // Index 0 is size 8.
    page_.sizeIndex = 0;
    page_.bold = true;
    page_.italic = false;
    page_.color = 0x00336699;
    page_.quickEffectName = "Zoom In";

    // Selected object 0 shares its record with object 2, so both change in the one step.
    const CCommandResult result = session_.ApplyTextPage(page_);
    EXPECT_TRUE(result.changed);
    EXPECT_FALSE(result.message);
    EXPECT_EQ(session_.UndoText(), "Undo Apply Text");
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        const model::CVFBTextObject& text = Text(index);
        EXPECT_EQ(text.m_text, "Hello");
        EXPECT_EQ(text.m_fontName, "Verdana");
        EXPECT_EQ(text.m_fontSize, 8);
        EXPECT_EQ(text.m_bold, 1);
        EXPECT_EQ(text.m_italic, 0);
        EXPECT_EQ(text.m_textColor, 0x00336699u);
    }
    EXPECT_EQ(ObjectTexts(0), (std::vector<std::string>{"Hello", "photo.jpg", "Hello"}));
    EXPECT_EQ(Text(0).m_quickEffectName, "Zoom In") << "not marked Customized";
    // Only the selected object takes the quick effect; the other text sharing the record keeps its
    // own.
    EXPECT_NE(Text(2).m_quickEffectName, "Zoom In");

    const engine::CTextObject& record = Record();
    EXPECT_EQ(record.GetText(), "Hello");
    EXPECT_EQ(record.GetFontName(), "Verdana");
    EXPECT_EQ(record.GetSize(), 8);
    EXPECT_EQ(record.GetBold(), 1);
    EXPECT_EQ(record.GetItalic(), 0);
    // The page's colour 0x00336699 reaches the record lowest byte first, as 0x99, 0x66, 0x33 with
    // an opacity of 255, in all three colours.
    const engine::CTextColour expected{0x99, 0x66, 0x33, 255};
    EXPECT_EQ(record.GetColour1(), expected);
    EXPECT_EQ(record.GetColour2(), expected);
    EXPECT_EQ(record.GetColour3(), expected);

    ASSERT_TRUE(session_.Undo());
    // Undo restores the project byte for byte to the state saved in SetUp.
    EXPECT_EQ(Saved(), saved_);
    EXPECT_EQ(Record().GetText(), "Text");
    ASSERT_TRUE(session_.Redo());
    EXPECT_EQ(Text(2).m_text, "Hello");

    // Only a selected text takes the page.
    ASSERT_TRUE(session_.Select(0, 1));
    page_.EditText("Other");
    EXPECT_FALSE(session_.ApplyTextPage(page_).changed);
    ASSERT_TRUE(session_.Select(0));
    EXPECT_FALSE(session_.ApplyTextPage(page_).changed);
    EXPECT_EQ(Text(0).m_text, "Hello");
}

TEST_F(TextPageTest, SavedStylesAreChosenSavedAndDeletedByName) {
    // "Zeta" is saved first, so it comes first in the project but last in the list.
    page_.sizeIndex = CTextPage::SizeIndex(36);
    ASSERT_TRUE(session_.AddFontStyle(page_.StyleToSave(), "Zeta").changed);
    // A style identical to a saved one is reported with a message naming the style it matches.
    const std::optional<CUserMessage> again = session_.FontStyleAlreadySaved(page_.StyleToSave());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, "This font style is already saved as \"Zeta\"");
    page_.bold = true;
    page_.fontName = "Verdana";
    ASSERT_TRUE(session_.AddFontStyle(page_.StyleToSave(), "Alpha").changed);
    page_.RefillStyles(session_.FontStyleNames());
    // Names are listed alphabetically, whatever order they were saved in.
    EXPECT_EQ(page_.StyleNames(), (std::vector<std::string>{"Alpha", "Zeta"}));
    EXPECT_EQ(page_.ChosenStyle(), "");

    ASSERT_NE(session_.FontStyle("Zeta"), nullptr);
    page_.ChooseStyle(*session_.FontStyle("Zeta"));
    EXPECT_EQ(page_.ChosenStyle(), "Zeta");
    // Loading again after the page's own apply keeps the chosen style.
    const CTextPage chosen = page_;
    page_.Load(Text(0), session_.FontStyleNames());
    EXPECT_EQ(page_.ChosenStyle(), "Zeta");
    page_ = chosen;
    EXPECT_EQ(page_.fontName, "Arial");
    EXPECT_EQ(page_.FontSize(), 36);
    EXPECT_FALSE(page_.bold);
    EXPECT_TRUE(page_.italic);
    EXPECT_EQ(page_.color, 0x00102030u);

    // The chosen name is deleted, whatever place it has in the list or the project.
    EXPECT_TRUE(session_.DeleteFontStyle(page_.ChosenStyle(), Yes).changed);
    page_.RefillStyles(session_.FontStyleNames());
    EXPECT_EQ(page_.StyleNames(), (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(page_.ChosenStyle(), "") << "a deleted style is no longer chosen";
    // With nothing chosen, the name is empty and the session refuses with a message instead of
    // deleting.
    const CCommandResult none = session_.DeleteFontStyle(page_.ChosenStyle(), Yes);
    EXPECT_FALSE(none.changed);
    ASSERT_TRUE(none.message);
    EXPECT_EQ(none.message->text, CEditorSession::kNoFontSelectedMessage);

    // A style whose size text the list does not hold leaves the size entry as it is.
    model::CFontStyle odd = *session_.FontStyle("Alpha");
    odd.m_sizeText = "big";
    page_.sizeIndex = 3;
    // The size text "big" matches no entry, so the size index stays 3, while the font name and
    // bold are still taken from the style.
    page_.ChooseStyle(odd);
    EXPECT_EQ(page_.sizeIndex, 3);
    EXPECT_EQ(page_.fontName, "Verdana");
    EXPECT_TRUE(page_.bold);
}

}  // namespace
}  // namespace kino::editing::test
