// Scripts in a real player: jumps of the main timeline and of sprites, the scripts of
// the frames they land on, Call, WaitForFrame, addresses, clips made and removed by
// scripts, and button scripts acting on the timeline that holds the button.

#include <functional>

#include "interpreterfixture.h"
#include "playermovies.h"

namespace kino::player::test {
namespace {

using namespace kino::swf;

// Builds small movies whose frames carry DoAction scripts and labels, loads them into a real
// CPlayer, and checks the frame, playing state, clip tree, picture and traced lines. Attach and
// Label add control tags to a frame. Frames makes the five-frame movie most tests use, and Traced
// collects the player's trace lines. Some tests attach a second script to frame 0 of a movie
// already loaded, then Load it again into the same player to observe a later state.
void Attach(CFrame& frame, Script script) {
    frame.m_controlTags.push_back(std::make_unique<CCTDoAction>(script.Take()));
}

void Label(CFrame& frame, std::string label) {
    frame.m_controlTags.push_back(std::make_unique<CCTFrameLabel>(std::move(label)));
}

// Five frames, the fifth labelled "last"; frame 0 runs first, and every frame traces its
// number when its script runs.
std::unique_ptr<engine::CMovie> Frames(Script first) {
    auto movie = NewMovie();
    for (int i = 0; i < 5; ++i) {
        CFrame& frame = AddFrame(*movie);
        // Frame index 4, the fifth frame, carries the label last.
        if (i == 4) Label(frame, "last");
        Script s;
        s.Trace({Str("frame " + std::to_string(i))});
        // The test's script follows the frame's own trace, so "frame 0" is always the first line
        // traced.
        if (i == 0) s.Append(std::move(first));
        Attach(frame, std::move(s));
    }
    return movie;
}

struct Traced {
    CPlayer player;
    std::vector<std::string> lines;
    Traced() {
        // The callback keeps this, so a Traced must stay where it was built; a copy would still
        // write into the original's lines.
        player.onTrace = [this](const std::string& line) { lines.push_back(line); };
    }
    std::string Joined() const {
        std::string joined;
        // Lines are joined with | between them and none at either end.
        for (size_t i = 0; i < lines.size(); ++i) joined += (i > 0 ? "|" : "") + lines[i];
        return joined;
    }
};

TEST(InterpreterTimeline, JumpsOfTheMainTimeline) {
    struct Case {
        const char* name;
        std::function<Script()> script;
        int frame;     // after loading
        bool playing;  // after loading
        const char* traced;
    };
    // A std::function must be copyable while unique_ptr is not, so the actions sit in a shared
    // vector and each call clones them, giving every movie its own copies.
    const auto ops = [](std::vector<std::unique_ptr<CAction>> actions) {
        return
            [shared = std::make_shared<std::vector<std::unique_ptr<CAction>>>(std::move(actions))] {
                Script s;
                for (const auto& action : *shared) s.Add(action->Clone());
                return s;
            };
    };
    // Moves each argument into the vector with a fold over the comma operator.
    const auto list = [](auto... actions) {
        std::vector<std::unique_ptr<CAction>> v;
        (v.push_back(std::move(actions)), ...);
        return v;
    };
    // Flag 2 turns on the scene bias; the cases show that flag 1 makes the jump play.
    const auto goto2 = [](uint8_t flags, uint16_t bias = 0) {
        auto go = std::make_unique<CActionGoToFrame2>(flags);
        go->m_hasSceneBias = (flags & 2) != 0;
        go->m_sceneBias = bias;
        return go;
    };
    // Frames are 0-based indexes after loading. GotoFrame2 counts from 1, so 3 lands on index 2,
    // "2" on index 1, and 1 with a bias of 2 on index 2. GotoFrame 99 lands on the last index, 4.
    // An unknown label leaves the movie playing at frame 0, while PrevFrame at frame 0 stops it
    // there.
    const Case cases[] = {
        {"GotoFrame stops there", ops(list(std::make_unique<CActionGoToFrame>(3))), 3, false,
         "frame 0|frame 3"},
        {"GotoFrame2 counts from 1 and may play",
         [&] {
             Script s;
             s.Push({Int(3)}).Add(goto2(1));
             return s;
         },
         2, true, "frame 0|frame 2"},
        {"GotoFrame2 by label",
         [&] {
             Script s;
             s.Push({Str("last")}).Add(goto2(0));
             return s;
         },
         4, false, "frame 0|frame 4"},
        {"GotoFrame2 with a number in a string",
         [&] {
             Script s;
             s.Push({Str("2")}).Add(goto2(0));
             return s;
         },
         1, false, "frame 0|frame 1"},
        {"GotoFrame2 adds the scene bias",
         [&] {
             Script s;
             s.Push({Int(1)}).Add(goto2(3, 2));
             return s;
         },
         2, true, "frame 0|frame 2"},
        {"GoToLabel without regard to case", ops(list(std::make_unique<CActionGoToLabel>("LAST"))),
         4, false, "frame 0|frame 4"},
        {"GoToLabel of an unknown label does nothing",
         ops(list(std::make_unique<CActionGoToLabel>("none"))), 0, true, "frame 0"},
        {"NextFrame stops", ops(list(std::make_unique<CActionNextFrame>())), 1, false,
         "frame 0|frame 1"},
        {"PrevFrame at the first frame stays", ops(list(std::make_unique<CActionPrevFrame>())), 0,
         false, "frame 0"},
        {"Stop", ops(list(std::make_unique<CActionStop>())), 0, false, "frame 0"},
        {"a jump past the end lands on the last frame",
         ops(list(std::make_unique<CActionGoToFrame>(99))), 4, false, "frame 0|frame 4"},
    };
    for (const Case& c : cases) {
        // A new player and a freshly built movie for each case, since loading runs frame 0's
        // script and changes the state.
        Traced t;
        auto movie = Frames(c.script());
        Load(t.player, *movie);
        EXPECT_EQ(t.player.CurrentFrame(), c.frame) << c.name;
        EXPECT_EQ(t.player.IsPlaying(), c.playing) << c.name;
        EXPECT_EQ(t.Joined(), c.traced) << c.name;
    }
}

TEST(InterpreterTimeline, SpritesAreReachedByTargetAndPath) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(255, 0, 0)));
    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 2;
    for (int i = 0; i < 4; ++i) {
        CFrame& frame = AddFrame(*sprite);
        // Shape 1 goes on the sprite's first frame at depth 1, and each of the four frames traces
        // s followed by its index.
        if (i == 0) Place(frame, 1, 1);
        if (i == 2) Label(frame, "third");
        Script s;
        s.Trace({Str("s" + std::to_string(i))});
        Attach(frame, std::move(s));
    }
    movie->m_sprites.push_back(std::move(sprite));
    CFrame& first = AddFrame(*movie);
    CPlaceObject& place = Place(first, 2, 1);
    place.m_hasName = 1;
    place.m_name = "s";
    AddFrame(*movie);
    Traced t;
    Script main;
    // SetTarget "s" sends NextFrame to the sprite, leaving it stopped on its frame 1; the empty
    // target returns to the main timeline, which then stops.
    main.Add(std::make_unique<CActionSetTarget>("s")).Add(std::make_unique<CActionNextFrame>());
    main.Add(std::make_unique<CActionSetTarget>("")).Op(kActionStop);
    Attach(first, std::move(main));
    Load(t.player, *movie);
    const CClip* clip = t.player.RootClip()->ChildAt(1);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->currentFrame, 1);
    EXPECT_FALSE(clip->playing);
    EXPECT_FALSE(t.player.IsPlaying());
    // Clears the lines so the reload's traces are checked on their own.
    t.lines.clear();
    // "target:label" from a script of the main timeline.
    Script jump;
    jump.Push({Str("/s:third")}).Add(std::make_unique<CActionGoToFrame2>(1));
    // Frame 0 now holds both scripts. The jump runs after the first one, reaching the label third
    // (index 2) and playing, so the sprite traces s0, s1 and s2.
    Attach(*movie->m_frames[0], std::move(jump));
    Load(t.player, *movie);
    EXPECT_EQ(t.player.RootClip()->ChildAt(1)->currentFrame, 2);
    EXPECT_TRUE(t.player.RootClip()->ChildAt(1)->playing);
    EXPECT_EQ(t.Joined(), "s0|s1|s2");
}

TEST(InterpreterTimeline, CallRunsAnotherFramesScriptWithoutGoingThere) {
    Script s;
    // Call "3" runs the script of index 2, "last" runs that of index 4, and an unknown label runs
    // nothing; the Stop keeps the movie on frame 0.
    s.Push({Str("3")})
        .Op(kActionCall)
        .Push({Str("last")})
        .Op(kActionCall)
        .Push({Str("nowhere")})
        .Op(kActionCall);
    s.Op(kActionStop);
    Traced t;
    auto movie = Frames(std::move(s));
    Load(t.player, *movie);
    EXPECT_EQ(t.player.CurrentFrame(), 0);
    EXPECT_EQ(t.Joined(), "frame 0|frame 2|frame 4");
}

TEST(InterpreterTimeline, WaitForFrameSkipsOnlyForFramesThatNeverCome) {
    Script s;
    // Skip counts count actions: a traced text is two.
    s.Add(std::make_unique<CActionWaitForFrame>(4, 2)).Trace({Str("frame 4 is here")});
    // No frame 5 exists here, so the skip of 4 actions passes over both traces, a and b.
    s.Add(std::make_unique<CActionWaitForFrame>(5, 4)).Trace({Str("a")}).Trace({Str("b")});
    // WaitForFrame2 counts frames from 1. Frame 5 is the last frame, so its trace runs, while
    // frame 6 never comes and its two-action trace is skipped.
    s.Push({Int(5)}).Add(std::make_unique<CActionWaitForFrame2>(2)).Trace({Str("frame 5 of 5")});
    s.Push({Str("last")}).Add(std::make_unique<CActionWaitForFrame2>(2)).Trace({Str("the label")});
    s.Push({Int(6)}).Add(std::make_unique<CActionWaitForFrame2>(2)).Trace({Str("frame 6 of 5")});
    s.Op(kActionStop);
    Traced t;
    auto movie = Frames(std::move(s));
    Load(t.player, *movie);
    EXPECT_EQ(t.Joined(), "frame 0|frame 4 is here|frame 5 of 5|the label");
}

TEST(InterpreterTimeline, AddressesGoToTheHost) {
    Script s;
    // Both requests reach onGetUrl with their URL and target, in the order they ran.
    s.Add(std::make_unique<CActionGetUrl>("page.htm", "_blank"));
    s.Push({Str("data.txt"), Str("_level0")}).Add(std::make_unique<CActionGetUrl2>(0x81));
    s.Op(kActionStop);
    std::vector<std::pair<std::string, std::string>> urls;
    CPlayer player;
    player.onGetUrl = [&](const std::string& url, const std::string& target) {
        urls.emplace_back(url, target);
    };
    auto movie = Frames(std::move(s));
    Load(player, *movie);
    EXPECT_EQ(urls, (std::vector<std::pair<std::string, std::string>>{{"page.htm", "_blank"},
                                                                      {"data.txt", "_level0"}}));
}

TEST(InterpreterTimeline, ScriptsDuplicateAndRemoveClips) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 200, 200, Solid(255, 0, 0)));
    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 2;
    Place(AddFrame(*sprite), 1, 1);
    movie->m_sprites.push_back(std::move(sprite));
    CFrame& first = AddFrame(*movie);
    CPlaceObject& place = Place(first, 2, 1);
    place.m_hasName = 1;
    place.m_name = "s";
    Script s;
    // CloneSprite takes the source, the new name and the depth, so the copy goes to depth
    // kFirstScriptDepth + 3.
    s.Push({Str("s"), Str("copy"), Int(CClip::kFirstScriptDepth + 3)}).Op(kActionCloneSprite);
    // Removing s, a clip placed by the timeline, leaves it in place, as the check below shows.
    s.Set("copy._x", {Int(40)}).Push({Str("s")}).Op(kActionRemoveSprite);
    s.Get("copy._name").Op(kActionTrace).Op(kActionStop);
    Attach(first, std::move(s));
    AddFrame(*movie);
    Traced t;
    Load(t.player, *movie);
    const CClip* copy = t.player.RootClip()->ChildAt(CClip::kFirstScriptDepth + 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "copy");
    EXPECT_EQ(t.Joined(), "copy");
    // The timeline's own clip stays; the copy draws at its new place.
    EXPECT_NE(t.player.RootClip()->ChildAt(1), nullptr);
    EXPECT_EQ(Rgb(Picture(t.player), 45, 5), (std::vector<int>{255, 0, 0}));
    Script remove;
    // The reload's second script removes the copy by its slash path.
    remove.Push({Str("/copy")}).Op(kActionRemoveSprite);
    Attach(*movie->m_frames[0], std::move(remove));
    Load(t.player, *movie);
    EXPECT_EQ(t.player.RootClip()->ChildAt(CClip::kFirstScriptDepth + 3), nullptr);
}

TEST(InterpreterTimeline, ButtonScriptsActOnTheTimelineHoldingTheButton) {
    auto movie = NewMovie();
    movie->m_shapes.push_back(RectShape(1, 0, 0, 400, 400, Solid(255, 0, 0)));
    auto button = std::make_unique<CDefineButton>();
    button->m_id = 2;
    button->m_version = 2;
    button->m_records.push_back(std::make_unique<CButtonRecord>(1, 1, true, true, true, true));
    Script release;
    release.Op(kActionStop).Get("_name").Op(kActionTrace);
    // The release script stops its timeline and traces _name; the click below runs it.
    button->m_conditions.push_back(std::make_unique<CActionCondition>(int16_t{8}, release.Take()));
    movie->m_buttons.push_back(std::move(button));
    auto sprite = std::make_unique<CSprite>();
    sprite->m_id = 3;
    Place(AddFrame(*sprite), 2, 1);
    AddFrame(*sprite);
    movie->m_sprites.push_back(std::move(sprite));
    // The button lives in the sprite holder, placed at depth 1 of the main timeline.
    CPlaceObject& place = Place(AddFrame(*movie), 3, 1);
    place.m_hasName = 1;
    place.m_name = "holder";
    AddFrame(*movie);
    Traced t;
    Load(t.player, *movie);
    t.player.MouseDown({10, 10});
    t.player.MouseUp({10, 10});
    // _name reads holder and only that sprite stops, so the button script ran with the holding
    // sprite as its timeline while the main timeline kept playing.
    EXPECT_EQ(t.Joined(), "holder");
    EXPECT_FALSE(t.player.RootClip()->ChildAt(1)->playing);
    EXPECT_TRUE(t.player.IsPlaying());
}

}  // namespace
}  // namespace kino::player::test
