// Saved font styles of the project: acted on by name whatever their order, equal styles
// and taken names refused, each change one undoable step.
#include <gtest/gtest.h>

#include "model/fontstylelist.h"
#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

using Strings = std::vector<std::string>;

// Builds a style with a fixed size text of "14" and the given face, bold and colour, leaving every
// other field at its default and the style name empty, since the name is passed separately to
// AddFontStyle.
model::CFontStyle Style(const std::string& face, int32_t bold = 0, uint32_t color = 0) {
    model::CFontStyle style;
    style.m_faceName = face;
    style.m_sizeText = "14";
    style.m_bold = bold;
    style.m_textColor = color;
    return style;
}

class FontStylesTest : public SessionTest {
protected:
    // The five styles differ only in face, so none counts as equal to another. "alpha" and "Alpha"
    // are both accepted, which shows that style names are told apart by case. The ASSERT inside
    // the loop ends SetUp at the first refused name.
    void SetUp() override {
        // Saved in an order that is not the list's.
        for (const auto& [name, face] : std::vector<std::pair<std::string, std::string>>{
                 {"zeta", "Arial"}, {"beta", "Courier"}, {"alpha", "Times"}, {"Alpha", "Verdana"}, {"gamma", "Georgia"}})
            ASSERT_TRUE(session_.AddFontStyle(Style(face), name).changed) << name;
    }

    // Reads m_fontStyles directly, so it gives the order the styles are stored in, unlike
    // FontStyleNames, which is sorted.
    Strings SavedOrder() const {
        Strings names;
        for (const auto& style : session_.Project().m_fontStyles) names.push_back(style->m_styleName);
        return names;
    }
};

TEST_F(FontStylesTest, TheListIsSortedAndEveryActionFindsTheStyleByName) {
    // The list is sorted ignoring case, with "Alpha" ahead of "alpha". Later, "Bold Courier" lands
    // between "beta" and "gamma" rather than before the lower-case names.
    EXPECT_EQ(session_.FontStyleNames(), (Strings{"Alpha", "alpha", "beta", "gamma", "zeta"}));
    EXPECT_EQ(SavedOrder(), (Strings{"zeta", "beta", "alpha", "Alpha", "gamma"}));
    ASSERT_NE(session_.FontStyle("alpha"), nullptr);
    EXPECT_EQ(session_.FontStyle("alpha")->m_faceName, "Times");
    // Lookup by name is exact, so "ALPHA" matches neither "alpha" nor "Alpha".
    EXPECT_EQ(session_.FontStyle("ALPHA"), nullptr);

    // The second name of the list is the third style saved: deleting it removes that one.
    std::string question;
    // Records the confirmation text that DeleteFontStyle shows and returns true, which confirms
    // the deletion.
    const auto answer = [&](const CUserMessage& q) {
        question = q.caption + ": " + q.text;
        return true;
    };
    // Index 1 of the sorted names is "alpha", stored at position 2. Position 1 holds "beta", which
    // must survive, proving the deletion goes by name and not by position.
    ASSERT_TRUE(session_.DeleteFontStyle(session_.FontStyleNames()[1], answer).changed);
    EXPECT_EQ(question, "Delete Font Configuration: Are you sure you want to delete \"alpha\"");
    EXPECT_EQ(SavedOrder(), (Strings{"zeta", "beta", "Alpha", "gamma"}));
    EXPECT_EQ(session_.FontStyle("Alpha")->m_faceName, "Verdana");
    EXPECT_EQ(session_.UndoText(), "Undo Delete Font Style");

    // The replacement keeps the name "beta" and takes the new face, bold and colour. The other
    // styles are left alone.
    ASSERT_TRUE(session_.ReplaceFontStyle("beta", Style("Impact", 1, 0x0000FF)).changed);
    EXPECT_EQ(session_.FontStyle("beta")->m_faceName, "Impact");
    EXPECT_EQ(session_.FontStyle("beta")->m_textColor, 0x0000FFu);
    EXPECT_EQ(session_.FontStyle("zeta")->m_faceName, "Arial");
    EXPECT_FALSE(session_.ReplaceFontStyle("nobody", Style("Impact")).changed);
}

TEST_F(FontStylesTest, RefusalsChangeNothing) {
    // The stored bytes and the history length are captured so the end of the test can show that no
    // refusal changed the project or added an undo step.
    const std::vector<uint8_t> before = Saved();
    const size_t steps = session_.History().Count();

    // Equal but for the name: refused naming the style already saved.
    const CCommandResult equal = session_.AddFontStyle(Style("Courier"), "another");
    ASSERT_TRUE(equal.message);
    EXPECT_EQ(equal.message->text, "This font style is already saved as \"beta\"");
    // FontStyleAlreadySaved gives the same message without adding anything. With bold set, nothing
    // stored matches, so it returns nothing.
    EXPECT_EQ(session_.FontStyleAlreadySaved(Style("Courier"))->text, equal.message->text);
    EXPECT_FALSE(session_.FontStyleAlreadySaved(Style("Courier", 1)));

    // This style's contents are new, so the content check passes and the refusal comes from the
    // name "gamma" already being taken.
    const CCommandResult taken = session_.AddFontStyle(Style("Courier", 1), "gamma");
    ASSERT_TRUE(taken.message);
    EXPECT_EQ(taken.message->text, CEditorSession::kFontNameTakenMessage);

    // An empty name is refused with its own message. Answering No, or naming a style that does not
    // exist, changes nothing.
    const CCommandResult unnamed = session_.DeleteFontStyle("", Yes);
    ASSERT_TRUE(unnamed.message);
    EXPECT_EQ(unnamed.message->text, CEditorSession::kNoFontSelectedMessage);
    EXPECT_FALSE(session_.DeleteFontStyle("beta", No).changed);
    EXPECT_FALSE(session_.DeleteFontStyle("nobody", Yes).changed);

    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(session_.History().Count(), steps);
}

TEST_F(FontStylesTest, UndoAndRedoPutTheStylesBackExactly) {
    const std::vector<uint8_t> saved = Saved();
    // Each successful add or delete is one step, labelled "Save Font Style" for an add.
    ASSERT_TRUE(session_.AddFontStyle(Style("Courier", 1, 0x00FF00), "Bold Courier").changed);
    EXPECT_EQ(session_.UndoText(), "Undo Save Font Style");
    // The stored copy keeps the size text "14" and the bold value from Style.
    const model::CFontStyle& added = *session_.FontStyle("Bold Courier");
    EXPECT_EQ(added.m_sizeText, "14");
    EXPECT_EQ(added.m_bold, 1);
    ASSERT_TRUE(session_.DeleteFontStyle("zeta", Yes).changed);
    const std::vector<uint8_t> edited = Saved();

    // Two undos restore the exact bytes from before both steps, and two redos restore the exact
    // bytes after them.
    ASSERT_TRUE(session_.Undo());
    ASSERT_TRUE(session_.Undo());
    EXPECT_EQ(Saved(), saved);
    ASSERT_TRUE(session_.Redo());
    ASSERT_TRUE(session_.Redo());
    EXPECT_EQ(Saved(), edited);
    EXPECT_EQ(session_.FontStyleNames(), (Strings{"Alpha", "alpha", "beta", "Bold Courier", "gamma"}));
}

// FindEqual compares everything but the name, texts exactly.
TEST(FontStyleListTest, EqualStylesAreEqualInEverythingButTheName) {
    model::FontStyleList styles;
    model::CFontStyle base = Style("Arial", 1, 0x112233);
    base.m_styleName = "saved";
    model::AddFontStyle(styles, base);
    // Each case changes one field of a copy of base. Only a change of name leaves the copy equal
    // to the stored style.
    struct Case {
        const char* what;
        void (*change)(model::CFontStyle&);
        bool equal;
    } cases[] = {
        {"name only", [](model::CFontStyle& s) { s.m_styleName = "other"; }, true},
        {"face case", [](model::CFontStyle& s) { s.m_faceName = "arial"; }, false},
        {"size", [](model::CFontStyle& s) { s.m_sizeText = "14.0"; }, false},
        {"bold", [](model::CFontStyle& s) { s.m_bold = 0; }, false},
        {"italic", [](model::CFontStyle& s) { s.m_italic = 1; }, false},
        {"colour", [](model::CFontStyle& s) { s.m_textColor = 0x112234; }, false},
        {"reserved number", [](model::CFontStyle& s) { s.m_reservedInt2 = 1; }, false},
        {"reserved text", [](model::CFontStyle& s) { s.m_reservedText = "x"; }, false},
        {"legacy words", [](model::CFontStyle& s) { s.m_legacyStyleWords = "Bold"; }, false},
    };
    for (const Case& c : cases) {
        // A fresh copy of base for each case keeps the changes from piling up across cases.
        model::CFontStyle probe = base;
        c.change(probe);
        EXPECT_EQ(model::FindEqualFontStyle(styles, probe) != nullptr, c.equal) << c.what;
    }
}

}  // namespace
}  // namespace kino::editing::test
