/*
 * Checks the archive form of the action classes against bytes built by hand with OldWriter. A
 * table gives each action class a factory and the payload its fields should produce after the
 * class record. One test writes and reads back every row. Another asks CreateAction for every code
 * from 0 to 255 to prove the table leaves out no class. Further tests cover a script tag whose
 * repeated classes are written as class references, an empty script, the long string length form,
 * and forged inputs that must fail with a given cause.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "formcheck.h"
#include "model/archivereader.h"
#include "model/foreignform.h"
#include "oldwriter.h"
#include "swf/action.h"
#include "swf/controltag.h"
#include "swf/ctdoaction.h"

namespace kino::model {
namespace {

using namespace formcheck;

// One row of the table: the class name as stored in the class record, a factory for a fresh object
// with non-default fields, and the bytes those fields write.
struct ActionCase {
    const char* name;
    std::function<std::unique_ptr<swf::CAction>()> make;
    Bytes payload;  // after the class record
};

template <class T, class... Args>
std::function<std::unique_ptr<swf::CAction>()> Make(Args... args) {
    // Captures the constructor arguments by value, so each call of the returned factory builds a
    // new object; a factory may be called more than once per row.
    return [=] { return std::make_unique<T>(args...); };
}

// One row per action class, fields away from their defaults.
std::vector<ActionCase> AllActions() {
    using namespace swf;
    // Classes without fields write only their class record, so their payload is empty.
    const Bytes none;
    // Every payload starts with I32(1) before the fields. Signed 16-bit fields are written as
    // their two's-complement bits: WaitForFrame's -2 becomes 0xFFFE and Jump's -300 becomes 65536
    // - 300 = 0xFED4. "Scene\xA0" "2" is split so that the hex escape stops at 0xA0 instead of
    // taking in the 2.
    return {
        {"CActionNextFrame", Make<CActionNextFrame>(), none},
        {"CActionPrevFrame", Make<CActionPrevFrame>(), none},
        {"CActionPlay", Make<CActionPlay>(), none},
        {"CActionStop", Make<CActionStop>(), none},
        {"CActionToggleQuality", Make<CActionToggleQuality>(), none},
        {"CActionStopSounds", Make<CActionStopSounds>(), none},
        {"CActionAdd", Make<CActionAdd>(), none},
        {"CActionSubtract", Make<CActionSubtract>(), none},
        {"CActionMultiply", Make<CActionMultiply>(), none},
        {"CActionDivide", Make<CActionDivide>(), none},
        {"CActionEquals", Make<CActionEquals>(), none},
        {"CActionLess", Make<CActionLess>(), none},
        {"CActionAnd", Make<CActionAnd>(), none},
        {"CActionOr", Make<CActionOr>(), none},
        {"CActionNot", Make<CActionNot>(), none},
        {"CActionStringEquals", Make<CActionStringEquals>(), none},
        {"CActionStringLength", Make<CActionStringLength>(), none},
        {"CActionStringExtract", Make<CActionStringExtract>(), none},
        {"CActionPop", Make<CActionPop>(), none},
        {"CActionToInteger", Make<CActionToInteger>(), none},
        {"CActionGetVariable", Make<CActionGetVariable>(), none},
        {"CActionSetVariable", Make<CActionSetVariable>(), none},
        {"CActionSetTarget2", Make<CActionSetTarget2>(), none},
        {"CActionStringAdd", Make<CActionStringAdd>(), none},
        {"CActionGetProperty", Make<CActionGetProperty>(), none},
        {"CActionSetProperty", Make<CActionSetProperty>(), none},
        {"CActionCloneSprite", Make<CActionCloneSprite>(), none},
        {"CActionRemoveSprite", Make<CActionRemoveSprite>(), none},
        {"CActionTrace", Make<CActionTrace>(), none},
        {"CActionStartDrag", Make<CActionStartDrag>(), none},
        {"CActionEndDrag", Make<CActionEndDrag>(), none},
        {"CActionStringLess", Make<CActionStringLess>(), none},
        {"CActionRandomNumber", Make<CActionRandomNumber>(), none},
        {"CActionMBStringLength", Make<CActionMBStringLength>(), none},
        {"CActionCharToAscii", Make<CActionCharToAscii>(), none},
        {"CActionAsciiToChar", Make<CActionAsciiToChar>(), none},
        {"CActionGetTime", Make<CActionGetTime>(), none},
        {"CActionMBStringExtract", Make<CActionMBStringExtract>(), none},
        {"CActionMBCharToAscii", Make<CActionMBCharToAscii>(), none},
        {"CActionMBAsciiToChar", Make<CActionMBAsciiToChar>(), none},
        {"CActionCall", Make<CActionCall>(), none},
        {"CActionGoToFrame", Make<CActionGoToFrame>(int32_t{0x1234}),
         OldWriter().I32(1).U16(0x1234).Get()},
        {"CActionGetUrl",
         Make<CActionGetUrl>(std::string("http://k.example/a b"), std::string("_blank")),
         OldWriter().I32(1).Str("http://k.example/a b").Str("_blank").Get()},
        {"CActionWaitForFrame", Make<CActionWaitForFrame>(int16_t{-2}, uint8_t{0xC7}),
         OldWriter().I32(1).U16(0xFFFE).U8(0xC7).Get()},
        {"CActionSetTarget", Make<CActionSetTarget>(std::string("/clip")),
         OldWriter().I32(1).Str("/clip").Get()},
        {"CActionGoToLabel", Make<CActionGoToLabel>(std::string("Scene\xA0" "2")),
         OldWriter().I32(1).Str("Scene\xA0" "2").Get()},
        {"CActionWaitForFrame2", Make<CActionWaitForFrame2>(uint8_t{9}),
         OldWriter().I32(1).U8(9).Get()},
        {"CActionJump", Make<CActionJump>(int16_t{-300}),
         OldWriter().I32(1).U16(0xFED4).Get()},
        {"CActionGetUrl2", Make<CActionGetUrl2>(uint8_t{2}), OldWriter().I32(1).U8(2).Get()},
        {"CActionIf", Make<CActionIf>(int16_t{0x7FFF}), OldWriter().I32(1).U16(0x7FFF).Get()},
        {"CActionGoToFrame2", Make<CActionGoToFrame2>(uint8_t{1}),
         OldWriter().I32(1).U8(1).Get()},
        // Push stores the integer, the kind and the string, whichever kind it is.
        {"CActionPush", Make<CActionPush>(std::string("x\0y", 3)),
         OldWriter().I32(1).I32(0).U8(0).Str(std::string("x\0y", 3)).Get()},
        {"CActionPush", Make<CActionPush>(int32_t{-5}),
         OldWriter().I32(1).I32(-5).U8(1).Str("").Get()},
        {"CActionPush",
         [] {
             // An integer push whose string member is set as well: the payload shows the string is
             // still written for kind 1, since all three members are stored.
             auto push = std::make_unique<CActionPush>(int32_t{0x01020304});
             push->m_string = "kept";
             return push;
         },
         OldWriter().I32(1).I32(0x01020304).U8(1).Str("kept").Get()},
    };
}

// For each row the expected bytes are a new class record with schema 1 followed by the row's
// payload. CheckForm gets those bytes and returns the object read back, whose code must match the
// original's.
TEST(ActionForms, EveryClassWritesItsRecordAndPayloadAndReadsBack) {
    for (const ActionCase& c : AllActions()) {
        // Tags any failure with the class name, since all rows share one loop and Push appears
        // three times.
        SCOPED_TRACE(c.name);
        const std::unique_ptr<swf::CAction> action = c.make();
        OldWriter expected;
        expected.NewClass(c.name, 1).Raw(c.payload);
        const std::unique_ptr<swf::CAction> back = CheckForm<swf::CAction>(*action, expected.Get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->m_code, action->m_code);
    }
}

// The table above holds every class the action set has: each code with a class makes
// an object whose class is in the table, and that object reads back.
TEST(ActionForms, TableCoversEveryActionClass) {
    // typeid of the dereferenced pointer gives the dynamic class. The three Push rows fall into
    // one entry, so the 54 rows make 52 types.
    std::set<std::type_index> tabled;
    for (const ActionCase& c : AllActions()) tabled.insert(typeid(*c.make()));
    std::set<std::type_index> known;
    // Every byte value is tried; codes for which CreateAction returns null have no class and are
    // skipped.
    for (int code = 0; code < 256; ++code) {
        const std::unique_ptr<swf::CAction> action = swf::CreateAction(code);
        if (!action) continue;
        known.insert(typeid(*action));
        // Each created object, with its default fields, must also survive a write and read with
        // its code intact.
        const std::unique_ptr<swf::CAction> back = ReadOne<swf::CAction>(WriteOne<swf::CAction>(*action));
        ASSERT_NE(back, nullptr) << "code " << code;
        EXPECT_EQ(back->m_code, code);
    }
    EXPECT_EQ(known.size(), 52u);  // 41 without fields (Call among them), 11 with
    // Set equality fails both ways: for a class the table lacks, or for a table row whose class
    // CreateAction never makes.
    EXPECT_EQ(tabled, known);
}

// A script of several actions: a class seen before is named by a class reference.
TEST(ActionForms, DoActionListsItsActionsWithClassReferences) {
    // Two pushes, two stops and a GoToFrame, so both Push and Stop recur and must be written the
    // second time as class references.
    swf::ActionList actions;
    actions.push_back(std::make_unique<swf::CActionPush>(int32_t{1}));
    actions.push_back(std::make_unique<swf::CActionPush>(std::string("v")));
    actions.push_back(std::make_unique<swf::CActionStop>());
    actions.push_back(std::make_unique<swf::CActionGoToFrame>(int32_t{5}));
    actions.push_back(std::make_unique<swf::CActionStop>());
    const swf::CCTDoAction tag(std::move(actions));

    OldWriter w;
    // Each new class record and each object takes the next index, which the trailing comments
    // count: the script's class is 1 and its object 2, the first Push class 3 and its object 4. A
    // repeated class is named by 0x8000 plus its class index. So the second Push is 0x8003 and
    // takes only object index 5, and the second Stop is 0x8006. The script itself stores code 12
    // and a count of 5 actions.
    w.NewObject("CCTDoAction", 1).I32(1).U16(12).I32(1).U16(5);  // indexes 1, 2
    w.NewObject("CActionPush", 1).I32(1).I32(1).U8(1).Str("");  // 3, 4
    w.NewObject("CActionPush", 1).I32(1).I32(0).U8(0).Str("v");  // 0x8003, 5
    w.NewObject("CActionStop", 1);                                // 6, 7
    w.NewObject("CActionGoToFrame", 1).I32(1).U16(5);             // 8, 9
    w.NewObject("CActionStop", 1);                                // 0x8006, 10

    const std::unique_ptr<swf::CControlTag> back = CheckForm<swf::CControlTag>(tag, w.Get());
    const auto* doAction = dynamic_cast<const swf::CCTDoAction*>(back.get());
    ASSERT_NE(doAction, nullptr);
    EXPECT_EQ(doAction->m_code, 12);
    // ExpectSameActions compares the lists pairwise, so both the order and each action's fields
    // must survive.
    ExpectSameActions(doAction->m_actions, tag.m_actions);
}

TEST(ActionForms, EmptyDoActionKeepsNoActions) {
    // A default-built tag, which must store code 12 and a count of 0.
    const swf::CCTDoAction tag;
    OldWriter w;
    w.NewClass("CCTDoAction", 1).I32(1).U16(12).I32(1).U16(0);
    const std::unique_ptr<swf::CControlTag> back = CheckForm<swf::CControlTag>(tag, w.Get());
    ASSERT_NE(dynamic_cast<const swf::CCTDoAction*>(back.get()), nullptr);
    EXPECT_TRUE(static_cast<const swf::CCTDoAction&>(*back).m_actions.empty());
}

// A string of 300 bytes takes the long length form; its bytes come back unchanged.
TEST(ActionForms, LongStringsUseTheLongLengthForm) {
    // Position 7 holds a zero byte and the last position 0xFF. A length taken from a terminator,
    // or a byte changed by sign, would show.
    std::string url(300, 'u');
    url[7] = '\0';
    url[299] = '\xFF';
    const swf::CActionGetUrl action(url, "");
    OldWriter w;
    // A length of 255 or more is written as the byte 0xFF followed by a 16-bit length, here 300.
    w.NewClass("CActionGetUrl", 1).I32(1).U8(0xFF).U16(300);
    // The empty target follows in the short length form.
    w.Raw(Bytes(url.begin(), url.end())).Str("");
    const std::unique_ptr<swf::CAction> back = CheckForm<swf::CAction>(action, w.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<const swf::CActionGetUrl&>(*back).m_url, url);
}

TEST(ActionForms, ForgedInputsThrow) {
    // A string that claims 4 GiB.
    OldWriter hugeString;
    // 0xFF then 0xFFFF escapes to a 32-bit length, 0xFFFFFFF0. Only the few bytes of "abc" follow,
    // so the read must stop with EndOfFile.
    hugeString.NewClass("CActionSetTarget", 1).I32(1).U8(0xFF).U16(0xFFFF).U32(0xFFFFFFF0u);
    hugeString.Str("abc");
    EXPECT_EQ(ReadFailure<swf::CAction>(hugeString.Get()), Cause::EndOfFile);

    // A script that claims more actions than its bytes could hold.
    OldWriter hugeCount;
    // The count 0xFFFF escapes to a 32-bit count of 0x7FFFFFFF actions, with only four bytes after
    // it.
    hugeCount.NewClass("CCTDoAction", 1).I32(1).U16(12).I32(1).U16(0xFFFF).U32(0x7FFFFFFF);
    hugeCount.U16(0).U16(0);
    EXPECT_EQ(ReadFailure<swf::CControlTag>(hugeCount.Get()), Cause::EndOfFile);

    // An empty slot in a script.
    OldWriter emptySlot;
    // A count of one whose slot holds tag 0, a null object, where the script needs an action.
    emptySlot.NewClass("CCTDoAction", 1).I32(1).U16(12).I32(1).U16(1).U16(0);
    EXPECT_EQ(ReadFailure<swf::CControlTag>(emptySlot.Get()), Cause::BadFormat);

    // A class that is not an action where an action belongs.
    OldWriter notAnAction;
    notAnAction.NewObject("CCTDoAction", 1).I32(1).U16(12).I32(1).U16(1);
    // A frame label tag with code 43 is a control tag, not an action, so reading it as a script's
    // action fails on its class.
    notAnAction.NewObject("CCTFrameLabel", 1).I32(1).U16(43).I32(1).Str("x");
    EXPECT_EQ(ReadFailure<swf::CControlTag>(notAnAction.Get()), Cause::BadClass);

    // An action of a class nobody registered.
    OldWriter unknown;
    // A class record with a name no action factory knows, read as an action, fails on the class.
    unknown.NewClass("CActionDefineFunction", 1).I32(1);
    EXPECT_EQ(ReadFailure<swf::CAction>(unknown.Get()), Cause::BadClass);
}

}  // namespace
}  // namespace kino::model
