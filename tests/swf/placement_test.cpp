/*
 * Checks the exact bytes written for placement and frame control tags: PlaceObject in its first
 * and second forms, RemoveObject in both forms, background colour, frame label, the base control
 * tag and ShowFrame. Each case builds a model object, changes it in a setup step, asks it for a
 * writer (MakeWriter or CreateWriter) and compares TagBytes of that writer with the whole expected
 * tag, header included. A failing case is reported by its name. Shifted and kShiftedMatrix give
 * one matrix together with its encoded form, so that several expected tags can embed it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "swf/controltag.h"
#include "swf/ctframelabel.h"
#include "swf/ctsetbgcolor.h"
#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swf/swfcontrolwriters.h"
#include "swfbytes.h"

using namespace kino::swf;
using namespace kino::swf::test;

namespace {

// Translation (100, -20) twips: no scale, no rotate, 8-bit translate fields.
CMatrix Shifted() {
    CMatrix m;
    m.m_translateX = 100;
    m.m_translateY = -20;
    return m;
}
// The encoded form of Shifted(). It appears in the expected bytes of both PlaceObject tests,
// directly after the depth (and the character, when there is one).
const Bytes kShiftedMatrix = {0x10, 0xC9, 0xD8};

// One table row. setup runs on an object that already has the test's base fields, and expected is
// the complete tag, starting with its two-byte short header.
struct PlaceCase {
    const char* name;
    std::function<void(CPlaceObject&)> setup;
    Bytes expected;
};

}  // namespace

// Every case starts from character 1 at depth 2 with version 1, so the tag is PlaceObject (code
// 4). For example, header 06 01 is 0x0106 = 4 << 6 | 6: character 01 00, depth 02 00 and matrix 02
// 00 make 6 bytes. In the second case the length is 0x0C = 12: 2 + 2, then 3 matrix bytes and 5
// cxform bytes.
TEST(PlaceObject, VersionOneBytes) {
    const PlaceCase cases[] = {
        // No matrix given: the tag needs one, so the identity is written (02 00).
        {"identity matrix, no cxform",
         [](CPlaceObject&) {},
         {0x06, 0x01, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00}},
        // Cxform without alpha: red mult 128, green and blue 256; 10-bit fields over the
        // 256s; the alpha terms (and m_hasAlpha) are not written.
        {"matrix and cxform",
         [](CPlaceObject& p) {
             p.m_hasMatrix = 1;
             p.m_matrix = Shifted();
             p.m_hasCxform = 1;
             p.m_cxform.m_hasMult = 1;
             p.m_cxform.m_multR = 128;
             // m_multA and m_hasAlpha are set on purpose, so the case proves that neither of them
             // reaches the bytes.
             p.m_cxform.m_multA = 0;
             p.m_cxform.m_hasAlpha = 1;
         },
         {0x0C, 0x01, 0x01, 0x00, 0x02, 0x00, 0x10, 0xC9, 0xD8, 0x68, 0x80, 0x40, 0x10, 0x00}},
        // Flags that only PlaceObject2 knows do not change the first-generation tag.
        {"PlaceObject2 flags ignored",
         [](CPlaceObject& p) {
             p.m_move = 1;
             p.m_hasName = 1;
             p.m_name = "n";
             p.m_hasRatio = 1;
             p.m_hasClipDepth = 1;
         },
         {0x06, 0x01, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00}},
    };
    // A fresh object is built for each case, so one case's setup cannot leak into the next.
    for (const PlaceCase& c : cases) {
        CPlaceObject p;
        p.m_version = 1;
        p.m_characterId = 1;
        p.m_depth = 2;
        p.m_hasCharacter = 1;
        // setup runs after the base fields, so a case may override any of them.
        c.setup(p);
        auto tag = p.MakeWriter();
        EXPECT_EQ(TagBytes(*tag), c.expected) << c.name;
    }
}

// No version is set here, so the object's default version applies. The headers carry code 26
// (PlaceObject2): 86 06 is 0x0686 = 26 << 6 | 6, which is flags 1 + depth 2 + matrix 3. Each flags
// byte in a case name is the OR of the fields that are present; for example, 0x05 is move 0x01 and
// matrix 0x04.
TEST(PlaceObject, VersionTwoFlagsAndFieldOrder) {
    const PlaceCase cases[] = {
        {"move with matrix: flags 0x05",
         [](CPlaceObject& p) {
             p.m_move = 1;
             p.m_hasMatrix = 1;
             p.m_matrix = Shifted();
             p.m_depth = 3;
             p.m_characterId = 99;  // not written without HasCharacter
         },
         {0x86, 0x06, 0x05, 0x03, 0x00, 0x10, 0xC9, 0xD8}},
        // The cxform is always the alpha form, though m_hasAlpha is clear:
        // mult 256, 256, 256, 128 in 10-bit fields.
        {"new character with matrix and cxform: flags 0x0E",
         [](CPlaceObject& p) {
             p.m_hasCharacter = 1;
             p.m_characterId = 7;
             p.m_depth = 1;
             p.m_hasMatrix = 1;
             p.m_hasCxform = 1;
             p.m_cxform.m_hasMult = 1;
             p.m_cxform.m_multA = 128;
         },
         {0x8D, 0x06, 0x0E, 0x01, 0x00, 0x07, 0x00, 0x02, 0x00, 0x69, 0x00, 0x40, 0x10, 0x02,
          0x00}},
        {"ratio: flags 0x11, ratio as an unsigned word",
         [](CPlaceObject& p) {
             p.m_move = 1;
             p.m_depth = 2;
             p.m_hasRatio = 1;
             p.m_ratio = -1;
         },
         {0x85, 0x06, 0x11, 0x02, 0x00, 0xFF, 0xFF}},
        {"clip depth and name: flags 0x62",
         [](CPlaceObject& p) {
             p.m_hasCharacter = 1;
             p.m_characterId = 9;
             p.m_depth = 5;
             p.m_hasClipDepth = 1;
             p.m_clipDepth = 8;
             p.m_hasName = 1;
             // Flags 0x62 are clip depth 0x40, name 0x20 and character 0x02. The name goes out
             // NUL-terminated and before the clip depth: length 10 = 1 + 2 + 2 + 3 + 2.
             p.m_name = "ab";
         },
         {0x8A, 0x06, 0x62, 0x05, 0x00, 0x09, 0x00, 'a', 'b', 0x00, 0x08, 0x00}},
        // Every field: character, matrix, cxform, ratio, name, clip depth, in that order.
        // A cxform with neither group still carries its 4-bit width (10): 00 1010 00.
        {"all flags: 0x7F",
         [](CPlaceObject& p) {
             p.m_move = 1;
             p.m_hasCharacter = 1;
             p.m_characterId = 2;
             p.m_depth = 1;
             p.m_hasMatrix = 1;
             p.m_hasCxform = 1;
             p.m_hasRatio = 1;
             p.m_ratio = 3;
             p.m_hasClipDepth = 1;
             p.m_clipDepth = 4;
             p.m_hasName = 1;
             p.m_name = "x";
         },
         {0x8E, 0x06, 0x7F, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00, 0x28, 0x03, 0x00, 'x', 0x00, 0x04,
          0x00}},
        // Any version but 1 is PlaceObject2.
        {"version 3 is PlaceObject2",
         [](CPlaceObject& p) {
             // This overrides the default version. Flags 0x01 (move only) and depth 02 00 give
             // length 3, in a PlaceObject2 header.
             p.m_version = 3;
             p.m_move = 1;
             p.m_depth = 2;
         },
         {0x83, 0x06, 0x01, 0x02, 0x00}},
    };
    for (const PlaceCase& c : cases) {
        CPlaceObject p;
        c.setup(p);
        auto tag = p.MakeWriter();
        EXPECT_EQ(TagBytes(*tag), c.expected) << c.name;
    }
}

// The constructor's first and third arguments land in m_depth and m_characterId, as the asserts
// show. Version 1 gives 0x0144 = 5 << 6 | 4, which is character then depth. Versions 0 and 2 give
// 0x0702 = 28 << 6 | 2, which is depth only.
TEST(RemoveObject, VersionChoosesTag) {
    struct Case {
        int32_t version;
        Bytes expected;
    };
    const Case cases[] = {
        {1, {0x44, 0x01, 0x07, 0x00, 0x03, 0x00}},  // RemoveObject: character, depth
        {2, {0x02, 0x07, 0x03, 0x00}},              // RemoveObject2: depth only
        {0, {0x02, 0x07, 0x03, 0x00}},
    };
    for (const Case& c : cases) {
        CRemoveObject r(3, c.version, 7);
        EXPECT_EQ(r.m_depth, 3);
        EXPECT_EQ(r.m_characterId, 7);
        auto tag = r.MakeWriter();
        EXPECT_EQ(TagBytes(*tag), c.expected) << "version " << c.version;
    }
    // A default-constructed RemoveObject has version 1, so it writes the first form.
    EXPECT_EQ(CRemoveObject().m_version, 1);
}

// Each writer comes from the model's CreateWriter and is checked not to be a frame boundary. 43 02
// is 0x0243 = 9 << 6 | 3, a background colour of three bytes. C8 0A is 0x0AC8 = 43 << 6 | 8, which
// is the 7 label characters plus the NUL.
TEST(ControlTags, WriterBytes) {
    struct Case {
        const char* name;
        std::unique_ptr<CControlTag> tag;
        Bytes expected;
    };
    Case cases[] = {
        {"background colour, RGB without alpha",
         std::make_unique<CCTSetBgColor>(0x12, 0x34, 0x56),
         {0x43, 0x02, 0x12, 0x34, 0x56}},
        {"label",
         std::make_unique<CCTFrameLabel>("Scene 1"),
         {0xC8, 0x0A, 'S', 'c', 'e', 'n', 'e', ' ', '1', 0x00}},
        // Windows-1252 bytes go out as they are.
        {"label with a high byte",
         std::make_unique<CCTFrameLabel>("caf\xE9"),
         {0xC5, 0x0A, 'c', 'a', 'f', 0xE9, 0x00}},
        {"empty label", std::make_unique<CCTFrameLabel>(""), {0xC1, 0x0A, 0x00}},
        // The base control tag writes nothing at all, not even a header.
        {"base control tag", std::make_unique<CControlTag>(int16_t{77}), {}},
    };
    for (Case& c : cases) {
        auto writer = c.tag->CreateWriter();
        ASSERT_NE(writer, nullptr) << c.name;
        EXPECT_FALSE(writer->IsShowFrame()) << c.name;
        EXPECT_EQ(TagBytes(*writer), c.expected) << c.name;
    }
    // Default-constructed tags still carry their codes, 9 and 43, which match the headers above.
    EXPECT_EQ(CCTSetBgColor().m_code, 9);
    EXPECT_EQ(CCTFrameLabel().m_code, 43);
}

// ShowFrame is the one writer here for which IsShowFrame is true. Its header 40 00 is 0x0040 = 1
// << 6 | 0: code 1 with an empty body.
TEST(ShowFrame, EmptyTagCountedAsFrame) {
    CSwfShowFrame show;
    EXPECT_TRUE(show.IsShowFrame());
    EXPECT_EQ(TagBytes(show), (Bytes{0x40, 0x00}));
}
