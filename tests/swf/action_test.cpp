/*
 * Checks the bytes each SWF action writes, with ActionBytes and TagBytes from swfbytes.h turning
 * an action or a tag writer into its serialized form. Each test builds actions directly or through
 * CreateAction, compares the record bytes, and checks that Clone, copy and assignment give
 * independent objects that write the same bytes. As the expected bytes show, records with a code
 * below 0x80 are the code byte alone, while the others carry a 16-bit little-endian length and
 * then the body. The DoAction tests then check how CCTDoAction strings its records together into
 * one tag body.
 */
#include "swf/action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "swf/ctdoaction.h"
#include "swf/swfactionwriters.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

// One expected record: the case owns the action, and bytes is its whole record, code and length
// included.
struct RecordCase {
    std::string name;
    std::unique_ptr<CAction> action;
    Bytes bytes;
};

std::vector<RecordCase> RecordCases() {
    std::vector<RecordCase> c;
    // Cases are move-only because of the unique_ptr, so they are built in place through this
    // helper and the vector is returned by value.
    auto add = [&c](std::string name, std::unique_ptr<CAction> a, Bytes b) {
        c.push_back({std::move(name), std::move(a), std::move(b)});
    };
    add("Stop", std::make_unique<CActionStop>(), {0x07});
    add("NextFrame", std::make_unique<CActionNextFrame>(), {0x04});
    add("MBAsciiToChar", std::make_unique<CActionMBAsciiToChar>(), {0x37});
    // GoToFrame 5: code, length word 2, then the frame as a 16-bit value, low byte first.
    add("GoToFrame 5", std::make_unique<CActionGoToFrame>(5), {0x81, 0x02, 0x00, 0x05, 0x00});
    // The model frame is 32 bits; the record keeps the low word.
    add("GoToFrame wide", std::make_unique<CActionGoToFrame>(0x12345),
        {0x81, 0x02, 0x00, 0x45, 0x23});
    // The URL and the target are each followed by a zero byte, so an empty target still costs one
    // byte: "a" and "" give length 3.
    add("GetUrl a", std::make_unique<CActionGetUrl>("a", ""), {0x83, 0x03, 0x00, 0x61, 0x00, 0x00});
    add("GetUrl target", std::make_unique<CActionGetUrl>("u.htm", "_blank"),
        {0x83, 0x0D, 0x00, 'u', '.', 'h', 't', 'm', 0x00, '_', 'b', 'l', 'a', 'n', 'k', 0x00});
    // 0x0102 is written low byte first, then the one-byte count.
    add("WaitForFrame", std::make_unique<CActionWaitForFrame>(int16_t{0x0102}, uint8_t{3}),
        {0x8A, 0x03, 0x00, 0x02, 0x01, 0x03});
    add("SetTarget", std::make_unique<CActionSetTarget>("/mc"),
        {0x8B, 0x04, 0x00, '/', 'm', 'c', 0x00});
    // An empty target writes only its terminating zero, so the length is 1.
    add("SetTarget main", std::make_unique<CActionSetTarget>(""), {0x8B, 0x01, 0x00, 0x00});
    add("GoToLabel", std::make_unique<CActionGoToLabel>("S1"), {0x8C, 0x03, 0x00, 'S', '1', 0x00});
    add("WaitForFrame2", std::make_unique<CActionWaitForFrame2>(uint8_t{2}),
        {0x8D, 0x01, 0x00, 0x02});
    // A string push puts a type byte 0 before the zero-terminated text: "ab" gives 1 + 2 + 1 = 4.
    add("Push string", std::make_unique<CActionPush>(std::string("ab")),
        {0x96, 0x04, 0x00, 0x00, 'a', 'b', 0x00});
    add("Push empty string", std::make_unique<CActionPush>(std::string()),
        {0x96, 0x02, 0x00, 0x00, 0x00});
    // An integer push has type byte 7 and four little-endian bytes, so -2 becomes FE FF FF FF and
    // the length is 5.
    add("Push 1", std::make_unique<CActionPush>(1),
        {0x96, 0x05, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00});
    add("Push -2", std::make_unique<CActionPush>(-2),
        {0x96, 0x05, 0x00, 0x07, 0xFE, 0xFF, 0xFF, 0xFF});
    // Jump and If offsets are signed 16-bit values in two's complement, low byte first: -5 gives
    // FB FF, 300 gives 2C 01.
    add("Jump -5", std::make_unique<CActionJump>(int16_t{-5}), {0x99, 0x02, 0x00, 0xFB, 0xFF});
    add("If -1", std::make_unique<CActionIf>(int16_t{-1}), {0x9D, 0x02, 0x00, 0xFF, 0xFF});
    add("If 300", std::make_unique<CActionIf>(int16_t{300}), {0x9D, 0x02, 0x00, 0x2C, 0x01});
    add("GetUrl2 POST", std::make_unique<CActionGetUrl2>(uint8_t{2}), {0x9A, 0x01, 0x00, 0x02});
    // Call's code is at or above 0x80, so it carries a length word even with no body.
    add("Call", std::make_unique<CActionCall>(), {0x9E, 0x00, 0x00});
    add("GoToFrame2 play", std::make_unique<CActionGoToFrame2>(uint8_t{1}),
        {0x9F, 0x01, 0x00, 0x01});
    return c;
}

}  // namespace

TEST(Actions, RecordBytesOfEveryForm) {
    for (const RecordCase& c : RecordCases()) {
        EXPECT_EQ(ActionBytes(*c.action), c.bytes) << c.name;
        // A clone is the same class and writes the same record.
        std::unique_ptr<CAction> clone = c.action->Clone();
        EXPECT_EQ(typeid(*clone), typeid(*c.action)) << c.name;
        EXPECT_EQ(ActionBytes(*clone), c.bytes) << c.name;
    }
}

TEST(Actions, PushChoosesTheValueByItsFlag) {
    CActionPush push(std::string("x"));
    // The integer is set but ignored while m_isInteger is 0, so the string is still what gets
    // written.
    push.m_integer = 0x01020304;
    EXPECT_EQ(ActionBytes(push), (Bytes{0x96, 0x03, 0x00, 0x00, 'x', 0x00}));
    push.m_isInteger = 2;  // any non-zero flag pushes the integer
    // 0x01020304 comes out low byte first as 04 03 02 01.
    EXPECT_EQ(ActionBytes(push), (Bytes{0x96, 0x05, 0x00, 0x07, 0x04, 0x03, 0x02, 0x01}));
}

TEST(Actions, StringsAreCutToFitTheLengthWord) {
    struct Case {
        std::string name;
        std::unique_ptr<CAction> action;
        size_t kept;  // string bytes written
        Bytes tail;   // last bytes of the record
    };
    // 70000 characters are more than any record's 0xFFFF-byte body can hold, so every case below
    // gets cut.
    const std::string big(70000, 'x');
    std::vector<Case> cases;
    // 0xFFFE characters plus the terminating zero make exactly 0xFFFF, so nothing is cut.
    cases.push_back({"SetTarget exact fit",
                     std::make_unique<CActionSetTarget>(big.substr(0, 0xFFFE)),
                     0xFFFE,
                     {'x', 0}});
    // One more character would make 0x10000, so the string is cut back to 0xFFFE.
    cases.push_back({"SetTarget one over",
                     std::make_unique<CActionSetTarget>(big.substr(0, 0xFFFF)),
                     0xFFFE,
                     {'x', 0}});
    cases.push_back({"GoToLabel", std::make_unique<CActionGoToLabel>(big), 0xFFFE, {'x', 0}});
    // The type byte takes one body byte, which leaves 0xFFFD characters.
    cases.push_back({"Push string", std::make_unique<CActionPush>(big), 0xFFFD, {'x', 0}});
    // The URL and its zero fill the body after 0xFFFD characters, leaving room only for an empty
    // target's zero, so "_top" is dropped (tail x, 0, 0).
    cases.push_back({"GetUrl", std::make_unique<CActionGetUrl>(big, "_top"), 0xFFFD, {'x', 0, 0}});
    for (const Case& c : cases) {
        const Bytes b = ActionBytes(*c.action);
        // Every cut record is the three-byte header plus a full 0xFFFF body, with length bytes FF
        // FF.
        ASSERT_EQ(b.size(), 3u + 0xFFFF) << c.name;
        EXPECT_EQ(b[1], 0xFF) << c.name;
        EXPECT_EQ(b[2], 0xFF) << c.name;
        EXPECT_EQ(Bytes(b.end() - static_cast<std::ptrdiff_t>(c.tail.size()), b.end()), c.tail)
            << c.name;
        // Counting 'x' bytes measures the string that was kept, since no header, type, zero or
        // "_top" byte equals 'x'.
        EXPECT_EQ(static_cast<size_t>(std::count(b.begin(), b.end(), 'x')), c.kept) << c.name;
    }
    // A long URL leaves no room for the target; a short one leaves it whole.
    CActionGetUrl fits(big.substr(0, 0xFFF0), "_top");
    // 0xFFF0 URL characters, a zero, "_top" and its zero make 0xFFF6 bytes, under 0xFFFF, so the
    // target stays whole.
    const Bytes b = ActionBytes(fits);
    EXPECT_EQ(Bytes(b.end() - 6, b.end()), (Bytes{0x00, '_', 't', 'o', 'p', 0x00}));
}

TEST(Actions, CloneIsIndependent) {
    CActionGetUrl original("a.htm", "_self");
    std::unique_ptr<CAction> clone = original.Clone();
    // Changing the original after cloning must leave the clone's strings as they were.
    original.m_url = "b.htm";
    original.m_target.clear();
    EXPECT_EQ(static_cast<CActionGetUrl&>(*clone).m_url, "a.htm");
    EXPECT_EQ(static_cast<CActionGetUrl&>(*clone).m_target, "_self");
}

TEST(Actions, CreateActionCoversTheTableAndNothingElse) {
    struct Case {
        int code;
        std::type_index type;
        Bytes fresh;  // record of the new, empty action; empty means the code byte alone
    };
    const std::vector<Case> table = {
        {0x04, typeid(CActionNextFrame), {}},
        {0x05, typeid(CActionPrevFrame), {}},
        {0x06, typeid(CActionPlay), {}},
        {0x07, typeid(CActionStop), {}},
        {0x08, typeid(CActionToggleQuality), {}},
        {0x09, typeid(CActionStopSounds), {}},
        {0x0A, typeid(CActionAdd), {}},
        {0x0B, typeid(CActionSubtract), {}},
        {0x0C, typeid(CActionMultiply), {}},
        {0x0D, typeid(CActionDivide), {}},
        {0x0E, typeid(CActionEquals), {}},
        {0x0F, typeid(CActionLess), {}},
        {0x10, typeid(CActionAnd), {}},
        {0x11, typeid(CActionOr), {}},
        {0x12, typeid(CActionNot), {}},
        {0x13, typeid(CActionStringEquals), {}},
        {0x14, typeid(CActionStringLength), {}},
        {0x15, typeid(CActionStringExtract), {}},
        {0x17, typeid(CActionPop), {}},
        {0x18, typeid(CActionToInteger), {}},
        {0x1C, typeid(CActionGetVariable), {}},
        {0x1D, typeid(CActionSetVariable), {}},
        {0x20, typeid(CActionSetTarget2), {}},
        {0x21, typeid(CActionStringAdd), {}},
        {0x22, typeid(CActionGetProperty), {}},
        {0x23, typeid(CActionSetProperty), {}},
        {0x24, typeid(CActionCloneSprite), {}},
        {0x25, typeid(CActionRemoveSprite), {}},
        {0x26, typeid(CActionTrace), {}},
        {0x27, typeid(CActionStartDrag), {}},
        {0x28, typeid(CActionEndDrag), {}},
        {0x29, typeid(CActionStringLess), {}},
        {0x30, typeid(CActionRandomNumber), {}},
        {0x31, typeid(CActionMBStringLength), {}},
        {0x32, typeid(CActionCharToAscii), {}},
        {0x33, typeid(CActionAsciiToChar), {}},
        {0x34, typeid(CActionGetTime), {}},
        {0x35, typeid(CActionMBStringExtract), {}},
        {0x36, typeid(CActionMBCharToAscii), {}},
        {0x37, typeid(CActionMBAsciiToChar), {}},
        {0x81, typeid(CActionGoToFrame), {0x81, 0x02, 0x00, 0x00, 0x00}},
        {0x83, typeid(CActionGetUrl), {0x83, 0x02, 0x00, 0x00, 0x00}},
        {0x8A, typeid(CActionWaitForFrame), {0x8A, 0x03, 0x00, 0x00, 0x00, 0x00}},
        {0x8B, typeid(CActionSetTarget), {0x8B, 0x01, 0x00, 0x00}},
        {0x8C, typeid(CActionGoToLabel), {0x8C, 0x01, 0x00, 0x00}},
        {0x8D, typeid(CActionWaitForFrame2), {0x8D, 0x01, 0x00, 0x00}},
        {0x96, typeid(CActionPush), {0x96, 0x02, 0x00, 0x00, 0x00}},
        {0x99, typeid(CActionJump), {0x99, 0x02, 0x00, 0x00, 0x00}},
        {0x9A, typeid(CActionGetUrl2), {0x9A, 0x01, 0x00, 0x00}},
        {0x9D, typeid(CActionIf), {0x9D, 0x02, 0x00, 0x00, 0x00}},
        {0x9E, typeid(CActionCall), {0x9E, 0x00, 0x00}},
        {0x9F, typeid(CActionGoToFrame2), {0x9F, 0x01, 0x00, 0x00}},
    };
    // Guards the table itself: a line added or removed changes this count and fails here.
    ASSERT_EQ(table.size(), 52u);

    // Marks the codes in the table so the loop below can check every other byte value.
    std::vector<bool> inTable(256, false);
    for (const Case& c : table) {
        inTable[static_cast<size_t>(c.code)] = true;
        std::unique_ptr<CAction> a = CreateAction(c.code);
        ASSERT_NE(a, nullptr) << c.code;
        EXPECT_EQ(std::type_index(typeid(*a)), c.type) << c.code;
        EXPECT_EQ(a->m_code, c.code);
        // Codes below 0x80 write only their code byte; the rest write a default record with zeroed
        // numbers and empty strings.
        EXPECT_EQ(ActionBytes(*a), c.fresh.empty() ? Bytes{static_cast<uint8_t>(c.code)} : c.fresh)
            << c.code;
    }
    for (int code = 0; code < 256; ++code) {
        if (inTable[static_cast<size_t>(code)]) continue;
        // Every byte value missing from the table yields no action.
        EXPECT_EQ(CreateAction(code), nullptr) << code;
    }
    // Out of the byte range nothing is folded onto a table code.
    for (int code : {-1, 0x100 + 0x07, 0x10000 + 0x96})
        EXPECT_EQ(CreateAction(code), nullptr) << code;
}

TEST(DoAction, BodyIsTheRecordsThenTheEndFlag) {
    CCTDoAction empty;
    // 12 is the tag code the writer puts in the header.
    EXPECT_EQ(empty.m_code, 12);
    // With no actions the body is just the end flag 0: the header 0x0301 is 12 << 6 | 1, a body
    // length of 1.
    EXPECT_EQ(TagBytes(*empty.CreateWriter()), (Bytes{0x01, 0x03, 0x00}));

    CCTDoAction script;
    script.m_actions.push_back(std::make_unique<CActionPlay>());
    script.m_actions.push_back(nullptr);  // an empty slot writes nothing
    script.m_actions.push_back(std::make_unique<CActionGoToFrame>(2));
    // Body length 7 is Play (1) plus the GoToFrame record (5) plus the end flag (1); the null slot
    // adds nothing.
    EXPECT_EQ(TagBytes(*script.CreateWriter()),
              (Bytes{0x07, 0x03, 0x06, 0x81, 0x02, 0x00, 0x02, 0x00, 0x00}));
}

TEST(DoAction, CopiesAreDeep) {
    CCTDoAction original;
    original.m_actions.push_back(std::make_unique<CActionGoToFrame>(1));
    const Bytes before = TagBytes(*original.CreateWriter());

    // The clone and the assignment are made before the original changes; assignment replaces the
    // Stop already held by assigned.
    std::unique_ptr<CControlTag> clone = original.Clone();
    ASSERT_EQ(typeid(*clone), typeid(CCTDoAction));
    CCTDoAction assigned;
    assigned.m_actions.push_back(std::make_unique<CActionStop>());
    assigned = original;

    // Editing the original's first action and adding another must show up in neither the clone nor
    // the assigned copy.
    static_cast<CActionGoToFrame&>(*original.m_actions[0]).m_frame = 9;
    original.m_actions.push_back(std::make_unique<CActionStop>());
    EXPECT_EQ(TagBytes(*clone->CreateWriter()), before);
    EXPECT_EQ(TagBytes(*assigned.CreateWriter()), before);
}
