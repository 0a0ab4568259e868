// The interpreter's stack, arithmetic, comparisons, logic, strings and bit operations,
// under the rules of SWF 4 files and of SWF 5 and later, each case observed through
// what it traces.

#include <cmath>
#include <functional>
#include <set>

#include "interpreterfixture.h"

namespace kino::player::test {
namespace {

using namespace kino::swf;

// Checks single interpreter operations. Each Case pairs a SWF version with a factory for a fresh
// Script and the exact text that script must trace. Apply builds the common shape: push the
// values, run one opcode, trace the top. RunCases runs every case in its own CFakeHost of that
// version, compares the joined traces and requires the interpreter's unknown-action block count to
// stay at zero. Stack, register and constant-pool cases build their scripts by hand, and the last
// two tests check that random draws repeat for each new host and that time comes from the host,
// truncated.
struct Case {
    const char* name;
    int version;
    std::function<Script()> script;
    const char* traced;
};

// Pushes the values, runs one action, traces what it left on top.
std::function<Script()> Apply(std::vector<SwfPushValue> values, uint8_t code) {
    // Values and code are captured by copy, so the returned factory can be called any number of
    // times and each call builds a new Script.
    return [values, code] {
        Script s;
        s.Push(values).Op(code).Op(kActionTrace);
        return s;
    };
}

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // A new host for each case, so no stack, variables or registers carry over from an earlier
        // case.
        CFakeHost host(c.version);
        Script script = c.script();
        host.Run(script);
        // Case names repeat across versions, so the message adds the version to tell those cases
        // apart.
        EXPECT_EQ(host.Traced(), c.traced) << c.name << " (SWF " << c.version << ")";
        // Each case must also leave this interpreter count at zero, not only produce the right
        // text.
        EXPECT_EQ(host.interpreter.BlocksEndedByUnknownAction(), 0) << c.name;
    }
}

// Version rules traced here: SWF 4 reads a non-numeric string as its numeric prefix or as 0, so
// "12abc" + 1 gives 13 and "a" + 1 gives 1, where SWF 5 gives NaN. SWF 4 division by zero traces
// #ERROR#, and Add2 drops undefined before SWF 7 but writes it out from SWF 7 on. Subtract takes
// the first pushed value minus the second, so 10 - 4 = 6.
TEST(InterpreterOps, Arithmetic) {
    RunCases({
        {"add", 5, Apply({Int(2), Int(3)}, kActionAdd), "5"},
        {"subtract takes the first pushed minus the second", 5,
         Apply({Int(10), Int(4)}, kActionSubtract), "6"},
        {"multiply", 5, Apply({Num(1.5), Int(4)}, kActionMultiply), "6"},
        {"divide", 5, Apply({Int(1), Int(4)}, kActionDivide), "0.25"},
        {"divide by zero", 5, Apply({Int(1), Int(0)}, kActionDivide), "Infinity"},
        {"divide by zero, SWF 4", 4, Apply({Int(1), Int(0)}, kActionDivide), "#ERROR#"},
        {"modulo", 5, Apply({Int(7), Int(3)}, kActionModulo), "1"},
        {"shortest digits", 5, Apply({Num(0.1), Num(0.2)}, kActionAdd), "0.30000000000000004"},
        {"Add reads strings as numbers", 5, Apply({Str("2"), Str(" 3 ")}, kActionAdd), "5"},
        {"Add of a non-number, SWF 5", 5, Apply({Str("a"), Int(1)}, kActionAdd), "NaN"},
        {"Add of a non-number, SWF 4", 4, Apply({Str("a"), Int(1)}, kActionAdd), "1"},
        {"empty string, SWF 4", 4, Apply({Str(""), Int(1)}, kActionAdd), "1"},
        {"empty string, SWF 5", 5, Apply({Str(""), Int(1)}, kActionAdd), "NaN"},
        {"number prefix, SWF 4", 4, Apply({Str("12abc"), Int(1)}, kActionAdd), "13"},
        {"Add2 concatenates with a string", 5, Apply({Str("a"), Int(1)}, kActionAdd2), "a1"},
        {"Add2 adds numbers", 5, Apply({Int(1), Bool(true)}, kActionAdd2), "2"},
        {"Add2 of undefined, SWF 6", 6, Apply({Str("a"), Undef()}, kActionAdd2), "a"},
        {"Add2 of undefined, SWF 7", 7, Apply({Str("a"), Undef()}, kActionAdd2), "aundefined"},
        {"increment", 5, Apply({Str("41")}, kActionIncrement), "42"},
        {"decrement", 5, Apply({Int(0)}, kActionDecrement), "-1"},
        {"to integer truncates", 5, Apply({Num(-2.7)}, kActionToInteger), "-2"},
        {"to number of hexadecimal", 5, Apply({Str("0x1F")}, kActionToNumber), "31"},
        {"large numbers in exponent form", 5, Apply({Num(1e21)}, kActionToString), "1e+21"},
        {"small numbers in exponent form", 5, Apply({Num(-1.5e-7)}, kActionToString), "-1.5e-7"},
        {"whole numbers without a point", 5, Apply({Num(1e14)}, kActionToString),
         "100000000000000"},
    });
}

// SWF 4 Equals compares numbers, so "abc" and "xyz" both read as 0 and trace 1; SWF 4 results are
// 1 or 0 where SWF 5 gives true or false. Less2 with a NaN operand gives undefined rather than
// false. Not of "abc" is true in SWF 6 and false in SWF 7, so SWF 7 counts a non-empty word as
// true.
TEST(InterpreterOps, ComparisonsAndLogic) {
    RunCases({
        {"Equals is numeric in SWF 4", 4, Apply({Str("abc"), Str("xyz")}, kActionEquals), "1"},
        {"Equals gives a boolean in SWF 5", 5, Apply({Int(2), Num(2.0)}, kActionEquals), "true"},
        {"Less in SWF 4", 4, Apply({Int(1), Int(2)}, kActionLess), "1"},
        {"Less in SWF 5", 5, Apply({Int(2), Int(1)}, kActionLess), "false"},
        {"Equals2 of a string and a number", 5, Apply({Str("10"), Int(10)}, kActionEquals2),
         "true"},
        {"Equals2 of null and undefined", 5, Apply({Null(), Undef()}, kActionEquals2), "true"},
        {"Equals2 of undefined and 0", 5, Apply({Undef(), Int(0)}, kActionEquals2), "false"},
        {"StrictEquals of a string and a number", 5,
         Apply({Str("10"), Int(10)}, kActionStrictEquals), "false"},
        {"StrictEquals of NaN", 5,
         Apply({Num(std::nan("")), Num(std::nan(""))}, kActionStrictEquals), "false"},
        {"Less2 of strings by bytes", 5, Apply({Str("b"), Str("a")}, kActionLess2), "false"},
        {"Less2 of a string and a number", 5, Apply({Str("9"), Int(10)}, kActionLess2), "true"},
        {"Less2 with NaN is undefined", 5, Apply({Str("x"), Int(1)}, kActionLess2), "undefined"},
        {"Greater", 5, Apply({Int(3), Int(2)}, kActionGreater), "true"},
        {"And in SWF 4 gives 0 or 1", 4, Apply({Int(2), Str("x")}, kActionAnd), "0"},
        {"Or in SWF 4", 4, Apply({Int(0), Str("5")}, kActionOr), "1"},
        {"Not of a number string, SWF 5", 5, Apply({Str("0")}, kActionNot), "true"},
        {"Not of a word, SWF 6", 6, Apply({Str("abc")}, kActionNot), "true"},
        {"Not of a word, SWF 7", 7, Apply({Str("abc")}, kActionNot), "false"},
    });
}

// StringExtract takes the string, a 1-based start and a count, so start 2 and count 3 of "hello"
// give "ell". A start of 0 is moved to 1, a negative count takes the rest (start 4 gives "lo"),
// and a start past the end gives the empty string.
TEST(InterpreterOps, Strings) {
    RunCases({
        {"length", 5, Apply({Str("hello")}, kActionStringLength), "5"},
        {"multibyte length counts bytes", 5, Apply({Str("h\xE9")}, kActionMBStringLength), "2"},
        {"extract from 1", 4, Apply({Str("hello"), Int(2), Int(3)}, kActionStringExtract), "ell"},
        {"extract below 1 starts at 1", 4,
         Apply({Str("hello"), Int(0), Int(2)}, kActionStringExtract), "he"},
        {"extract with a negative count takes the rest", 4,
         Apply({Str("hello"), Int(4), Int(-1)}, kActionStringExtract), "lo"},
        {"extract past the end", 4, Apply({Str("hello"), Int(9), Int(2)}, kActionMBStringExtract),
         ""},
        {"StringAdd", 4, Apply({Str("ab"), Int(5)}, kActionStringAdd), "ab5"},
        {"StringEquals", 4, Apply({Str("a"), Str("a")}, kActionStringEquals), "1"},
        {"StringLess", 5, Apply({Str("abc"), Str("abd")}, kActionStringLess), "true"},
        {"StringGreater", 5, Apply({Str("b"), Str("abc")}, kActionStringGreater), "true"},
        {"CharToAscii", 4, Apply({Str("A")}, kActionCharToAscii), "65"},
        {"CharToAscii of nothing", 4, Apply({Str("")}, kActionMBCharToAscii), "0"},
        {"AsciiToChar", 4, Apply({Int(97)}, kActionAsciiToChar), "a"},
        {"AsciiToChar of a Windows-1252 byte", 4, Apply({Int(0xE9)}, kActionMBAsciiToChar), "\xE9"},
        {"ToString of true", 5, Apply({Bool(true)}, kActionToString), "true"},
        {"typeof", 5, Apply({Null()}, kActionTypeOf), "null"},
    });
}

// Operands and results are 32-bit integers. 4294967297 wraps to 1, so 1 & 3 is 1. Shift counts are
// taken modulo 32, so 1 << 33 is 1 << 1 = 2. 1 << 31 lands in the sign bit, and -1 >>> 28 keeps
// the low 4 bits, giving 15.
TEST(InterpreterOps, BitOperations) {
    RunCases({
        {"and", 5, Apply({Int(12), Int(10)}, kActionBitAnd), "8"},
        {"or", 5, Apply({Int(12), Int(10)}, kActionBitOr), "14"},
        {"xor", 5, Apply({Int(12), Int(10)}, kActionBitXor), "6"},
        {"left shift counts modulo 32", 5, Apply({Int(1), Int(33)}, kActionBitLShift), "2"},
        {"left shift into the sign", 5, Apply({Int(1), Int(31)}, kActionBitLShift), "-2147483648"},
        {"right shift keeps the sign", 5, Apply({Int(-8), Int(1)}, kActionBitRShift), "-4"},
        {"unsigned right shift", 5, Apply({Int(-1), Int(28)}, kActionBitURShift), "15"},
        {"operands wrap to 32 bits", 5, Apply({Num(4294967297.0), Int(3)}, kActionBitAnd), "1"},
    });
}

TEST(InterpreterOps, StackRegistersAndConstants) {
    RunCases({
        {"duplicate", 5,
         [] {
             Script s;
             // Duplicate leaves two 7s on the stack, so Add gives 14.
             s.Push({Int(7)}).Op(kActionPushDuplicate).Op(kActionAdd).Op(kActionTrace);
             return s;
         },
         "14"},
        {"swap", 5,
         [] {
             Script s;
             // After the swap, 4 lies below 10, so Subtract gives 4 - 10 = -6.
             s.Push({Int(10), Int(4)}).Op(kActionStackSwap).Op(kActionSubtract).Op(kActionTrace);
             return s;
         },
         "-6"},
        {"pop below the bottom gives undefined", 5,
         [] {
             Script s;
             // Nothing was pushed, so both the Pop and the Trace read below the bottom of the
             // stack.
             s.Op(kActionPop).Op(kActionTrace);
             return s;
         },
         "undefined"},
        {"store and push registers", 5,
         [] {
             Script s;
             // The Pop leaves the stack empty before the registers are read, so only the two
             // register values are traced.
             s.Push({Str("kept")}).Add(std::make_unique<CActionStoreRegister>(3)).Op(kActionPop);
             // Reg(9) ends up on top and was never stored, so undefined is traced before "kept".
             s.Push({Reg(3), Reg(9)}).Op(kActionTrace).Op(kActionTrace);
             return s;
         },
         "undefined|kept"},
        {"constant pool", 5,
         [] {
             Script s;
             s.Add(
                 std::make_unique<CActionConstantPool>(std::vector<std::string>{"hello", "world"}));
             // Const(7) lies past the two-entry pool and traces undefined first; then indexes 0
             // and 1 give hello and world.
             s.Push({Const(1), Const(0), Const(7)})
                 .Op(kActionTrace)
                 .Op(kActionTrace)
                 .Op(kActionTrace);
             return s;
         },
         "undefined|hello|world"},
        {"a push record read for import carries one value", 4,
         [] {
             Script s;
             // Each record is built from a single value, one a string and one a number, and
             // StringAdd under SWF 4 joins them in push order into text12.
             s.Add(std::make_unique<CActionPush>(std::string("text")))
                 .Add(std::make_unique<CActionPush>(12));
             s.Op(kActionStringAdd).Op(kActionTrace);
             return s;
         },
         "text12"},
    });
}

TEST(InterpreterOps, RandomNumbersRepeatFromTheStartOfEachMovie) {
    // Each call makes its own host and traces 20 draws, each from a push of 10.
    const auto draw = [] {
        CFakeHost host;
        Script s;
        for (int i = 0; i < 20; ++i) s.Push({Int(10)}).Op(kActionRandomNumber).Op(kActionTrace);
        host.Run(s);
        return host.traces;
    };
    const std::vector<std::string> first = draw();
    // Two separate hosts give the same sequence, so the generator starts from the same state for
    // every movie.
    EXPECT_EQ(first, draw());
    std::set<std::string> seen(first.begin(), first.end());
    // More than three distinct values among 20 draws rules out a constant or nearly constant
    // sequence.
    EXPECT_GT(seen.size(), 3u);
    // Every draw with a range of 10 must be a single digit from 0 to 9.
    for (const auto& value : first)
        EXPECT_TRUE(value.size() == 1 && value[0] >= '0' && value[0] <= '9') << value;
}

TEST(InterpreterOps, TimeIsTheHostsInWholeMilliseconds) {
    CFakeHost host;
    // 1234.7 must trace 1234, so the time is truncated, not rounded up to 1235.
    host.milliseconds = 1234.7;
    Script s;
    s.Op(kActionGetTime).Op(kActionTrace);
    host.Run(s);
    EXPECT_EQ(host.Traced(), "1234");
}

}  // namespace
}  // namespace kino::player::test
