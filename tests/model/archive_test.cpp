/*
 * Tests a binary archive format by comparing the exact bytes a CArchiveWriter produces against
 * sequences built by hand, then reading those bytes back through a CArchiveReader. The helpers
 * Cat, Text, U16, U32 and NewClass assemble the expected bytes in little-endian order. Objects and
 * classes draw indexes from one shared sequence in write order, with 0 standing for null. A
 * class's first object brings a class record, and later objects of that class or repeats of an
 * object become references. Malformed, truncated or overly deep input must raise CArchiveException
 * with a specific cause. CTestLeaf and CTestNode supply the payloads.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "archivetestclasses.h"
#include "model/archivable.h"
#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"

namespace kino::model {
namespace {

using test::CTestLeaf;
using test::CTestNode;
using Bytes = std::vector<uint8_t>;
using Cause = CArchiveException::Cause;

// Joins the pieces in the order given, so an expected archive can be written as a list of
// fragments.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Gives only the raw characters, with no length prefix or terminator; callers add any prefix
// themselves.
Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Low byte first, keeping only the low 16 bits: 0x0102 gives {0x02, 0x01}.
Bytes U16(uint32_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

// Low byte first: U32(0xFFFFFFFD), which is -3 as an int32, gives FD FF FF FF.
Bytes U32(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

// Class record of a new class: 0xFFFF, schema, name length, name.
Bytes NewClass(std::string_view name, uint16_t schema) {
    // NewClass("CTestLeaf", 2) gives FF FF, 02 00, 09 00 and then the nine name bytes.
    return Cat({U16(0xFFFF), U16(schema), U16(static_cast<uint32_t>(name.size())), Text(name)});
}

// Each value in leaves becomes one CTestLeaf child in order; the badge is an embedded leaf, not a
// child.
std::unique_ptr<CTestNode> MakeNode(int32_t value, std::string name, uint16_t badge,
                                    std::initializer_list<uint16_t> leaves) {
    auto node = std::make_unique<CTestNode>();
    node->m_value = value;
    node->m_name = std::move(name);
    node->m_badge.m_value = badge;
    for (uint16_t v : leaves) node->m_children.push_back(std::make_unique<CTestLeaf>(v));
    return node;
}

// A fresh writer each time, so indexes start over and the first object always brings its class
// record.
Bytes Write(const CArchivable* root) {
    CArchiveWriter ar;
    ar.WriteObject(root);
    return ar.TakeBytes();
}

// The cause of the exception that reading bytes as one object reference raises, or
// nothing when it reads without one.
std::optional<Cause> ReadFailure(const Bytes& bytes) {
    // Only CArchiveException is caught; any other exception escapes and fails the calling test.
    CArchiveReader ar(bytes);
    try {
        ar.ReadObject();
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return std::nullopt;
}

// Lengths below 255 take one byte. From 255 to 65533 the form is 0xFF plus a u16, so 300 = 0x012C
// gives FF 2C 01. From 65534 on it is 0xFF, 0xFFFF and a u32, so 70000 = 0x11170 gives FF FF FF 70
// 11 01 00.
TEST(Archive, StringLengthsSwitchFormAt255And65534) {
    struct Case { size_t length; Bytes prefix; };
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        std::string s(c.length, '\0');
        // The cast wraps modulo 256, so the bytes keep changing and a slice taken at the wrong
        // offset would fail the comparison.
        for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 7);  // 0 bytes too
        CArchiveWriter w;
        w.WriteString(s);
        EXPECT_EQ(w.Bytes(), Cat({c.prefix, Text(s)})) << c.length;

        // AtEnd confirms the reader used up exactly the prefix and body, neither more nor fewer
        // bytes.
        CArchiveReader r(w.Bytes());
        EXPECT_EQ(r.ReadString(), s) << c.length;
        EXPECT_TRUE(r.AtEnd()) << c.length;
    }
}

// Counts below 0xFFFF are a u16; otherwise 0xFFFF is followed by a u32, so 0x10000 gives FF FF 00
// 00 01 00.
TEST(Archive, CountsSwitchToTheLongFormAt0xFFFF) {
    struct Case { uint32_t count; Bytes bytes; };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        CArchiveWriter w;
        w.WriteCount(c.count);
        EXPECT_EQ(w.Bytes(), c.bytes) << c.count;

        CArchiveReader r(c.bytes);
        EXPECT_EQ(r.ReadCount(0), c.count) << c.count;  // elements of no size: no bound
        EXPECT_TRUE(r.AtEnd());
    }
}

// -0.0 and a NaN with a payload check that floats travel bit for bit, which == alone cannot show.
TEST(Archive, NumbersAreLittleEndianAndFloatsKeepTheirBits) {
    const float nanWithPayload = std::bit_cast<float>(0x7FC01234u);
    CArchiveWriter w;
    w.WriteByte(0xAB);
    w.WriteWord(0x1234);
    w.WriteShort(-2);
    w.WriteDWord(0x89ABCDEF);
    w.WriteInt(-1);
    w.WriteFloat(1.5f);
    w.WriteFloat(-0.0f);
    w.WriteFloat(nanWithPayload);
    w.WriteDouble(-2.25);
    w.WriteBytes(Bytes{0, 1, 2});
    // 1.5f is 0x3FC00000, giving 00 00 C0 3F; -2.25 is 0xC002000000000000, giving six zero bytes
    // and then 02 C0.
    const Bytes expected = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0xFF, 0xFF,
                            0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x80, 0x34,
                            0x12, 0xC0, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xC0,
                            0x00, 0x01, 0x02};
    ASSERT_EQ(w.Bytes(), expected);

    CArchiveReader r(expected);
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_EQ(r.ReadWord(), 0x1234);
    EXPECT_EQ(r.ReadShort(), -2);
    EXPECT_EQ(r.ReadDWord(), 0x89ABCDEFu);
    EXPECT_EQ(r.ReadInt(), -1);
    EXPECT_EQ(r.ReadFloat(), 1.5f);
    // Compared as bits because -0.0f == 0.0f holds, so a lost sign would pass a float comparison.
    EXPECT_EQ(std::bit_cast<uint32_t>(r.ReadFloat()), 0x80000000u);
    // A NaN never equals itself, so only the bit pattern can show that its payload survived.
    EXPECT_EQ(std::bit_cast<uint32_t>(r.ReadFloat()), 0x7FC01234u);
    EXPECT_EQ(r.ReadDouble(), -2.25);
    EXPECT_EQ(r.ReadBytes(3), (Bytes{0, 1, 2}));
    EXPECT_TRUE(r.AtEnd());
}

// Three objects of one class: the class record once, then two class references.
TEST(Archive, ClassRecordOnceThenClassReferences) {
    const auto node = MakeNode(-3, "ab", 0x0102, {0x11, 0x22, 0x33});
    // 0x8003 is a class reference: the top bit marks a class and the low bits hold index 3. The
    // badge is written inline, with no class record or reference.
    const Bytes expected = Cat({
        NewClass("CTestNode", 5),                   // class 1, node 2
        U32(0xFFFFFFFD), {0x02, 'a', 'b'}, U16(0x0102),  // value, name, badge inline
        U16(3),                                     // children
        NewClass("CTestLeaf", 2), U16(0x11),        // class 3, leaf 4
        U16(0x8003), U16(0x22),                     // leaf 5
        U16(0x8003), U16(0x33),                     // leaf 6
    });
    // ASSERT stops the test here, so the reader never runs on bytes other than the expected ones.
    ASSERT_EQ(Write(node.get()), expected);

    CArchiveReader r(expected);
    // ReadObject<T> returns an owning pointer already checked to be of class T.
    const auto back = r.ReadObject<CTestNode>();
    EXPECT_TRUE(r.AtEnd());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_schemaRead, 5u);
    EXPECT_EQ(back->m_value, -3);
    EXPECT_EQ(back->m_name, "ab");
    EXPECT_EQ(back->m_badge.m_value, 0x0102);
    EXPECT_EQ(back->m_badge.m_schemaRead, 2u);  // inline: the class's own schema
    ASSERT_EQ(back->m_children.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto* leaf = dynamic_cast<const CTestLeaf*>(back->m_children[i].get());
        ASSERT_NE(leaf, nullptr);
        // The leaves were 0x11, 0x22 and 0x33, which is 0x11 * (i + 1).
        EXPECT_EQ(leaf->m_value, 0x11 * (i + 1));
        EXPECT_EQ(leaf->m_schemaRead, 2u);
    }
}

// Objects read through a class reference get the schema of that class's record, as
// stored, not the schema this program writes.
TEST(Archive, ClassReferencesCarryTheStoredSchema) {
    // Stored schemas 1 and 9 differ from the 5 and 2 this program writes. The node body is value
    // 0, an empty string, badge 0 and a list of two children.
    const Bytes bytes = Cat({NewClass("CTestNode", 1), U32(0), {0}, U16(0), U16(2),
                             NewClass("CTestLeaf", 9), U16(1), U16(0x8003), U16(2)});
    CArchiveReader r(bytes);
    const auto node = r.ReadObject<CTestNode>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_schemaRead, 1u);
    ASSERT_EQ(node->m_children.size(), 2u);
    for (const auto& child : node->m_children)
        EXPECT_EQ(static_cast<const CTestLeaf&>(*child).m_schemaRead, 9u);

    const Bytes inlineBytes = U16(7);
    CArchiveReader inlineReader(inlineBytes);
    CTestLeaf leaf;
    // An explicit schema reaches Deserialize as given; without one, the class's own schema is
    // used, as with the badge above.
    inlineReader.ReadEmbedded(leaf, 1);
    EXPECT_EQ(leaf.m_schemaRead, 1u);
    EXPECT_EQ(leaf.m_value, 7);
}

// Null is written as index 0. The second write of the same leaf becomes a reference to its index
// 2, with no record or payload.
TEST(Archive, NullAndRepeatedObjectsAreReferences) {
    const CTestLeaf leaf(0x55);
    CArchiveWriter w;
    w.WriteObject(nullptr);
    w.WriteObject(&leaf);
    w.WriteObject(&leaf);
    const Bytes expected = Cat({U16(0), NewClass("CTestLeaf", 2), U16(0x55), U16(2)});
    ASSERT_EQ(w.Bytes(), expected);

    CArchiveReader r(expected);
    EXPECT_EQ(r.ReadObject(), nullptr);
    const auto first = r.ReadObject<CTestLeaf>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(r.ReadLink<CTestLeaf>(), first.get());
    EXPECT_TRUE(r.AtEnd());

    // Owned members cannot share: the same reference read as an owned object is refused,
    // and a link never creates an object.
    CArchiveReader owned(expected);
    // The first read takes the null and the second creates the leaf; the third meets reference 2,
    // which is already owned.
    owned.ReadObject();
    owned.ReadObject();
    EXPECT_THROW(owned.ReadObject(), CArchiveException);
    CArchiveReader link(expected);
    // This read takes the null reference; the next one meets a new class record, which a link may
    // not create.
    link.ReadLink();
    EXPECT_THROW(link.ReadLink(), CArchiveException);
}

// From index 0x7FFF on, object and class references take the escape 0x7FFF and a u32
// (with the top bit set for a class).
TEST(Archive, LargeIndexesUseTheEscapedForm) {
    constexpr uint32_t kLeaves = 0x7FFF;  // class 1, leaves 2 to 0x8000
    std::vector<CTestLeaf> leaves(kLeaves);
    for (uint32_t i = 0; i < kLeaves; ++i) leaves[i].m_value = static_cast<uint16_t>(i);
    CTestNode a, b;  // class 0x8001, a 0x8002, b 0x8003
    a.m_value = 10;
    b.m_value = 20;

    CArchiveWriter w;
    for (const CTestLeaf& leaf : leaves) w.WriteObject(&leaf);
    // Marks where the leaves end, so only the tail is spelled out instead of 0x7FFF leaf records.
    const size_t nodesAt = w.Bytes().size();
    w.WriteObject(&a);
    w.WriteObject(&b);
    w.WriteObject(&leaves[0]);
    w.WriteObject(&leaves[0x7FFC]);
    w.WriteObject(&leaves[0x7FFD]);
    w.WriteObject(&leaves[0x7FFE]);
    w.WriteObject(&b);

    // Leaf i has index i + 2, so leaves[0x7FFC] is 0x7FFE, leaves[0x7FFD] is 0x7FFF and
    // leaves[0x7FFE] is 0x8000. b's class reference is escaped as 0x80000000 | 0x8001.
    const Bytes tail = Cat({
        NewClass("CTestNode", 5), U32(10), {0}, U16(0), U16(0),
        U16(0x7FFF), U32(0x80008001), U32(20), {0}, U16(0), U16(0),
        U16(0x0002),                  // leaves[0]
        U16(0x7FFE),                  // last short index
        U16(0x7FFF), U32(0x7FFF),     // index 0x7FFF is the escape itself
        U16(0x7FFF), U32(0x8000),
        U16(0x7FFF), U32(0x8003),     // b
    });
    const Bytes& bytes = w.Bytes();
    ASSERT_EQ(Bytes(bytes.begin() + static_cast<ptrdiff_t>(nodesAt), bytes.end()), tail);
    // The last leaf's class, index 1, is still a short class reference.
    const auto lastLeafAt = bytes.begin() + static_cast<ptrdiff_t>(nodesAt) - 4;
    EXPECT_EQ(Bytes(lastLeafAt, lastLeafAt + 4), Cat({U16(0x8001), U16(0x7FFE)}));

    CArchiveReader r(bytes);
    std::vector<std::unique_ptr<CTestLeaf>> read;
    // Reading in write order assigns the same indexes, so the later links resolve to these
    // objects.
    for (uint32_t i = 0; i < kLeaves; ++i) read.push_back(r.ReadObject<CTestLeaf>());
    const auto readA = r.ReadObject<CTestNode>();
    const auto readB = r.ReadObject<CTestNode>();
    ASSERT_TRUE(readA && readB);
    EXPECT_EQ(readA->m_value, 10);
    EXPECT_EQ(readB->m_value, 20);
    EXPECT_EQ(readB->m_schemaRead, 5u);
    EXPECT_EQ(r.ReadLink<CTestLeaf>(), read[0].get());
    EXPECT_EQ(r.ReadLink<CTestLeaf>(), read[0x7FFC].get());
    EXPECT_EQ(r.ReadLink<CTestLeaf>(), read[0x7FFD].get());
    EXPECT_EQ(r.ReadLink<CTestLeaf>(), read[0x7FFE].get());
    EXPECT_EQ(r.ReadLink<CTestNode>(), readB.get());
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(read[0x7FFE]->m_value, 0x7FFE);
}

TEST(Archive, BadInputThrowsTheArchiveError) {
    // A node record up to, but not including, its list count. Class CTestNode is index 1 and the
    // node is index 2, so cases that append U16(1), U16(2) or 0x8002 point at that class or that
    // node.
    const Bytes nodeHead = Cat({NewClass("CTestNode", 5), U32(0), {0}, U16(0)});  // up to the list
    struct Case { const char* what; Bytes bytes; Cause cause; };
    // EndOfFile means the bytes ran out, BadClass a name with no exact registered match, and
    // BadFormat an index that is undefined, of the wrong kind or otherwise not allowed at that
    // spot.
    const Case cases[] = {
        {"empty", {}, Cause::EndOfFile},
        {"half a tag", {0xFF}, Cause::EndOfFile},
        {"unknown class", Cat({NewClass("CTestTree", 1), U16(0)}), Cause::BadClass},
        {"name differs in case", Cat({NewClass("ctestleaf", 2), U16(0)}), Cause::BadClass},
        {"empty class name", Cat({NewClass("", 2), U16(0)}), Cause::BadClass},
        // Refused on its length, before the 64 bytes that are not even there.
        {"class name of 64 bytes", Cat({U16(0xFFFF), U16(1), U16(64), Text("CTestLeaf")}),
         Cause::BadClass},
        {"undefined object index", U16(5), Cause::BadFormat},
        {"undefined class index", Cat({U16(0x8001), U16(0)}), Cause::BadFormat},
        {"class index 0", U16(0x8000), Cause::BadFormat},
        {"escaped index 0", Cat({U16(0x7FFF), U32(0)}), Cause::BadFormat},
        {"escaped undefined object", Cat({U16(0x7FFF), U32(0x9000)}), Cause::BadFormat},
        {"escaped undefined class", Cat({U16(0x7FFF), U32(0x80000001)}), Cause::BadFormat},
        {"class reference to an object", Cat({nodeHead, U16(1), U16(0x8002)}), Cause::BadFormat},
        {"object reference to a class", Cat({nodeHead, U16(1), U16(1)}), Cause::BadFormat},
        {"object referring to itself", Cat({nodeHead, U16(1), U16(2)}), Cause::BadFormat},
        {"empty list slot", Cat({nodeHead, U16(1), U16(0)}), Cause::BadFormat},
        {"string past the end", Cat({NewClass("CTestNode", 5), U32(0), {0xFF, 0x00, 0x01}, Text("ab")}),
         Cause::EndOfFile},
        {"long string past the end",
         Cat({NewClass("CTestNode", 5), U32(0), {0xFF, 0xFF, 0xFF}, U32(0xFFFFFFF0)}), Cause::EndOfFile},
        {"string length 0xFFFE", Cat({NewClass("CTestNode", 5), U32(0), {0xFF, 0xFE, 0xFF}}),
         Cause::BadFormat},
        {"huge count", Cat({nodeHead, U16(0xFFFF), U32(0xFFFFFFFF), U16(0)}), Cause::EndOfFile},
        {"count beyond the bytes left", Cat({nodeHead, U16(3), U16(0), U16(0), {0}}), Cause::EndOfFile},
    };
    // c.what labels each failing case, because the loop shares one test.
    for (const Case& c : cases) EXPECT_EQ(ReadFailure(c.bytes), c.cause) << c.what;
}

// A typed read of an object of another class throws BadClass rather than returning null.
TEST(Archive, TypedReadsRefuseObjectsOfAnotherClass) {
    const CTestLeaf leaf(1);
    const Bytes bytes = Write(&leaf);
    CArchiveReader r(bytes);
    try {
        r.ReadObject<CTestNode>();
        FAIL() << "a leaf was read as a node";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), Cause::BadClass);
    }
    CArchiveReader asLeaf(bytes);
    // The same bytes read as a leaf, so the refusal above comes only from the class mismatch.
    EXPECT_NE(asLeaf.ReadObject<CTestLeaf>(), nullptr);
}

// Every proper prefix, including the empty one, must fail as EndOfFile and never with another
// cause, while the whole archive reads cleanly.
TEST(Archive, EveryTruncationIsAnEndOfFile) {
    const auto node = MakeNode(7, "name", 3, {1, 2});
    // A nested node with a name of 300 bytes brings in the 0xFF-plus-u16 string form and a list
    // inside a list.
    node->m_children.push_back(MakeNode(8, std::string(300, 'x'), 4, {5}));
    const Bytes bytes = Write(node.get());
    ASSERT_FALSE(ReadFailure(bytes).has_value());
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_EQ(ReadFailure(Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(n))),
                  Cause::EndOfFile)
            << n;
}

TEST(Archive, NestingIsCappedBeforeTheStackRunsOut) {
    // Builds a single line of nodes, each the only child of the one before, depth nodes in all.
    auto chain = [](int depth) {
        auto root = MakeNode(0, "", 0, {});
        CTestNode* last = root.get();
        for (int i = 1; i < depth; ++i) {
            last->m_children.push_back(MakeNode(i, "", 0, {}));
            last = static_cast<CTestNode*>(last->m_children.back().get());
        }
        return Write(root.get());
    };
    // Each node is one level and its inline badge one more.
    EXPECT_FALSE(ReadFailure(chain(CArchiveReader::kMaxDepth - 1)).has_value());
    // One more node than the chain above takes the read past the reader's depth cap.
    EXPECT_EQ(ReadFailure(chain(CArchiveReader::kMaxDepth)), Cause::TooDeep);

    // A forged chain far deeper than any stack would take.
    Bytes forged = Cat({NewClass("CTestNode", 5), U32(0), {0}, U16(0), U16(1)});
    // Each piece is a class reference to CTestNode (index 1) with an empty body and a count of 1,
    // so every piece nests one level deeper.
    const Bytes link = Cat({U16(0x8001), U32(0), {0}, U16(0), U16(1)});
    for (int i = 0; i < 100000; ++i) forged.insert(forged.end(), link.begin(), link.end());
    // The bytes end inside the last list, yet the cause is TooDeep, so the depth check fires
    // before the reader runs out of input.
    EXPECT_EQ(ReadFailure(forged), Cause::TooDeep);
}

// A class outside the registry, under a name of its choosing.
template <const char* kName>
struct CUnregistered : CArchivable {
    // The factory is null, so no reader could create this class; each template argument gets its
    // own static info.
    const ClassInfo& GetClass() const override {
        static const ClassInfo info{kName, 1, nullptr};
        return info;
    }
    void Serialize(CArchiveWriter&) const override {}
    void Deserialize(CArchiveReader&, uint32_t) override {}
};
constexpr char kLongName[] = "CAClassNameThatIsLongerThanAnyClassRecordOfTheArchiveCanHold_064";
constexpr char kUnknownName[] = "CTestTree";

TEST(Archive, WriterRefusesWhatItCannotEncode) {
    // A name that does not fit a class record, and a class no reader could create.
    const CUnregistered<kLongName> longName;
    const CUnregistered<kUnknownName> unknown;
    CArchiveWriter w;
    // The writer refuses the name before writing any bytes for it.
    EXPECT_THROW(w.WriteObject(&longName), CArchiveException);
    EXPECT_THROW(w.WriteObject(&unknown), CArchiveException);

    std::vector<std::unique_ptr<CArchivable>> withHole;
    // A null entry in an owned list is refused on writing, just as an empty list slot is refused
    // on reading.
    withHole.push_back(nullptr);
    EXPECT_THROW(w.WriteList(withHole), CArchiveException);
}

TEST(Archive, RegistryFindsExactNamesAndRefusesClashes) {
    // Lookup is exact and case-sensitive: a prefix or an upper-case form finds nothing.
    EXPECT_EQ(FindClass("CTestLeaf"), &CTestLeaf::kClassInfo);
    EXPECT_EQ(FindClass("CTestLea"), nullptr);
    EXPECT_EQ(FindClass("CTESTLEAF"), nullptr);
    EXPECT_EQ(FindClass(""), nullptr);

    static const ClassInfo clash{"CTestLeaf", 1, CTestLeaf::kClassInfo.factory};
    // A second registration under a taken name throws, and the check on the next line shows the
    // first entry stays in place.
    EXPECT_THROW(RegisterClass(clash), std::logic_error);
    EXPECT_EQ(FindClass("CTestLeaf"), &CTestLeaf::kClassInfo);
    static const ClassInfo tooLong{
        "CAClassNameThatIsLongerThanAnyClassRecordOfTheArchiveCanHold_064", 1,
        CTestLeaf::kClassInfo.factory};
    // The registry applies the same name limit as the class record, so such a class never gets as
    // far as the writer.
    EXPECT_THROW(RegisterClass(tooLong), std::logic_error);
}

}  // namespace
}  // namespace kino::model
