// SWF 5 scripts: functions and closures, objects, arrays, methods of the built-in
// values, constructors, With, registers of DefineFunction2, and clips as objects.

#include "interpreterfixture.h"

namespace kino::player::test {
namespace {

using namespace kino::swf;

// A function with a body.
Script Define(std::string name, std::vector<std::string> params, Script body) {
    // Runs SWF 5 and later scripts in a CFakeHost and compares the joined traces. Define emits a
    // Function record built from the body, followed directly by the body's own actions, so the
    // record and its code sit together in the stream. RunTraced runs a script under a version, 5
    // by default, and requires both interpreter counters to stay at zero. Each test chains the
    // Push, Get, Set, Call and Args helpers to lay out the stack the actions consume. The clip
    // test also checks clip state, requested URLs and children by depth.
    Script s;
    s.Add(Function(std::move(name), std::move(params), body));
    // Function is handed body before this move; reversing the two steps would build the record
    // from an emptied script.
    s.Append(std::move(body));
    return s;
}

std::string RunTraced(Script& s, int version = 5) {
    CFakeHost host(version);
    host.Run(s);
    // Both counts must be zero, so a test fails when either is nonzero, even if the traces match.
    EXPECT_EQ(host.interpreter.BlocksEndedByUnknownAction(), 0);
    EXPECT_EQ(host.interpreter.BlocksCut(), 0);
    return host.Traced();
}

TEST(InterpreterSwf5, FunctionsTakeParametersAndReturn) {
    Script body;
    // Reads both parameters, adds them with Add2 and returns the sum.
    body.Get("a").Get("b").Op(kActionAdd2).Op(kActionReturn);
    Script s = Define("add", {"a", "b"}, std::move(body));
    s.Call("add", {Int(3), Int(4)}).Op(kActionTrace);
    // A missing argument is undefined; a function without Return gives undefined.
    s.Call("add", {Str("x")}).Op(kActionTrace);
    s.Append(Define("nothing", {}, Script())).Call("nothing").Op(kActionTrace);
    // add("x") leaves b undefined, and Add2 in SWF 5 drops it, so the second trace is x.
    EXPECT_EQ(RunTraced(s), "7|x|undefined");
}

TEST(InterpreterSwf5, FunctionsRecurse) {
    // function f(n) { if (n < 2) return 1; return n * f(n - 1); }
    Script body;
    Script tail;
    tail.Get("n").Get("n").Push({Int(1)}).Op(kActionSubtract);  // n, n - 1
    // Pushes the argument count 1 and the name, calls f(n - 1), then multiplies the result by the
    // n left below it.
    tail.Push({Int(1), Str("f")}).Op(kActionCallFunction).Op(kActionMultiply).Op(kActionReturn);
    // Computes !(n < 2), which is true when n is at least 2.
    body.Get("n").Push({Int(2)}).Op(kActionLess2).Op(kActionNot);
    // If jumps over exactly the bytes of "push 1, return", so n >= 2 goes on to the recursive tail
    // and smaller n return 1; f(5) = 5*4*3*2*1 = 120.
    body.Add(std::make_unique<CActionIf>(
        static_cast<int16_t>(Script().Push({Int(1)}).Op(kActionReturn).Bytes())));
    body.Push({Int(1)}).Op(kActionReturn).Append(std::move(tail));
    Script s = Define("f", {"n"}, std::move(body));
    s.Call("f", {Int(5)}).Op(kActionTrace);
    EXPECT_EQ(RunTraced(s), "120");
}

TEST(InterpreterSwf5, ClosuresKeepTheScopeTheyWereMadeIn) {
    // function counter() { var c = 0; return function () { c = c + 1; return c; }; }
    Script step;
    // The inner function's body: c = c + 1, then return c. c is not defined inside it, so it comes
    // from the scope of the counter call that made it.
    step.Push({Str("c")})
        .Get("c")
        .Push({Int(1)})
        .Op(kActionAdd2)
        .Op(kActionSetVariable)
        .Get("c")
        .Op(kActionReturn);
    Script body;
    // var c = 0, local to this call of counter, so each call gets its own c.
    body.Push({Str("c"), Int(0)}).Op(kActionDefineLocal);
    // Defining the unnamed function leaves it on the stack, where Return hands it back.
    body.Append(Define("", {}, std::move(step))).Op(kActionReturn);
    Script s = Define("counter", {}, std::move(body));
    // var f = counter(); trace(f()); trace(f()); and a second counter starts over.
    s.Push({Str("f")}).Call("counter").Op(kActionSetVariable);
    s.Push({Str("g")}).Call("counter").Op(kActionSetVariable);
    // f and g came from separate calls, so f counts 1 then 2 while g starts again at 1.
    s.Call("f").Op(kActionTrace).Call("f").Op(kActionTrace).Call("g").Op(kActionTrace);
    // c stayed inside: the timeline has none.
    s.Get("c").Op(kActionTrace);
    EXPECT_EQ(RunTraced(s), "1|2|1|undefined");
}

TEST(InterpreterSwf5, FunctionsSetUndeclaredVariablesOnTheirTimeline) {
    Script body;
    // DefineLocal keeps local inside the call, while Set of an undeclared name lands on the
    // timeline, so only shared is seen afterwards.
    body.Push({Str("local"), Str("inside")}).Op(kActionDefineLocal);
    body.Set("shared", {Str("outside")});
    Script s = Define("f", {}, std::move(body));
    // Pop discards f's return value before the timeline is read.
    s.Call("f").Op(kActionPop).Get("shared").Op(kActionTrace).Get("local").Op(kActionTrace);
    EXPECT_EQ(RunTraced(s), "outside|undefined");
}

TEST(InterpreterSwf5, ObjectsAndTheirMembers) {
    Script s;
    // o = {x: 1, name: "a"}
    s.Push({Str("o"), Str("x"), Int(1), Str("name"), Str("a"), Int(2)})
        .Op(kActionInitObject)
        .Op(kActionSetVariable);
    // InitObject took the count 2 from the top and then two name-value pairs, leaving o with x = 1
    // and name = "a".
    s.Get("o").Push({Str("x")}).Op(kActionGetMember).Op(kActionTrace);
    s.Get("o").Push({Str("y"), Int(5)}).Op(kActionSetMember);
    s.Get("o.y").Op(kActionTrace);
    // Member names compare without case before SWF 7.
    s.Get("o.NAME").Op(kActionTrace);
    // Delete traces true for a member that existed, and the next read of o.x is undefined.
    s.Get("o").Push({Str("x")}).Op(kActionDelete).Op(kActionTrace);
    s.Get("o.x").Op(kActionTrace);
    s.Get("o").Op(kActionTypeOf).Op(kActionTrace);
    s.Get("o").Op(kActionToString).Op(kActionTrace);
    // for (k in o) count the names.
    s.Get("o").Op(kActionEnumerate2);
    // Enumerate2 left an undefined marker under o's member names; n counts the names popped before
    // reaching that marker.
    s.Push({Str("n"), Int(0)}).Op(kActionSetVariable);
    Script loop;
    loop.Push({Str("n")}).Get("n").Op(kActionIncrement).Op(kActionSetVariable).Op(kActionPop);
    Script test;
    // Duplicates the top and compares it with undefined, so the loop ends on the marker and the
    // name itself is left for the loop to pop.
    test.Op(kActionPushDuplicate).Push({Undef()}).Op(kActionEquals2);
    const int16_t loopBytes = loop.Bytes();
    Script jumpBack;
    jumpBack.Add(std::make_unique<CActionJump>(0));
    // Jump offsets count from the end of their record. Going back to the start of the test
    // therefore passes back over the jump itself, the loop, the 5-byte If record and the test.
    const int16_t back = static_cast<int16_t>(-(test.Bytes() + 5 + loopBytes + jumpBack.Bytes()));
    // On the marker, the If skips the loop and the 5-byte Jump that follows it.
    s.Append(std::move(test)).Add(std::make_unique<CActionIf>(static_cast<int16_t>(loopBytes + 5)));
    s.Append(std::move(loop)).Add(std::make_unique<CActionJump>(back));
    // Pops the marker. After x was deleted, only name and y remain, so n is 2.
    s.Op(kActionPop).Get("n").Op(kActionTrace);
    EXPECT_EQ(RunTraced(s), "1|5|a|true|undefined|object|[object Object]|2");
    Script seven;
    seven.Push({Str("o"), Str("name"), Str("a"), Int(1)})
        .Op(kActionInitObject)
        .Op(kActionSetVariable);
    // Under SWF 7 member names compare with case, so o.NAME is undefined while o.name still reads
    // a.
    seven.Get("o.NAME").Op(kActionTrace).Get("o.name").Op(kActionTrace);
    EXPECT_EQ(RunTraced(seven, 7), "undefined|a");
}

TEST(InterpreterSwf5, ArraysAndTheirMethods) {
    Script s;
    // InitArray took the count 3 and then the values from the top, so a is [1, 2, 3].
    s.Push({Str("a"), Int(3), Int(2), Int(1), Int(3)}).Op(kActionInitArray).Op(kActionSetVariable);
    s.Get("a.length").Op(kActionTrace);
    s.Args({Int(4)}).Get("a").Push({Str("push")}).Op(kActionCallMethod).Op(kActionTrace);
    s.Args({Str("-")}).Get("a").Push({Str("join")}).Op(kActionCallMethod).Op(kActionTrace);
    // The string index "1" reads the second element, 2.
    s.Get("a").Push({Str("1")}).Op(kActionGetMember).Op(kActionTrace);
    // Setting index 6 on a four-element array leaves empty slots at 4 and 5, which join as empty
    // text: 1,2,3,4,,,x.
    s.Get("a").Push({Int(6), Str("x")}).Op(kActionSetMember);
    s.Get("a").Op(kActionTrace);
    // Setting length to 2 truncates the array to 1,2.
    s.Get("a").Push({Str("length"), Int(2)}).Op(kActionSetMember);
    s.Get("a").Op(kActionTrace);
    // new Array(3) has length 3.
    s.Args({Int(3)})
        .Push({Str("Array")})
        .Op(kActionNewObject)
        .Push({Str("length")})
        .Op(kActionGetMember)
        .Op(kActionTrace);
    // pop returns the removed last element, 2.
    s.Args({}).Get("a").Push({Str("pop")}).Op(kActionCallMethod).Op(kActionTrace);
    EXPECT_EQ(RunTraced(s), "3|4|1-2-3-4|2|1,2,3,4,,,x|1,2|3|2");
}

// Expected traces, in order: "Hello".substr(1, 3) is ell and indexOf("l") is 2. The split gives 3
// parts, and parseFloat("3.5e1x") reads 35, stopping at x. Number("0x10") reads hexadecimal as 16,
// and (255).toString(16) is ff.
TEST(InterpreterSwf5, BuiltInFunctionsAndMethods) {
    Script s;
    s.Args({})
        .Push({Str("Hello")})
        .Push({Str("toUpperCase")})
        .Op(kActionCallMethod)
        .Op(kActionTrace);
    s.Args({Int(1), Int(3)})
        .Push({Str("Hello")})
        .Push({Str("substr")})
        .Op(kActionCallMethod)
        .Op(kActionTrace);
    s.Args({Str("l")})
        .Push({Str("Hello")})
        .Push({Str("indexOf")})
        .Op(kActionCallMethod)
        .Op(kActionTrace);
    s.Args({Str(",")}).Push({Str("a,b,c")}).Push({Str("split")}).Op(kActionCallMethod);
    s.Push({Str("length")}).Op(kActionGetMember).Op(kActionTrace);
    s.Push({Str("Hello")}).Push({Str("length")}).Op(kActionGetMember).Op(kActionTrace);
    s.Args({Int(3), Int(9), Int(4)})
        .Get("Math")
        .Push({Str("max")})
        .Op(kActionCallMethod)
        .Op(kActionTrace);
    s.Args({Num(2.7)}).Get("Math").Push({Str("floor")}).Op(kActionCallMethod).Op(kActionTrace);
    s.Args({Int(2), Int(10)}).Get("Math").Push({Str("pow")}).Op(kActionCallMethod).Op(kActionTrace);
    s.Call("parseInt", {Str("42px")}).Op(kActionTrace);
    s.Call("parseFloat", {Str("3.5e1x")}).Op(kActionTrace);
    s.Call("isNaN", {Str("x")}).Op(kActionTrace);
    s.Call("String", {Int(12)}).Op(kActionTypeOf).Op(kActionTrace);
    s.Call("Number", {Str("0x10")}).Op(kActionTrace);
    s.Args({Int(16)})
        .Push({Int(255)})
        .Push({Str("toString")})
        .Op(kActionCallMethod)
        .Op(kActionTrace);
    s.Get("Math.PI").Op(kActionTrace);
    s.Call("escape", {Str("a b&")}).Op(kActionTrace);
    EXPECT_EQ(RunTraced(s),
              "HELLO|ell|2|3|5|9|2|1024|42|35|true|string|16|ff|3.141592653589793|a%20b%26");
}

TEST(InterpreterSwf5, ConstructorsPrototypesAndInstanceOf) {
    // function P(n) { this.n = n; }  P.prototype.get = function () { return this.n; };
    Script ctor;
    // this.n = n: the this object, the member name and the parameter value, in the order SetMember
    // consumes them.
    ctor.Get("this").Push({Str("n")}).Get("n").Op(kActionSetMember);
    Script s = Define("P", {"n"}, std::move(ctor));
    Script getter;
    getter.Get("this").Push({Str("n")}).Op(kActionGetMember).Op(kActionReturn);
    // Pushes P.prototype and the name get; the unnamed function defined next is the value
    // SetMember stores under that name.
    s.Get("P").Push({Str("prototype")}).Op(kActionGetMember).Push({Str("get")});
    s.Append(Define("", {}, std::move(getter))).Op(kActionSetMember);
    // The name made stays below the argument count and the constructor name, so SetVariable stores
    // the new instance under it.
    s.Push({Str("made")})
        .Args({Int(7)})
        .Push({Str("P")})
        .Op(kActionNewObject)
        .Op(kActionSetVariable);
    s.Args({}).Get("made").Push({Str("get")}).Op(kActionCallMethod).Op(kActionTrace);
    // The instance traces true for P and false for Array.
    s.Get("made").Get("P").Op(kActionInstanceOf).Op(kActionTrace);
    s.Get("made").Get("Array").Op(kActionInstanceOf).Op(kActionTrace);
    // new on an object's member: new o.P(8)
    s.Push({Str("o"), Str("P")})
        .Get("P")
        .Push({Int(1)})
        .Op(kActionInitObject)
        .Op(kActionSetVariable);
    // NewMethod constructs with o's member named P and the argument 8, and the new object's n
    // traces 8.
    s.Args({Int(8)})
        .Get("o")
        .Push({Str("P")})
        .Op(kActionNewMethod)
        .Push({Str("n")})
        .Op(kActionGetMember)
        .Op(kActionTrace);
    s.Get("P").Op(kActionTypeOf).Op(kActionTrace);
    EXPECT_EQ(RunTraced(s), "7|true|false|8|function");
}

TEST(InterpreterSwf5, WithLooksInItsObjectFirst) {
    Script s;
    // o.x is "inner" while the timeline's x is set to "outer".
    s.Push({Str("o"), Str("x"), Str("inner"), Int(1)}).Op(kActionInitObject).Op(kActionSetVariable);
    s.Set("x", {Str("outer")});
    Script inside;
    // Inside With, x is found on o first: the read gives inner and the Set changes o.x, leaving
    // the timeline's x as outer.
    inside.Get("x").Op(kActionTrace).Set("x", {Str("changed")});
    // The With record's size is the byte length of the block it covers.
    s.Get("o")
        .Add(std::make_unique<CActionWith>(static_cast<uint16_t>(inside.Bytes())))
        .Append(std::move(inside));
    s.Get("x").Op(kActionTrace).Get("o.x").Op(kActionTrace);
    EXPECT_EQ(RunTraced(s), "inner|outer|changed");
}

TEST(InterpreterSwf5, DefineFunction2PutsParametersAndThisIntoRegisters) {
    Script body;
    // Pushes register 2, the parameter, then register 1, takes typeof of register 1 and joins the
    // two; the trace movieclip shows that the preloaded this landed in register 1.
    body.Push({Reg(2), Reg(1)}).Op(kActionTypeOf).Op(kActionStringAdd).Op(kActionReturn);
    auto define = std::make_unique<CActionDefineFunction2>();
    define->m_name = "f";
    // Three registers, with the flag that preloads this; the parameter value is mapped to register
    // 2.
    define->m_registerCount = 3;
    define->m_flags = CActionDefineFunction2::kPreloadThis;
    define->m_params = {{2, "value"}};
    // The code size tells the record where the body ends.
    define->m_codeSize = static_cast<uint16_t>(body.Bytes());
    Script s;
    s.Add(std::move(define)).Append(std::move(body));
    s.Call("f", {Str("v:")}).Op(kActionTrace);
    EXPECT_EQ(RunTraced(s), "v:movieclip");
}

TEST(InterpreterSwf5, ClipsAreObjects) {
    CFakeHost host(5, 3);
    CClip& a = host.AddSprite(host.RootClip(), "a", 1, 4);
    // After gotoAndStop("end"), _currentframe traces 3 for this label set on frame 2.
    host.Label(a, 2, "end");
    // getBytesTotal reports this host value, traced as 5000.
    host.movieBytes = 5000;
    Script s;
    s.Get("a").Op(kActionTypeOf).Op(kActionTrace);
    // Tracing a clip gives its target path, the same text TargetPath gives.
    s.Get("a").Op(kActionTrace).Get("a").Op(kActionTargetPath).Op(kActionTrace);
    s.Get("a").Push({Str("_x"), Int(12)}).Op(kActionSetMember);
    s.Get("a._x").Op(kActionTrace);
    s.Get("a").Push({Str("v"), Str("kept")}).Op(kActionSetMember);
    // The slash path /a:v reaches the member set on the clip object.
    s.Get("/a:v").Op(kActionTrace);
    s.Args({Str("end")}).Get("a").Push({Str("gotoAndStop")}).Op(kActionCallMethod).Op(kActionPop);
    s.Get("a._currentframe").Op(kActionTrace);
    s.Args({}).Get("a").Push({Str("getBytesTotal")}).Op(kActionCallMethod).Op(kActionTrace);
    s.Args({}).Get("a").Push({Str("play")}).Op(kActionCallMethod).Op(kActionPop);
    // The third argument, POST, is recorded as method 2 on the single requested URL.
    s.Args({Str("page.htm"), Str("_blank"), Str("POST")})
        .Get("a")
        .Push({Str("getURL")})
        .Op(kActionCallMethod);
    // The copy named b goes to depth kFirstScriptDepth + 5 and keeps a's _x of 12.
    s.Args({Str("b"), Int(5)})
        .Get("a")
        .Push({Str("duplicateMovieClip")})
        .Op(kActionCallMethod)
        .Op(kActionPop);
    s.Get("b._x").Op(kActionTrace);
    s.Get("b").Op(kActionEnumerate2);
    host.Run(s);
    EXPECT_EQ(host.Traced(), "movieclip|_level0.a|_level0.a|12|kept|3|5000|12");
    // After play, a is playing; setting _x by script marks its matrix as set by script.
    EXPECT_TRUE(a.playing);
    EXPECT_TRUE(a.matrixByScript);
    ASSERT_EQ(host.urls.size(), 1u);
    EXPECT_EQ(host.urls[0].url, "page.htm");
    EXPECT_EQ(host.urls[0].method, 2);
    const CClip* copy = host.RootClip().ChildAt(CClip::kFirstScriptDepth + 5);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "b");
    Script remove;
    remove.Args({}).Get("b").Push({Str("removeMovieClip")}).Op(kActionCallMethod);
    // A second run on the same host removes the copy by its name.
    host.Run(remove);
    EXPECT_EQ(host.RootClip().ChildAt(CClip::kFirstScriptDepth + 5), nullptr);
}

}  // namespace
}  // namespace kino::player::test
