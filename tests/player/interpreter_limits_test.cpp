// Scripts that would never end or never stop growing: each is cut within its budget,
// counted, and the next script runs as usual. Actions the interpreter does not run end
// their block quietly and are counted too.

#include "interpreterfixture.h"
#include "player/scriptlimits.h"
#include "playermovies.h"
#include "swf/actiontry.h"
#include "swf/actionunknown.h"

namespace kino::player::test {
namespace {

using namespace kino::swf;

// A Jump record: code, length 2, offset.
constexpr int16_t kJumpBytes = 5;

// Runs body over and over: body, then a jump back to its start.
Script Forever(Script body) {
    // Jump offsets count from the end of the jump record, so reaching the body's start crosses the
    // body and the jump itself: a 10-byte body gives -15.
    const int16_t back = static_cast<int16_t>(-(body.Bytes() + kJumpBytes));
    Script s;
    s.Append(std::move(body)).Add(std::make_unique<CActionJump>(back));
    return s;
}

// After a cut the movie goes on: a next turn's script runs in full.
void ExpectNextScriptRuns(CFakeHost& host) {
    // Earlier traces are dropped, so Traced() shows only this script's output.
    host.traces.clear();
    Script next;
    next.Trace({Str("next")});
    host.Run(next);
    EXPECT_EQ(host.Traced(), "next");
}

TEST(InterpreterLimits, EndlessScriptsAreCut) {
    struct Case {
        const char* name;
        std::function<Script()> script;
        const char* check;  // a variable traced afterwards
        const char* value;
    };
    // Each case runs without end in its own way: looping, recursing, growing a string, growing an
    // array, filling the stack, or calling its own frame.
    const Case cases[] = {
        {"a loop", [] { return Forever(Script()); }, "x", "undefined"},
        {"recursion",
         [] {
             Script body;
             body.Call("f");
             Script s;
             s.Add(Function("f", {}, body)).Append(std::move(body)).Call("f");
             return s;
         },
         "x", "undefined"},
        {"a string that doubles",
         [] {
             Script s;
             s.Set("s", {Str("ab")});
             Script body;
             // Each pass sets s to s + s. The check expects 1048576 characters, which is "ab"
             // after 19 doublings, when the block was cut.
             body.Push({Str("s")}).Get("s").Get("s").Op(kActionStringAdd).Op(kActionSetVariable);
             s.Append(Forever(std::move(body)));
             return s;
         },
         "s.length", "1048576"},
        {"an array that grows",
         [] {
             Script s;
             // a = new Array(65536). The check expects a.length to still be 65536, so no push
             // lengthened it before the cut.
             s.Push({Str("a")}).Args({Int(65536)}).Push({Str("Array")}).Op(kActionNewObject);
             s.Op(kActionSetVariable);
             Script body;
             // Pop drops push's return value, so only the array grows and the stack does not.
             body.Args({Int(1)}).Get("a").Push({Str("push")}).Op(kActionCallMethod).Op(kActionPop);
             s.Append(Forever(std::move(body)));
             return s;
         },
         "a.length", "65536"},
        {"a stack that fills",
         [] {
             // Two values are pushed each pass and none popped, so only the stack grows.
             return Forever(std::move(Script().Push({Int(1), Int(2)})));
         },
         "x", "undefined"},
        {"Call of its own frame",
         [] {
             Script s;
             s.Push({Int(1)}).Op(kActionCall);
             return s;
         },
         "x", "undefined"},
    };
    for (const Case& c : cases) {
        CFakeHost host;
        // The root clip's first frame must hold the same self-calling script before the case runs,
        // so that Call reaches it again and again.
        if (std::string(c.name) == "Call of its own frame") {
            Script self;
            self.Push({Int(1)}).Op(kActionCall);
            host.FrameScript(host.RootClip(), 0, self.Take());
        }
        Script s = c.script();
        host.Run(s);
        // Exactly one block is cut, and the cut is not counted as an end by an unknown action.
        EXPECT_EQ(host.interpreter.BlocksCut(), 1) << c.name;
        EXPECT_EQ(host.interpreter.BlocksEndedByUnknownAction(), 0) << c.name;
        // "undefined" for x shows that nothing set it; for s and a, the value shows how far the
        // growth went.
        Script check;
        check.Get(c.check).Op(kActionTrace);
        host.Run(check);
        EXPECT_EQ(host.Traced(), c.value) << c.name;
        ExpectNextScriptRuns(host);
        // The count stays at one after the next script, so a cut does not carry into later runs.
        EXPECT_EQ(host.interpreter.BlocksCut(), 1) << c.name;
    }
}

TEST(InterpreterLimits, HugeRequestsAreRefused) {
    CFakeHost host;
    Script s;
    // Traces 0: new Array(1e9) has length 0.
    s.Args({Num(1e9)})
        .Push({Str("Array")})
        .Op(kActionNewObject)
        .Push({Str("length")})
        .Op(kActionGetMember);
    s.Op(kActionTrace);
    // a = [], from InitArray with a count of 0.
    s.Push({Str("a"), Int(0)}).Op(kActionInitArray).Op(kActionSetVariable);
    // Setting a.length to 1e12 leaves it at 0.
    s.Get("a")
        .Push({Str("length"), Num(1e12)})
        .Op(kActionSetMember)
        .Get("a.length")
        .Op(kActionTrace);
    // Setting index "70000" leaves a.length at 0.
    s.Get("a").Push({Str("70000"), Int(1)}).Op(kActionSetMember).Get("a.length").Op(kActionTrace);
    // An InitArray that claims 1e9 elements gives length 0.
    s.Push({Int(1e9)})
        .Op(kActionInitArray)
        .Push({Str("length")})
        .Op(kActionGetMember)
        .Op(kActionTrace);
    // Numbers far beyond what they may name: a property, a radix.
    s.Push({Str(""), Num(1e20)}).Op(kActionGetProperty).Op(kActionTrace);
    // A target index of -1e20 for SetProperty; nothing is traced.
    s.Push({Str(""), Num(-1e20), Int(5)}).Op(kActionSetProperty);
    // (255).toString with a radix of 1e20 still traces 255.
    s.Args({Num(1e20)})
        .Push({Int(255)})
        .Push({Str("toString")})
        .Op(kActionCallMethod)
        .Op(kActionTrace);
    s.Call("parseInt", {Str("10"), Num(1e20)}).Op(kActionTrace);
    host.Run(s);
    // In order: Array(1e9), the length set, index 70000, InitArray(1e9), GetProperty(1e20),
    // toString, parseInt.
    EXPECT_EQ(host.Traced(), "0|0|0|0|undefined|255|NaN");
    EXPECT_EQ(host.interpreter.BlocksCut(), 0);
}

TEST(InterpreterLimits, TheBlocksOfOneTurnShareABudget) {
    CFakeHost host;
    // One StartTurn covers all eight runs below, so their steps draw on one turn budget.
    host.interpreter.StartTurn();
    CClip& root = host.RootClip();
    std::vector<std::unique_ptr<ActionList>> blocks;
    for (int i = 0; i < 8; ++i) {
        blocks.push_back(
            std::make_unique<ActionList>(Forever(std::move(Script().Trace({Str("ran")}))).Take()));
        // These lists are built by hand, so no offsets table is passed.
        host.interpreter.Run(host, root, {blocks.back().get(), nullptr});
    }
    // Every block counts as cut, including the ones the spent budget stopped from starting.
    EXPECT_EQ(host.interpreter.BlocksCut(), 8);
    // Five blocks' budgets make the turn's: the later blocks do not start.
    const auto ran = std::count(host.traces.begin(), host.traces.end(), "ran");
    EXPECT_GT(ran, 0);
    // Each pass is at least three actions (push, trace, jump), so no more than kTurnSteps / 3
    // traces can run, plus one.
    EXPECT_LE(static_cast<int64_t>(ran), ScriptLimits::kTurnSteps / 3 + 1);
    ExpectNextScriptRuns(host);
}

TEST(InterpreterLimits, UnknownActionsEndTheirBlockAndAreCounted) {
    // Actions of later versions, Try, unknown codes with and without a payload, and a Push record
    // whose payload made no sense.
    std::vector<std::function<std::unique_ptr<CAction>()>> unknown = {
        [] { return CreateLaterCodeOnlyAction(kActionThrow); },
        [] { return CreateLaterCodeOnlyAction(kActionExtends); },
        [] { return CreateLaterCodeOnlyAction(kActionImplementsOp); },
        [] { return CreateLaterCodeOnlyAction(kActionCastOp); },
        [] { return std::make_unique<CActionTry>(); },
        [] { return std::make_unique<CActionUnknown>(0x77, std::vector<uint8_t>{}); },
        [] {
            return std::make_unique<CActionUnknown>(0xC0, std::vector<uint8_t>{1, 2, 3});
        },
        // A known code whose record made no sense.
        [] { return std::make_unique<CActionUnknown>(kActionPush, std::vector<uint8_t>{0x42}); },
    };
    for (size_t i = 0; i < unknown.size(); ++i) {
        CFakeHost host;
        Script s;
        s.Trace({Str("before")}).Add(unknown[i]()).Trace({Str("after")});
        host.Run(s);
        EXPECT_EQ(host.Traced(), "before") << i;
        EXPECT_EQ(host.interpreter.BlocksEndedByUnknownAction(), 1) << i;
        EXPECT_EQ(host.interpreter.BlocksCut(), 0) << i;
        ExpectNextScriptRuns(host);
    }
    // Inside a function the whole block ends.
    CFakeHost host;
    Script body;
    body.Op(kActionThrow);
    Script s;
    // The throw in f ends the calling block too, so "after" never traces.
    s.Add(Function("f", {}, body)).Append(std::move(body)).Call("f").Trace({Str("after")});
    host.Run(s);
    EXPECT_EQ(host.Traced(), "");
    EXPECT_EQ(host.interpreter.BlocksEndedByUnknownAction(), 1);
}

TEST(InterpreterLimits, GarbageWithCyclesIsCollected) {
    CFakeHost host;
    // Objects alive after an empty run, so the bound below allows for built-ins.
    const int64_t builtIn = [&] {
        Script nothing;
        host.Run(nothing);
        return host.interpreter.LiveObjects();
    }();
    // 5,000 times: o = {}; o.me = o; f = function () { return o; } (a closure over the
    // timeline, which holds f).
    Script body;
    // o.me = o makes a cycle that reference counting alone would never free.
    body.Push({Str("o"), Int(0)}).Op(kActionInitObject).Op(kActionSetVariable);
    body.Get("o").Push({Str("me")}).Get("o").Op(kActionSetMember);
    Script inner;
    inner.Get("o").Op(kActionReturn);
    body.Push({Str("f")})
        .Add(Function("", {}, inner))
        .Append(std::move(inner))
        .Op(kActionSetVariable);
    body.Push({Str("i")}).Get("i").Op(kActionIncrement).Op(kActionSetVariable);
    Script loop;
    loop.Set("i", {Int(0)});
    const int16_t bodyBytes = body.Bytes();
    Script test;
    // The test is !(i < 5000): If takes its branch, leaving the loop, once i reaches 5000.
    test.Get("i").Push({Int(5000)}).Op(kActionLess2).Op(kActionNot);
    const int16_t testBytes = test.Bytes();
    loop.Append(std::move(test))
        .Add(std::make_unique<CActionIf>(static_cast<int16_t>(bodyBytes + kJumpBytes)));
    loop.Append(std::move(body));
    // The back jump crosses itself, the body, the If record and the test, and lands on the test's
    // first record.
    loop.Add(std::make_unique<CActionJump>(
        static_cast<int16_t>(-(kJumpBytes + bodyBytes + kJumpBytes + testBytes))));
    loop.Get("i").Op(kActionTrace);
    host.Run(loop);
    EXPECT_EQ(host.Traced(), "5000");
    EXPECT_EQ(host.interpreter.BlocksCut(), 0);
    // The live count stays under builtIn + 2 * kCollectEvery, so collection ran along the way and
    // freed the cycles.
    EXPECT_LT(host.interpreter.LiveObjects(), builtIn + ScriptLimits::kCollectEvery * 2);
}

TEST(InterpreterLimits, FramesThatJumpToEachOtherKeepThePlayerGoing) {
    auto movie = NewMovie();
    for (int i = 0; i < 2; ++i) {
        Script s;
        // Frame i goes to frame 1 - i and plays, then loops until its block is cut.
        s.Add(std::make_unique<CActionGoToFrame>(1 - i)).Op(kActionPlay);
        s.Append(Forever(Script()));
        AddFrame(*movie).m_controlTags.push_back(std::make_unique<CCTDoAction>(s.Take()));
    }
    CPlayer player;
    Load(player, *movie);
    // Three ticks of frames cut in turn, and the player is still playing.
    for (int tick = 0; tick < 3; ++tick) player.Advance();
    EXPECT_TRUE(player.IsPlaying());
}

}  // namespace
}  // namespace kino::player::test
