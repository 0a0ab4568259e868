// Variables by plain name and by path in the slash and dot syntax, targets of timeline
// actions, and clip properties by number.

#include <cmath>

#include "interpreterfixture.h"
#include "player/scriptproperties.h"

namespace kino::player::test {
namespace {

using namespace kino::swf;

// The main timeline with a (2 frames) holding b, and c beside a.
struct Tree {
    // SWF version 5 and a three-frame main timeline; a lies at depth 1 and c at depth 2 of the
    // root, and b at depth 1 of a.
    CFakeHost host{5, 3};
    CClip& a = host.AddSprite(host.RootClip(), "a", 1, 2);
    CClip& b = host.AddSprite(a, "b", 1);
    CClip& c = host.AddSprite(host.RootClip(), "c", 2);
};

TEST(InterpreterVariables, PathsReachTheSameVariables) {
    struct Case {
        const char* set;  // set from the main timeline
        const char* get;  // read from b's own script
    };
    // Names match without regard to case, as the /A/B:X row shows, and paths read from b are
    // relative to b: .. and _parent reach a, and ../.. reaches the root.
    const Case cases[] = {
        {"/a/b:x", "x"},
        {"a.b.x", "x"},
        {"_root.a.b.x", "this.x"},
        {"/A/B:X", "x"},
        {"a/b:x", "/a/b:x"},
        {"_level0.a.b.x", "_root.a.b.x"},
        {"x", "_root.x"},
        {"x", "_level0:x"},
        {"x", "/:x"},
        {"a.x", "../:x"},
        {"a.x", "_parent.x"},
        {"c.x", "../../c:x"},
        {"x", "_parent._parent.x"},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case, so a variable set by an earlier row cannot satisfy a later
        // read.
        Tree tree;
        Script set;
        set.Set(c.set, {Str("found")});
        tree.host.Run(set);
        Script get;
        get.Get(c.get).Op(kActionTrace);
        tree.host.Run(get, &tree.b);
        EXPECT_EQ(tree.host.Traced(), "found") << c.set << " then " << c.get;
    }
}

TEST(InterpreterVariables, PathsToClipsAndNowhere) {
    Tree tree;
    Script s;
    s.Get("/a/b").Op(kActionTrace).Get("a.b").Op(kActionTypeOf).Op(kActionTrace);
    s.Get("/").Op(kActionTrace);
    s.Get("/nothing:x").Op(kActionTrace).Get("a.nothing.x").Op(kActionTrace);
    // Setting through a path that names no clip, or a level the host lacks, must not store x
    // anywhere reachable from the root, which the final undefined checks.
    s.Set("/nothing:x", {Int(1)}).Set("_level1.x", {Int(1)});
    s.Get("x").Op(kActionTrace);
    tree.host.Run(s);
    // Clips trace as their dot path from _level0, and typeof of a clip gives movieclip.
    EXPECT_EQ(tree.host.Traced(), "_level0.a.b|movieclip|_level0|undefined|undefined|undefined");
}

TEST(InterpreterVariables, SettingAPropertyThroughAPathMovesTheClip) {
    Tree tree;
    Script s;
    s.Set("/a:_x", {Num(10.5)}).Set("a._y", {Int(-3)}).Set("a.b._visible", {Bool(false)});
    s.Get("/a:_x").Op(kActionTrace);
    tree.host.Run(s);
    // Positions are kept in twips, twenty per pixel: 10.5 becomes 210 and -3 becomes -60, while _x
    // still reads back in pixels.
    EXPECT_EQ(tree.a.matrix.dx(), 210);
    EXPECT_EQ(tree.a.matrix.dy(), -60);
    EXPECT_TRUE(tree.a.matrixByScript);
    EXPECT_FALSE(tree.b.visible);
    EXPECT_EQ(tree.host.Traced(), "10.5");
}

TEST(InterpreterVariables, TargetsDirectTimelineActions) {
    // Each case sets the target from b's script and stops it; which clip stopped?
    struct Case {
        const char* target;
        const char* stopped;
    };
    const Case cases[] = {
        {"/", "root"},    {"_level0", "root"}, {"_root", "root"}, {"..", "a"},
        {"_parent", "a"}, {"../../c", "c"},    {"_root.c", "c"},  {"/a/b", "b"},
        {"this", "b"},    {"", "b"},           {"/a", "a"},       {"_parent._parent", "root"},
    };
    for (const Case& c : cases) {
        Tree tree;
        Script s;
        s.Add(std::make_unique<CActionSetTarget>(c.target)).Op(kActionStop);
        tree.host.Run(s, &tree.b);
        // Every clip that is not playing adds its name; each expected value holds one name, so all
        // four clips must start playing and the stop must reach exactly one of them.
        std::string stopped;
        for (const auto& [name, clip] :
             {std::pair<const char*, CClip*>{"root", &tree.host.RootClip()},
              {"a", &tree.a},
              {"b", &tree.b},
              {"c", &tree.c}})
            if (!clip->playing) stopped += name;
        EXPECT_EQ(stopped, c.stopped) << "target " << c.target;
    }
}

TEST(InterpreterVariables, ATargetThatNamesNothingSilencesTheTimelineActions) {
    Tree tree;
    Script s;
    // The stop, the _xscale read through the empty path and the jump all go to the missing target:
    // the read gives undefined, no jump is recorded and the root keeps playing.
    s.Add(std::make_unique<CActionSetTarget>("/nothing")).Op(kActionStop);
    s.Push({Str(""), Int(kPropXScale)}).Op(kActionGetProperty).Op(kActionTrace);
    s.Push({Int(3)}).Op(kActionGoToFrame2);
    // Back to the block's own clip.
    s.Add(std::make_unique<CActionSetTarget>("")).Op(kActionStop);
    tree.host.Run(s, &tree.a);
    EXPECT_EQ(tree.host.Traced(), "undefined");
    EXPECT_TRUE(tree.host.jumps.empty());
    EXPECT_FALSE(tree.a.playing);
    EXPECT_TRUE(tree.host.RootClip().playing);
}

TEST(InterpreterVariables, SetTargetMovesPlainVariablesToo) {
    Tree tree;
    Script s;
    // SetVariable of a plain name lands on the current target, so x and y end up on a rather than
    // on the root.
    s.Add(std::make_unique<CActionSetTarget>("/a")).Set("x", {Int(1)});
    // A clip value as the target; names resolve from the current target meanwhile.
    s.Get("/a").Op(kActionSetTarget2).Set("y", {Int(2)});
    s.Add(std::make_unique<CActionSetTarget>(""));
    s.Get("/a:x").Get("/a:y").Op(kActionAdd).Op(kActionTrace).Get("x").Op(kActionTrace);
    tree.host.Run(s);
    // 1 + 2 from a's variables, and the root's own x was never set.
    EXPECT_EQ(tree.host.Traced(), "3|undefined");
}

TEST(InterpreterVariables, PropertiesByNumber) {
    struct Case {
        int property;
        SwfPushValue set;  // undefined: only read
        const char* read;
    };
    // Width and height come from the host's fixed bounds of 50 by 20, _xmouse from the host's
    // mouse, _droptarget is empty because the host reports no drop target, and the current frame
    // reads 1 for a clip whose currentFrame is 0.
    const Case cases[] = {
        {kPropX, Num(10.5), "10.5"},       {kPropY, Int(-4), "-4"},
        {kPropXScale, Int(200), "200"},    {kPropYScale, Int(50), "50"},
        {kPropRotation, Int(90), "90"},    {kPropAlpha, Int(30), "30"},
        {kPropVisible, Int(0), "false"},   {kPropName, Str("renamed"), "renamed"},
        {kPropCurrentFrame, Undef(), "1"}, {kPropTotalFrames, Undef(), "2"},
        {kPropFramesLoaded, Undef(), "2"}, {kPropTarget, Undef(), "/a/b"},
        {kPropWidth, Undef(), "50"},       {kPropHeight, Undef(), "20"},
        {kPropDropTarget, Undef(), ""},    {kPropXMouse, Undef(), "7"},
        {kPropQuality, Str("low"), "LOW"}, {kPropHighQuality, Undef(), "2"},
        {kPropSoundBufTime, Int(9), "9"},  {22, Int(1), "undefined"},
        {-1, Undef(), "undefined"},
    };
    for (const Case& c : cases) {
        Tree tree;
        tree.host.mouse = {7, 8};
        // _target is read on b so the path shows two levels; every other property uses a.
        CClip& clip = c.property == kPropTarget ? tree.b : tree.a;
        const std::string path = c.property == kPropTarget ? "a/b" : "a";
        Script s;
        if (c.set.type != kPushUndefined)
            s.Push({Str(path), Int(c.property), c.set}).Op(kActionSetProperty);
        // A clip renamed is found by its new name.
        s.Push({Str(c.property == kPropName ? "renamed" : path), Int(c.property)});
        s.Op(kActionGetProperty).Op(kActionTrace);
        tree.host.Run(s);
        EXPECT_EQ(tree.host.Traced(), c.read) << "property " << c.property;
        if (c.property == kPropName) {
            EXPECT_EQ(clip.name, "renamed");
        }
    }
}

TEST(InterpreterVariables, TransformPropertiesKeepEachOther) {
    Tree tree;
    Script s;
    s.Push({Str("/a"), Int(kPropXScale), Int(200)}).Op(kActionSetProperty);
    s.Push({Str("/a"), Int(kPropRotation), Int(90)}).Op(kActionSetProperty);
    s.Push({Str("/a"), Int(kPropX), Int(5)}).Op(kActionSetProperty);
    s.Push({Str("/a"), Int(kPropXScale)}).Op(kActionGetProperty).Op(kActionTrace);
    // The empty path is the current target.
    s.Push({Str(""), Int(kPropWidth), Int(100)}).Op(kActionSetProperty);
    tree.host.Run(s, &tree.c);
    EXPECT_EQ(tree.host.Traced(), "200");
    // An x scale of 2, rotation 90 and the untouched y scale of 1 give m11 = 2·cos 90° = 0, m12 =
    // 2·sin 90° = 2 and m21 = -sin 90° = -1, so the later rotation kept the earlier scale; _x 5 is
    // 100 twips.
    EXPECT_NEAR(tree.a.matrix.m11(), 0, 1e-9);
    EXPECT_NEAR(tree.a.matrix.m12(), 2, 1e-9);
    EXPECT_NEAR(tree.a.matrix.m21(), -1, 1e-9);
    EXPECT_EQ(tree.a.matrix.dx(), 100);
    // c was 50 wide: now twice as wide.
    EXPECT_NEAR(tree.c.matrix.m11(), 2, 1e-9);
    EXPECT_TRUE(tree.c.matrixByScript);
}

TEST(InterpreterVariables, PropertiesOfSwf4FilesAreNumbers) {
    CFakeHost host(4);
    CClip& a = host.AddSprite(host.RootClip(), "a", 1);
    Script s;
    // In a version 4 file the string "0" hides the clip and _visible reads back as the number 0,
    // where version 5 gives false.
    s.Push({Str("/a"), Int(kPropVisible), Str("0")}).Op(kActionSetProperty);
    s.Push({Str("/a"), Int(kPropVisible)}).Op(kActionGetProperty).Op(kActionTrace);
    host.Run(s);
    EXPECT_FALSE(a.visible);
    EXPECT_EQ(host.Traced(), "0");
}

TEST(InterpreterVariables, DraggingSoundsAndQualityGoToTheHost) {
    Tree tree;
    Script s;
    // startDrag("/a", true, 1, 2, 30, 40): the rectangle comes first, then the flags.
    s.Push({Int(1), Int(2), Int(30), Int(40), Int(1), Bool(true), Str("/a")}).Op(kActionStartDrag);
    tree.host.Run(s);
    EXPECT_EQ(tree.host.dragged, &tree.a);
    EXPECT_TRUE(tree.host.dragLocked);
    // The rectangle from (1, 2) to (30, 40) becomes a QRectF of width 30 - 1 = 29 and height 40 -
    // 2 = 38.
    EXPECT_EQ(tree.host.dragArea, QRectF(1, 2, 29, 38));
    Script unconstrained;
    // A zero constrain flag means no rectangle values follow on the stack, and the empty target is
    // b, the clip the script runs on.
    unconstrained.Push({Int(0), Bool(false), Str("")}).Op(kActionStartDrag);
    tree.host.Run(unconstrained, &tree.b);
    EXPECT_EQ(tree.host.dragged, &tree.b);
    EXPECT_TRUE(tree.host.dragArea.isNull());
    Script stop;
    stop.Op(kActionEndDrag).Op(kActionStopSounds).Op(kActionToggleQuality);
    stop.Push({Str(""), Int(kPropHighQuality)}).Op(kActionGetProperty).Op(kActionTrace);
    tree.host.Run(stop);
    EXPECT_EQ(tree.host.dragged, nullptr);
    EXPECT_EQ(tree.host.stoppedSounds, 1);
    EXPECT_EQ(tree.host.toggledQuality, 1);
    // Traces are never cleared between runs on one host, and only this last script traces; after
    // one toggle _highquality reads 0, where a fresh tree in PropertiesByNumber reads 2.
    EXPECT_EQ(tree.host.Traced(), "0");
}

}  // namespace
}  // namespace kino::player::test
