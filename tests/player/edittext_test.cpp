// Edit text fields: the text they show (HTML taken out, passwords hidden, a bound
// variable's value) and glyphs drawn within their bounds.

#include <gtest/gtest.h>

#include "playermovies.h"
#include "player/edittext.h"
#include "swf/ctdoaction.h"
#include "swf/defineedittext.h"

namespace kino::player::test {
namespace {

using namespace kino::swf;

TEST(EditText, VisibleTextOfPlainHtmlAndPasswordFields) {
    struct Case {
        bool html, password;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {false, false, "a <b>bold</b> & more", "a <b>bold</b> & more"},
        {true, false, "<p align=\"left\"><font face=\"_sans\">Hi &amp; bye</font></p>", "Hi & bye"},
        {true, false, "<p>one</p><p>two</p>", "one\ntwo"},
        {true, false, "a<br>b&lt;c&gt;&quot;&apos;&nbsp;", "a\nb<c>\"' "},
        {true, false, "cut <unclosed", "cut "},
        {false, true, "secret\nline", "******\n****"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDefineEditText field;
        field.m_html = c.html;
        field.m_password = c.password;
        EXPECT_EQ(VisibleText(field, c.text), c.shown);
    }
}

// A 100 x 40 pixel field at (10, 10) of a 120 x 60 stage, black 20-pixel text in the
// system's sans face, bound to the variable "msg" of the main timeline.
std::unique_ptr<engine::CMovie> FieldMovie(const char* initial) {
    auto movie = NewMovie(120, 60);
    auto field = std::make_unique<CDefineEditText>();
    field->m_id = 1;
    field->m_bounds = {0, 2000, 0, 800};
    field->m_hasText = initial != nullptr;
    field->m_initialText = initial != nullptr ? initial : "";
    field->m_hasFontClass = 1;
    field->m_fontClass = "_sans";
    field->m_fontHeight = 400;
    field->m_hasTextColor = 1;
    field->m_textColor = {0, 0, 0, 255};
    field->m_variableName = "msg";
    movie->m_editTexts.push_back(std::move(field));
    Place(AddFrame(*movie), 1, 1, Translate(200, 200));
    return movie;
}

int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
}

TEST(EditText, GlyphsStayInsideTheFieldAndFollowItsVariable) {
    // The writer of the model has no DefineEditText of its own making in movies, but it
    // writes what a file gave: the field goes out and comes back through the reader.
    auto movie = FieldMovie("Hello");
    CPlayer player;
    Load(player, *movie);
    const QImage before = Picture(player);
    const QRect field(10, 10, 100, 40), outside(0, 52, 120, 8);
    EXPECT_GT(DarkPixels(before, field), 30);
    EXPECT_EQ(DarkPixels(before, outside), 0);

    // A script sets the variable: the field shows it.
    ActionList script;
    script.push_back(std::make_unique<CActionPush>(std::string("msg")));
    script.push_back(std::make_unique<CActionPush>(std::string("W")));
    script.push_back(std::make_unique<CActionSetVariable>());
    auto bound = FieldMovie("Hello");
    bound->m_frames[0]->m_controlTags.push_back(std::make_unique<CCTDoAction>(std::move(script)));
    CPlayer scripted;
    Load(scripted, *bound);
    const QImage after = Picture(scripted);
    ASSERT_NE(scripted.RootClip()->ChildAt(1), nullptr);
    EXPECT_EQ(scripted.RootClip()->ChildAt(1)->text, std::optional<std::string>("W"));
    // One wide letter in place of five.
    EXPECT_GT(DarkPixels(after, field), 10);
    EXPECT_LT(DarkPixels(after, field), DarkPixels(before, field));
}

}  // namespace
}  // namespace kino::player::test
