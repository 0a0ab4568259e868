// Branches and function bodies count bytes: action blocks written by hand, read for
// playing, run with the offsets of their records as the file has them.

#include <string>

#include "../swfimport/swffiles.h"
#include "interpreterfixture.h"
#include "swfimport/readpurpose.h"

namespace kino::player::test {
namespace {

using swfimport::test::Append;
using swfimport::test::Bytes;
using swfimport::test::Concat;
using swfimport::test::Word;

// Action records.
Bytes Long(uint8_t code, const Bytes& payload) {
    return Concat({{code}, Word(static_cast<uint32_t>(payload.size())), payload});
}
Bytes Text(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}
Bytes PushText(const std::string& s) { return Long(0x96, Concat({{0}, Text(s)})); }
Bytes PushInt(int32_t v) {
    return Long(0x96, {7, static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                       static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)});
}
Bytes PushTrue() { return Long(0x96, {5, 1}); }
Bytes Branch(uint8_t code, int16_t offset) {
    return Long(code, Word(static_cast<uint16_t>(offset)));
}
Bytes Jump(int16_t offset) { return Branch(0x99, offset); }
Bytes If(int16_t offset) { return Branch(0x9D, offset); }
Bytes Op(uint8_t code) { return {code}; }
Bytes TraceText(const std::string& s) { return Concat({PushText(s), Op(0x26)}); }
int16_t Size(const Bytes& b) { return static_cast<int16_t>(b.size()); }

// Reads the block as a frame script of a movie and runs it; what it traced.
std::string RunBytes(const Bytes& block, int64_t* unknown = nullptr) {
    Bytes body = block;
    body.push_back(0);  // ActionEndFlag
    const Bytes file = swfimport::test::SwfWith(Concat(
        {swfimport::test::Tag(12, body), swfimport::test::ShowFrame(), swfimport::test::EndTag()}));
    engine::CMovie movie;
    swfimport::CSwfReader reader(movie, 1, swfimport::ReadPurpose::Play);
    EXPECT_TRUE(reader.ReadBytes(file.data(), file.size()));
    if (movie.m_frames.empty() || movie.m_frames[0]->m_controlTags.empty()) return "(not read)";
    const auto* script =
        dynamic_cast<const swf::CCTDoAction*>(movie.m_frames[0]->m_controlTags[0].get());
    if (script == nullptr) return "(no script)";
    EXPECT_EQ(script->m_offsets.size(), script->m_actions.size() + 1);
    CFakeHost host;
    host.interpreter.StartTurn();
    host.interpreter.Run(host, host.RootClip(), {&script->m_actions, &script->m_offsets});
    if (unknown != nullptr) *unknown = host.interpreter.BlocksEndedByUnknownAction();
    return host.Traced();
}

TEST(InterpreterBranches, IfAndJumpCountBytesFromTheNextRecord) {
    const Bytes skipped = TraceText("skipped");
    EXPECT_EQ(RunBytes(Concat({PushTrue(), If(Size(skipped)), skipped, TraceText("after")})),
              "after");
    EXPECT_EQ(RunBytes(Concat({PushInt(0), If(Size(skipped)), skipped, TraceText("after")})),
              "skipped|after");
    EXPECT_EQ(RunBytes(Concat({Jump(Size(skipped)), skipped, TraceText("after")})), "after");
    // A jump of 0 goes on with the next record.
    EXPECT_EQ(RunBytes(Concat({Jump(0), TraceText("next")})), "next");
}

TEST(InterpreterBranches, ALoopRunsBackwards) {
    // i = 0; do { i = i + 1; trace(i); } while (i < 3);
    const Bytes init = Concat({PushText("i"), PushInt(0), Op(0x1D)});
    const Bytes body = Concat({PushText("i"), PushText("i"), Op(0x1C), PushInt(1), Op(0x47),
                               Op(0x1D), PushText("i"), Op(0x1C), Op(0x26)});
    const Bytes test = Concat({PushText("i"), Op(0x1C), PushInt(3), Op(0x48)});
    const Bytes loop = Concat({body, test});
    const Bytes block = Concat({init, loop, If(static_cast<int16_t>(-(Size(loop) + 5)))});
    EXPECT_EQ(RunBytes(block), "1|2|3");
}

TEST(InterpreterBranches, ABranchThatMissesARecordEndsTheBlock) {
    const Bytes after = TraceText("after");
    // Into the middle of the next record, before the block, past its end.
    EXPECT_EQ(RunBytes(Concat({TraceText("before"), Jump(1), after})), "before");
    EXPECT_EQ(RunBytes(Concat({TraceText("before"), Jump(-100), after})), "before");
    EXPECT_EQ(RunBytes(Concat({TraceText("before"), Jump(1000), after})), "before");
    // To the end of the block exactly: it ends there, as it would have.
    EXPECT_EQ(RunBytes(Concat({TraceText("before"), Jump(Size(after)), after})), "before");
    int64_t unknown = -1;
    RunBytes(Concat({Jump(1), after}), &unknown);
    EXPECT_EQ(unknown, 0);
}

TEST(InterpreterBranches, FunctionBodiesAreSkippedAndCalled) {
    // function f(a) { trace(a); }  f("called");
    const Bytes body = Concat({PushText("a"), Op(0x1C), Op(0x26)});
    Bytes define =
        Concat({Text("f"), Word(1), Text("a"), Word(static_cast<uint32_t>(body.size()))});
    const Bytes block = Concat({Long(0x9B, define), body, PushText("called"), PushInt(1),
                                PushText("f"), Op(0x3D), Op(0x17), TraceText("done")});
    EXPECT_EQ(RunBytes(block), "called|done");
    // A body that claims more bytes than the block holds ends the block.
    define = Concat({Text("g"), Word(0), Word(500)});
    EXPECT_EQ(RunBytes(Concat({TraceText("before"), Long(0x9B, define), TraceText("after")})),
              "before");
}

TEST(InterpreterBranches, ConstantPoolsAndWithFromTheFile) {
    // ConstantPool "x", "found"; o = {x: "found"}; with (o) trace(x);
    const Bytes pool = Long(0x88, Concat({Word(2), Text("x"), Text("found")}));
    const Bytes inside = Concat({Long(0x96, {8, 0}), Op(0x1C), Op(0x26)});
    const Bytes block =
        Concat({pool, PushText("o"), Long(0x96, {8, 0, 8, 1}), PushInt(1), Op(0x43), Op(0x1D),
                PushText("o"), Op(0x1C), Long(0x94, Word(static_cast<uint32_t>(inside.size()))),
                inside, TraceText("out")});
    EXPECT_EQ(RunBytes(block), "found|out");
}

TEST(InterpreterBranches, AnUnknownCodeEndsTheBlock) {
    int64_t unknown = 0;
    EXPECT_EQ(RunBytes(Concat({TraceText("before"), Op(0x2A), TraceText("after")}), &unknown),
              "before");
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(
        RunBytes(Concat({TraceText("before"), Long(0xC5, {1, 2}), TraceText("after")}), &unknown),
        "before");
    EXPECT_EQ(unknown, 1);
}

}  // namespace
}  // namespace kino::player::test
