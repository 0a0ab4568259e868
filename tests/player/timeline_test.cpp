// Timelines and the display list: frames entered one by one and by jumps, clips that
// keep their identity, sprites that play on their own, scripts queued per frame, and
// buttons driven by the mouse.

#include <gtest/gtest.h>

#include <algorithm>

#include "playermovies.h"
#include "swf/actionunknown.h"
#include "swf/ctdoaction.h"

namespace kino::player::test {
namespace {

using namespace kino::swf;

// Records the scripts the player hands over instead of running them.
class CRecordingRunner : public IScriptRunner {
public:
    struct Call {
        std::string clip;  // the instance name of the clip, "root" for the movie
        int frame;
        size_t actions;
    };
    explicit CRecordingRunner(std::vector<Call>& calls) : calls_(calls) {}
    void Run(IScriptHost& /*host*/, CClip& target, const ActionBlock& block) override {
        calls_.push_back({target.IsRoot() ? "root" : target.name, target.currentFrame,
                          block.actions != nullptr ? block.actions->size() : 0});
    }

private:
    std::vector<Call>& calls_;
};

void AddScript(CFrame& frame, size_t actions) {
    ActionList list;
    for (size_t i = 0; i < actions; ++i) list.push_back(std::make_unique<CActionStop>());
    frame.m_controlTags.push_back(std::make_unique<CCTDoAction>(std::move(list)));
}

// A 3-frame sprite (id 2) whose square (id 1) steps 10 px right each frame.
std::unique_ptr<CSprite> Stepper() {
    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 2;
    Place(AddFrame(*sprite), 1, 1);
    Move(AddFrame(*sprite), 1, Translate(200, 0));
    Move(AddFrame(*sprite), 1, Translate(400, 0));
    return sprite;
}

TEST(Timeline, FramesPlaceMoveAndRemoveThenLoop) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(255, 0, 0)));
    Place(AddFrame(*movie), 1, 1);
    Move(AddFrame(*movie), 1, Translate(400, 0));
    Remove(AddFrame(*movie), 1);
    CPlayer player;
    Load(player, *movie);
    ASSERT_EQ(player.TotalFrames(), 3);
    EXPECT_EQ(player.CurrentFrame(), 0);
    const CClip* first = player.RootClip()->ChildAt(1);
    ASSERT_NE(first, nullptr);
    player.Advance();
    EXPECT_EQ(player.CurrentFrame(), 1);
    ASSERT_EQ(player.RootClip()->ChildAt(1), first);  // moved, not replaced
    EXPECT_EQ(first->matrix.dx(), 400);
    player.Advance();
    EXPECT_EQ(player.RootClip()->ChildAt(1), nullptr);
    player.Advance();  // back to the first frame
    EXPECT_EQ(player.CurrentFrame(), 0);
    ASSERT_NE(player.RootClip()->ChildAt(1), nullptr);
    EXPECT_EQ(player.RootClip()->ChildAt(1)->matrix.dx(), 0);
}

TEST(Timeline, JumpsBackKeepClipsWhosePlacementStillHolds) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(255, 0, 0)));
    movie->m_sprites.push_back(Stepper());
    CFrame& f0 = AddFrame(*movie);
    Place(f0, 2, 1).m_hasName = 1;
    f0.m_places.back()->m_name = "kept";
    AddFrame(*movie);
    CFrame& f2 = AddFrame(*movie);
    Place(f2, 2, 2);
    AddFrame(*movie);
    CPlayer player;
    Load(player, *movie);
    player.Stop();
    player.GotoFrame(3);
    CClip* kept = player.RootClip()->ChildAt(1);
    CClip* later = player.RootClip()->ChildAt(2);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(kept->name, "kept");
    player.Advance();  // stopped root; the sprites still play
    EXPECT_EQ(kept->currentFrame, 1);
    player.GotoFrame(1);
    EXPECT_EQ(player.RootClip()->ChildAt(1), kept);  // same clip, same sprite frame
    EXPECT_EQ(kept->currentFrame, 1);
    EXPECT_EQ(player.RootClip()->ChildAt(2), nullptr);  // placed in frame 2 only
    player.GotoFrame(2);
    ASSERT_NE(player.RootClip()->ChildAt(2), nullptr);
    EXPECT_EQ(player.RootClip()->ChildAt(2)->currentFrame, 0);  // a new clip
}

TEST(Timeline, SpritesPlayAndLoopOnTheirOwn) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(255, 0, 0)));
    movie->m_sprites.push_back(Stepper());
    Place(AddFrame(*movie), 2, 1);
    CPlayer player;
    Load(player, *movie);
    CClip* sprite = player.RootClip()->ChildAt(1);
    ASSERT_NE(sprite, nullptr);
    std::vector<int> frames, xs;
    for (int i = 0; i < 5; ++i) {
        frames.push_back(sprite->currentFrame);
        xs.push_back(static_cast<int>(sprite->ChildAt(1)->matrix.dx()));
        player.Advance();
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(xs, (std::vector<int>{0, 200, 400, 0, 200}));
    EXPECT_EQ(player.CurrentFrame(), 0);  // the movie itself has one frame
    // The square shows where the sprite's frame puts it: frame 2, 20 px on.
    EXPECT_EQ(Rgb(Picture(player), 25, 5), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(Rgb(Picture(player), 5, 5), (std::vector<int>{255, 255, 255}));
}

TEST(Timeline, ScriptsRunPerFrameEnteredAndOnlyForTheFrameAJumpLandsOn) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(255, 0, 0)));
    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 2;
    AddScript(AddFrame(*sprite), 4);
    AddFrame(*sprite);
    movie->m_sprites.push_back(std::move(sprite));
    CFrame& f0 = AddFrame(*movie);
    AddScript(f0, 1);
    CPlaceObject& place = Place(f0, 2, 1);
    place.m_hasName = 1;
    place.m_name = "clip";
    AddScript(AddFrame(*movie), 2);
    AddScript(AddFrame(*movie), 3);
    std::vector<CRecordingRunner::Call> calls;
    CPlayer player;
    const std::vector<uint8_t> bytes = movie->WriteSwfToBytes();
    player.SetScriptRunner(std::make_unique<CRecordingRunner>(calls));
    ASSERT_TRUE(player.LoadBytes(bytes));
    // Frame 0: the movie's script, then the new sprite's first frame.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].clip, "root");
    EXPECT_EQ(calls[0].actions, 1u);
    EXPECT_EQ(calls[1].clip, "clip");
    EXPECT_EQ(calls[1].actions, 4u);
    calls.clear();
    player.GotoFrame(2);  // frame 1's script is passed over
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].actions, 3u);
    calls.clear();
    player.Advance();  // loops to frame 0: its script again; the sprite goes on to its frame 1
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].clip, "root");
}

TEST(Timeline, ButtonsFollowTheMouseAndRunTheirConditions) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 400, 400, Solid(255, 0, 0)));  // up
    movie->m_shapes.push_back(RectShape(2, 0, 0, 400, 400, Solid(0, 255, 0)));  // over
    movie->m_shapes.push_back(RectShape(3, 0, 0, 400, 400, Solid(0, 0, 255)));  // down
    auto button = std::make_unique<CDefineButton>();
    button->m_id = 4;
    button->m_version = 2;
    button->m_records.push_back(std::make_unique<CButtonRecord>(1, 1, true, false, false, true));
    button->m_records.push_back(std::make_unique<CButtonRecord>(2, 1, false, false, true, false));
    button->m_records.push_back(std::make_unique<CButtonRecord>(3, 1, false, true, false, false));
    // Release inside (0x08) runs 1 action, roll over (0x01) 2, press (0x04) 3.
    for (const auto& [flags, count] : {std::pair{0x08, 1}, {0x01, 2}, {0x04, 3}}) {
        ActionList list;
        for (int i = 0; i < count; ++i) list.push_back(std::make_unique<CActionPlay>());
        button->m_conditions.push_back(std::make_unique<CActionCondition>(static_cast<int16_t>(flags), std::move(list)));
    }
    movie->m_buttons.push_back(std::move(button));
    CPlaceObject& place = Place(AddFrame(*movie), 4, 1, Translate(400, 400));
    place.m_hasName = 1;
    place.m_name = "button";
    std::vector<CRecordingRunner::Call> calls;
    CPlayer player;
    player.SetScriptRunner(std::make_unique<CRecordingRunner>(calls));
    Load(player, *movie);
    const auto color = [&] { return Rgb(Picture(player), 30, 30); };
    EXPECT_EQ(color(), (std::vector<int>{255, 0, 0}));
    player.MouseMove({5, 5});
    EXPECT_FALSE(player.OverButton());
    player.MouseMove({30, 30});
    EXPECT_TRUE(player.OverButton());
    EXPECT_EQ(color(), (std::vector<int>{0, 255, 0}));
    player.MouseDown({30, 30});
    EXPECT_EQ(color(), (std::vector<int>{0, 0, 255}));
    player.MouseUp({30, 30});
    EXPECT_EQ(color(), (std::vector<int>{0, 255, 0}));
    std::vector<size_t> counts;
    for (const auto& call : calls) counts.push_back(call.actions);
    EXPECT_EQ(counts, (std::vector<size_t>{2, 3, 1}));
    // Pressed, dragged off and released outside: no release action.
    calls.clear();
    player.MouseDown({30, 30});
    player.MouseMove({90, 90});
    player.MouseUp({90, 90});
    EXPECT_EQ(color(), (std::vector<int>{255, 0, 0}));
    for (const auto& call : calls) EXPECT_NE(call.actions, 1u);
}

}  // namespace
}  // namespace kino::player::test

namespace kino::player::test {
namespace {

// A frame script that meets an action no player knows ends there; the movie plays on and
// the player counts the block. The action before it ran.
// The clips below clip, itself not counted, and how deep they nest.
void Census(const CClip& clip, int& count, int& deepest) {
    deepest = std::max(deepest, clip.nesting);
    for (const auto& [depth, child] : clip.Children()) {
        ++count;
        Census(*child, count, deepest);
    }
}

TEST(Timeline, ASpriteThatPlacesItselfNestsOnlySoDeep) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(255, 0, 0)));
    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 2;
    CFrame& frame = AddFrame(*sprite);
    Place(frame, 1, 1);
    Place(frame, 2, 2, Translate(20, 20));
    AddFrame(*sprite);
    movie->m_sprites.push_back(std::move(sprite));
    Place(AddFrame(*movie), 2, 1);
    CPlayer player;
    Load(player, *movie);
    for (int tick = 0; tick < 3; ++tick) player.Advance();
    int count = 0, deepest = 0;
    Census(*player.RootClip(), count, deepest);
    EXPECT_EQ(deepest, kMaxClipNesting);
    EXPECT_EQ(count, 2 * kMaxClipNesting - 1);  // a square beside every sprite but the last
    EXPECT_FALSE(Picture(player).isNull());
}

TEST(Timeline, SpritesThatMultiplyStopAtTheClipLimitAndFreeItWhenRemoved) {
    // Sprites 2 to 31 each place the next one twice: 2^30 clips, were they all made.
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(255, 0, 0)));
    for (int16_t id = 2; id <= 31; ++id) {
        auto sprite = std::make_unique<CSprite>();
        sprite->m_id = id;
        CFrame& frame = AddFrame(*sprite);
        const int16_t next = id == 31 ? 1 : static_cast<int16_t>(id + 1);
        Place(frame, next, 1);
        Place(frame, next, 2, Translate(10, 0));
        movie->m_sprites.push_back(std::move(sprite));
    }
    Place(AddFrame(*movie), 2, 1);
    Remove(AddFrame(*movie), 1);
    Place(AddFrame(*movie), 2, 1);
    CPlayer player;
    Load(player, *movie);
    int count = 0, deepest = 0;
    Census(*player.RootClip(), count, deepest);
    EXPECT_EQ(count, CPlayer::kMaxLiveClips);
    player.Advance();
    count = 0;
    Census(*player.RootClip(), count, deepest);
    EXPECT_EQ(count, 0);
    player.Advance();  // the removed clips made room again
    count = 0;
    Census(*player.RootClip(), count, deepest);
    EXPECT_EQ(count, CPlayer::kMaxLiveClips);
}

TEST(Timeline, AnUnknownActionEndsItsBlockNotTheMovie) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(255, 0, 0)));
    CFrame& first = AddFrame(*movie);
    Place(first, 1, 1);
    ActionList script;
    script.push_back(std::make_unique<CActionStop>());
    script.push_back(std::make_unique<CActionUnknown>(0xC7, std::vector<uint8_t>{1, 2, 3}));
    script.push_back(std::make_unique<CActionPlay>());  // never reached
    first.m_controlTags.push_back(std::make_unique<CCTDoAction>(std::move(script)));
    AddFrame(*movie);
    CPlayer player;
    Load(player, *movie);
    EXPECT_EQ(player.ScriptsEndedAtUnknownActions(), 1);
    EXPECT_FALSE(player.IsPlaying());  // the Stop before it ran, the Play after it did not
    player.Play();
    player.Advance();
    EXPECT_EQ(player.CurrentFrame(), 1);
}

}  // namespace
}  // namespace kino::player::test
