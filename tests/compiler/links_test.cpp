/*
 * Tests for two link builders. BuildLinkButton wraps an object's character in a button over a
 * transparent hit rectangle and picks the release actions from the link type. AddMovieLink covers
 * the whole canvas with such a button and registers it as an instance. The fixture hands out
 * character ids from 20 and gives the object id 7 and a size of 2000 x 1000, so each test can
 * check which ids are taken and in which order. ExpectRecord, ExpectHitRectangle and Steps turn
 * the built structures into plain values to compare, and one test inspects the written SWF bytes
 * through Tags and Codes.
 */
#include "compiler/links.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/flashmanager.h"
#include "engine/movie.h"
#include "model/vfbbitmapobject.h"
#include "model/vfbdata.h"
#include "movietags.h"
#include "swf/action.h"
#include "swf/definebutton.h"
#include "swf/defineshape.h"
#include "swf/fillstyle.h"
#include "swf/placeobject.h"
#include "swf/shaperecord.h"
#include "swf/swfcodes.h"

using namespace kino::compiler;
using namespace kino::compiler::test;
using kino::engine::CFlashManager;
using kino::engine::CFOInstance;
using kino::engine::CMovie;
using kino::model::CVFBBitmapObject;
using kino::model::CVFBData;
using kino::swf::CAction;
using kino::swf::CButtonRecord;
using kino::swf::CDefineButton;
using kino::swf::CDefineShape;
using kino::swf::SwfRect;

namespace {

// The character the object itself shows; link buttons must use it as the first record's character.
constexpr int32_t kObjectId = 7;
// The first id the manager hands out. Tests check creation order through offsets from it, such as
// kFirstFreeId + 1 for the second new character.
constexpr int32_t kFirstFreeId = 20;

class LinksTest : public testing::Test {
protected:
    // The object's width and height reach the button and hit shape unchanged (2000 x 1000 becomes
    // bounds 0..2000, 0..1000), unlike the project size in the movie link, which is multiplied by
    // 20.
    void SetUp() override {
        manager.SetNextCharacterId(kFirstFreeId);
        object.m_charId = kObjectId;
        object.m_width = 2000;
        object.m_height = 1000;
    }

    CFlashManager manager;
    CMovie movie;
    CVFBBitmapObject object;
};

// Expected character and the four state flags of one button record, each flag given as 0 or 1.
struct RecordFlags {
    int16_t character;
    int up, over, down, hit;
};

// Every record built here sits on layer 0, so the layer is checked rather than passed in.
void ExpectRecord(const CButtonRecord& r, const RecordFlags& e) {
    EXPECT_EQ(r.m_characterId, e.character);
    EXPECT_EQ(r.m_layer, 0);
    EXPECT_EQ(r.m_up, e.up);
    EXPECT_EQ(r.m_over, e.over);
    EXPECT_EQ(r.m_down, e.down);
    EXPECT_EQ(r.m_hitTest, e.hit);
}

// The transparent rectangle of w x h twips that a button is hit on.
void ExpectHitRectangle(const CDefineShape& shape, int32_t w, int32_t h) {
    EXPECT_EQ(shape.m_bounds, (SwfRect{0, w, 0, h}));
    const auto& styles = shape.m_styles;
    ASSERT_EQ(styles.m_lineStyles.size(), 1u);
    EXPECT_EQ(styles.m_lineStyles[0]->m_width, 0);
    EXPECT_EQ(styles.m_lineStyles[0]->m_color, (kino::swf::SwfRgba{0, 0, 0, 0}));
    ASSERT_EQ(styles.m_fillStyles.size(), 1u);
    EXPECT_EQ(styles.m_fillStyles[0]->m_type, kino::swf::kFillSolid);
    EXPECT_EQ(styles.m_fillStyles[0]->m_color, (kino::swf::SwfRgba{0, 0, 0, 0}));

    // One style change, four straight edges and an end record. The edges go right, down, left and
    // up, so they sum to zero and close the rectangle; for w = 2000, h = 1000 they are (2000,0),
    // (0,1000), (-2000,0), (0,-1000).
    const auto& records = styles.m_records;
    ASSERT_EQ(records.size(), 6u);
    ASSERT_EQ(records[0]->m_kind, kino::swf::kShapeRecordStyleChange);
    const auto& start = static_cast<const kino::swf::CStyleChangeRecord&>(*records[0]);
    EXPECT_EQ(start.m_newStyles, 1);
    EXPECT_EQ(start.m_hasLineStyle, 1);
    EXPECT_EQ(start.m_hasFillStyle0, 1);
    EXPECT_EQ(start.m_hasFillStyle1, 1);
    EXPECT_EQ(start.m_hasMoveTo, 1);
    // The outline starts at (1, 1), not at the origin.
    EXPECT_EQ(start.m_moveX, 1);
    EXPECT_EQ(start.m_moveY, 1);
    // SWF style indices count from 1 and 0 means none, so fill 0 takes the single solid fill while
    // fill 1 and the line stay unset.
    EXPECT_EQ(start.m_fillStyle0, 1);
    EXPECT_EQ(start.m_fillStyle1, 0);
    EXPECT_EQ(start.m_lineStyle, 0);
    EXPECT_TRUE(start.m_styles.m_fillStyles.empty());
    EXPECT_TRUE(start.m_styles.m_lineStyles.empty());
    const int32_t edges[4][2] = {{w, 0}, {0, h}, {-w, 0}, {0, -h}};
    for (int n = 0; n < 4; ++n) {
        ASSERT_EQ(records[1 + n]->m_kind, kino::swf::kShapeRecordStraightEdge);
        const auto& edge = static_cast<const kino::swf::CStraightEdgeRecord&>(*records[1 + n]);
        EXPECT_EQ(edge.m_dx, edges[n][0]) << "edge " << n;
        EXPECT_EQ(edge.m_dy, edges[n][1]) << "edge " << n;
    }
    EXPECT_EQ(records[5]->m_kind, kino::swf::kShapeRecordEnd);
}

// What one action does, in a form a table can hold.
struct Step {
    int code;
    std::string first;   // URL or label
    std::string second;  // target
    bool operator==(const Step&) const = default;
};

// GetUrl keeps its URL and target and GoToLabel keeps its label. Any other action keeps only its
// code, so a Play compares as {code, "", ""}.
std::vector<Step> Steps(const kino::swf::ActionList& actions) {
    std::vector<Step> steps;
    for (const auto& a : actions) {
        if (const auto* url = dynamic_cast<const kino::swf::CActionGetUrl*>(a.get()))
            steps.push_back({a->m_code, url->m_url, url->m_target});
        else if (const auto* label = dynamic_cast<const kino::swf::CActionGoToLabel*>(a.get()))
            steps.push_back({a->m_code, label->m_label, ""});
        else
            steps.push_back({a->m_code, "", ""});
    }
    return steps;
}

}  // namespace

TEST_F(LinksTest, ObjectLinkButtonShowsTheObjectOverAHitRectangle) {
    object.m_linkType = 1;
    object.m_link = "page.htm";
    object.m_linkTarget = "_blank";

    // The button's id first, then the shape's.
    EXPECT_EQ(BuildLinkButton(object, manager, movie), kFirstFreeId);
    // Building one link button takes two ids, one for the button and one for its hit shape.
    EXPECT_EQ(manager.GetNextCharacterId(), kFirstFreeId + 2);
    ASSERT_EQ(movie.m_shapes.size(), 1u);
    ASSERT_EQ(movie.m_buttons.size(), 1u);
    const CDefineShape& shape = *movie.m_shapes[0];
    const CDefineButton& button = *movie.m_buttons[0];
    EXPECT_EQ(button.m_id, kFirstFreeId);
    EXPECT_EQ(shape.m_id, kFirstFreeId + 1);
    ExpectHitRectangle(shape, 2000, 1000);

    EXPECT_EQ(button.m_version, 2);
    EXPECT_EQ(button.m_trackAsMenu, 0);
    EXPECT_EQ(button.m_bounds, (SwfRect{0, 2000, 0, 1000}));
    ASSERT_EQ(button.m_records.size(), 2u);
    // The object shows in the up, over and down states but is not hit; the hit shape is used only
    // for hitting.
    ExpectRecord(*button.m_records[0], {kObjectId, 1, 1, 1, 0});
    ExpectRecord(*button.m_records[1], {kFirstFreeId + 1, 0, 0, 0, 1});
    ASSERT_EQ(button.m_conditions.size(), 1u);
    // Each button has exactly one condition record with condition word 8, the release the actions
    // run on.
    EXPECT_EQ(button.m_conditions[0]->m_conditions, 8);
    EXPECT_EQ(Steps(button.m_conditions[0]->m_actions),
              (std::vector<Step>{{kino::swf::kActionGetUrl, "page.htm", "_blank"}}));
}

TEST_F(LinksTest, ReleaseActionsFollowTheLinkType) {
    struct Case {
        const char* name;
        uint16_t type;
        const char* link;
        const char* target;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"url",
         1,
         "http://example.org/",
         "_top",
         {{kino::swf::kActionGetUrl, "http://example.org/", "_top"}}},
        {"url without target", 1, "page.htm", "", {{kino::swf::kActionGetUrl, "page.htm", ""}}},
        // The target scene's label, then play: the movie may be stopped where it lands.
        {"scene",
         2,
         "Intro",
         "_blank",
         {{kino::swf::kActionGoToLabel, "Intro", ""}, {kino::swf::kActionPlay, "", ""}}},
        {"unknown", 3, "page.htm", "_blank", {}},
    };
    // Every case builds into a fresh movie but shares one manager, so ids keep advancing across
    // cases; only the button count and its actions are compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMovie m;
        object.m_linkType = c.type;
        object.m_link = c.link;
        object.m_linkTarget = c.target;
        // The type 3 case shows that an unknown type still yields a button, with an empty action
        // list.
        BuildLinkButton(object, manager, m);
        ASSERT_EQ(m.m_buttons.size(), 1u);
        // The condition is there even when it does nothing.
        ASSERT_EQ(m.m_buttons[0]->m_conditions.size(), 1u);
        EXPECT_EQ(m.m_buttons[0]->m_conditions[0]->m_conditions, 8);
        EXPECT_EQ(Steps(m.m_buttons[0]->m_conditions[0]->m_actions), c.steps);
    }
}

TEST_F(LinksTest, LinkButtonWritesAfterTheObjectAndItsHitShape) {
    object.m_linkType = 2;
    object.m_link = "Intro";
    // The object's own character: any shape will do.
    auto picture = std::make_unique<CDefineShape>();
    picture->m_id = kObjectId;
    picture->m_bounds = {0, 2000, 0, 1000};
    picture->m_styles.m_records.push_back(std::make_unique<kino::swf::CShapeRecord>());
    movie.m_shapes.push_back(std::move(picture));

    const int32_t button = BuildLinkButton(object, manager, movie);
    PlaceInFirstFrame(movie, button);

    // Writing the movie must emit both shape definitions before the button that refers to them,
    // and the button before its placement.
    const std::vector<Tag> tags = Tags(movie.WriteSwfToBytes());
    // SetBackgroundColor, both shapes, DefineButton2, PlaceObject2, ShowFrame, End.
    ASSERT_EQ(Codes(tags), (std::vector<int>{9, 32, 32, 34, 26, 1, 0}));
    // Word(0) reads the 16-bit character id that opens each definition tag's body.
    EXPECT_EQ(tags[1].Word(0), kObjectId);
    EXPECT_EQ(tags[2].Word(0), kFirstFreeId + 1);
    const Tag& def = tags[3];
    EXPECT_EQ(def.Word(0), kFirstFreeId);
    // Byte 2 follows the two-byte id and holds the menu-tracking flag.
    EXPECT_EQ(def.body.at(2), 0);  // not tracked as a menu
    // The first record: states up, over and down (0x07), the object, layer 0.
    EXPECT_EQ(def.body.at(5), 0x07);
    EXPECT_EQ(def.Word(6), kObjectId);
    EXPECT_EQ(def.Word(8), 0);
    // The last condition has no size word of its own, then the release flags 8.
    const size_t conditions = 3 + static_cast<size_t>(def.Word(3));
    EXPECT_EQ(def.Word(conditions), 0);
    EXPECT_EQ(def.Word(conditions + 2), 8);
    EXPECT_EQ(def.body.at(conditions + 4), kino::swf::kActionGoToLabel);
    // The tag ends with the 0 that closes the action list.
    EXPECT_EQ(def.body.back(), 0);
}

// With an empty movie URL nothing is built or registered, and no id is used.
TEST_F(LinksTest, NoMovieLinkWithoutAnAddress) {
    CVFBData project;
    project.m_movieTarget = "_blank";
    AddMovieLink(project, manager, movie);
    EXPECT_TRUE(movie.m_shapes.empty());
    EXPECT_TRUE(movie.m_buttons.empty());
    EXPECT_EQ(manager.GetInstanceLibrary().GetCount(), 0);
    EXPECT_EQ(manager.GetNextCharacterId(), kFirstFreeId);
}

// A 300 x 225 canvas gives 6000 x 4500, the pixel size times 20.
TEST_F(LinksTest, MovieLinkCoversTheCanvasBelowEverything) {
    CVFBData project;
    project.m_width = 300;
    project.m_height = 225;
    project.m_movieUrl = "http://example.org/";
    project.m_movieTarget = "_self";
    // Here the shape is created before the button, the reverse of BuildLinkButton's order, as the
    // id checks below show.
    AddMovieLink(project, manager, movie);

    // The shape's id first, then the button's.
    ASSERT_EQ(movie.m_shapes.size(), 1u);
    ASSERT_EQ(movie.m_buttons.size(), 1u);
    const CDefineShape& shape = *movie.m_shapes[0];
    const CDefineButton& button = *movie.m_buttons[0];
    EXPECT_EQ(shape.m_id, kFirstFreeId);
    EXPECT_EQ(button.m_id, kFirstFreeId + 1);
    EXPECT_EQ(manager.GetNextCharacterId(), kFirstFreeId + 2);
    ExpectHitRectangle(shape, 6000, 4500);

    EXPECT_EQ(button.m_version, 2);
    EXPECT_EQ(button.m_trackAsMenu, 0);
    EXPECT_EQ(button.m_bounds, (SwfRect{0, 6000, 0, 4500}));
    ASSERT_EQ(button.m_records.size(), 1u);
    // A single record shows the hit shape in all four states, so the transparent rectangle is both
    // what is drawn and what is hit.
    ExpectRecord(*button.m_records[0], {kFirstFreeId, 1, 1, 1, 1});
    ASSERT_EQ(button.m_conditions.size(), 1u);
    EXPECT_EQ(button.m_conditions[0]->m_conditions, 8);
    EXPECT_EQ(Steps(button.m_conditions[0]->m_actions),
              (std::vector<Step>{{kino::swf::kActionGetUrl, "http://example.org/", "_self"}}));

    // One instance at depth 0 from frame 0 on, untransformed, never removed.
    const auto& instances = manager.GetInstanceLibrary();
    // AddMovieLink also registers exactly one instance in the manager's library, unlike
    // BuildLinkButton, whose caller must place the button itself.
    ASSERT_EQ(instances.GetCount(), 1);
    const CFOInstance& link = *instances.GetAt(0);
    EXPECT_EQ(link.m_charId, kFirstFreeId + 1);
    EXPECT_EQ(link.m_depth, 0);
    EXPECT_EQ(link.m_startFrame, 0);
    EXPECT_EQ(link.m_endFrame, -1);
    // An end frame of -1 keeps the link for the whole movie, and an end instance of -1 means it
    // has no tween.
    EXPECT_EQ(link.m_tween.m_endInstance, -1);
    EXPECT_EQ(link.m_state.m_x, 0);
    EXPECT_EQ(link.m_state.m_y, 0);
    EXPECT_EQ(link.m_state.m_scaleX, 1.0f);
    EXPECT_EQ(link.m_state.m_scaleY, 1.0f);
    EXPECT_EQ(link.m_state.m_angleHorz, 0.0f);
    EXPECT_EQ(link.m_state.m_angleVert, 0.0f);
    EXPECT_EQ(link.m_state.m_alpha, 100);
    EXPECT_EQ(link.m_state.m_colorMulRed, 100);
    EXPECT_EQ(link.m_state.m_colorAddRed, 0);
}
