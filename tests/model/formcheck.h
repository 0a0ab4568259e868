#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"
#include "oldwriter.h"
#include "swf/action.h"
#include "swf/colortransform.h"
#include "swf/matrix.h"

// Shared checks of the persistent forms of foreign (SWF model and engine) classes: one
// object written as a single reference, read back, written again and cut short; with
// byte builders for the expected forms and member comparisons of common parts.

namespace kino::model::formcheck {

using test::Bytes;
using test::OldWriter;
using Cause = CArchiveException::Cause;

// --- Writing, reading and failing -------------------------------------------------

template <class Family>
Bytes WriteOne(const Family& obj) {
    CArchiveWriter ar;
    WriteForeign<Family>(ar, &obj);
    return ar.TakeBytes();
}

// Reads one reference that must use up all of bytes.
template <class Family>
std::unique_ptr<Family> ReadOne(const Bytes& bytes) {
    CArchiveReader ar(bytes);
    std::unique_ptr<Family> obj = ReadForeign<Family>(ar);
    EXPECT_TRUE(ar.AtEnd()) << (ar.Remaining()) << " bytes left unread";
    return obj;
}

// The cause of the archive exception `read` raises; nothing when it returns.
template <class Read>
std::optional<Cause> FailureOf(Read&& read) {
    try {
        read();
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return std::nullopt;
}

// The cause of the exception reading bytes raises; nothing when it reads.
template <class Family>
std::optional<Cause> ReadFailure(const Bytes& bytes) {
    return FailureOf([&] {
        CArchiveReader ar(bytes);
        ReadForeign<Family>(ar);
    });
}

// Every cut-off prefix of a complete form is reported by `failure` as a premature end.
inline void ExpectTruncationsFail(
    const Bytes& bytes, const std::function<std::optional<Cause>(const Bytes&)>& failure) {
    for (size_t n = 0; n < bytes.size(); ++n) {
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(failure(prefix), Cause::EndOfFile)
            << "prefix of " << n << " of " << bytes.size() << " bytes";
    }
}

template <class Family>
void ExpectTruncationsFail(const Bytes& bytes) {
    ExpectTruncationsFail(bytes, &ReadFailure<Family>);
}

// obj writes exactly `expected`, reads back into an object of the same class that
// writes the same bytes again, and every prefix fails. Returns the object read.
template <class Family>
std::unique_ptr<Family> CheckForm(const Family& obj, const Bytes& expected) {
    const Bytes bytes = WriteOne<Family>(obj);
    EXPECT_EQ(bytes, expected);
    std::unique_ptr<Family> back = ReadOne<Family>(bytes);
    if (back == nullptr) {
        ADD_FAILURE() << "no object read back";
        return nullptr;
    }
    EXPECT_EQ(typeid(*back), typeid(obj));
    EXPECT_EQ(WriteOne<Family>(*back), bytes);
    ExpectTruncationsFail<Family>(bytes);
    return back;
}

// The same, for an object of class T written as a reference of its family, with the
// object read back compared member by member to obj by `same`.
template <class T, class Family = T>
void CheckForm(const T& obj, const Bytes& expected,
               const std::function<void(const T&, const T&)>& same) {
    const std::unique_ptr<Family> back = CheckForm<Family>(obj, expected);
    const T* typed = dynamic_cast<const T*>(back.get());
    ASSERT_NE(typed, nullptr);
    same(obj, *typed);
}

// --- Expected bytes, laid out independently of the forms under test ------------

inline void I16(OldWriter& w, int16_t v) { w.U16(static_cast<uint16_t>(v)); }

inline void MatrixForm(OldWriter& w, const swf::CMatrix& m) {
    w.I32(1).I32(m.m_hasScale).I32(m.m_hasRotate).I32(m.m_translateX).I32(m.m_translateY);
    w.I32(m.m_scaleX).I32(m.m_scaleY).I32(m.m_rotateSkew0).I32(m.m_rotateSkew1);
}

inline void CxformForm(OldWriter& w, const swf::CColorTransform& c) {
    w.I32(1).I32(c.m_hasAdd).I32(c.m_hasAlpha).I32(c.m_hasMult);
    w.I32(c.m_addA).I32(c.m_multA).I32(c.m_addB).I32(c.m_multB);
    w.I32(c.m_addG).I32(c.m_multG).I32(c.m_addR).I32(c.m_multR);
}

// --- Sample values and member comparison ----------------------------------------

// count bytes that differ from their neighbours and from zero fill.
inline Bytes Pattern(size_t count, uint8_t seed) {
    Bytes b(count);
    for (size_t i = 0; i < count; ++i) b[i] = static_cast<uint8_t>(seed + 7 * i + 1);
    return b;
}

inline swf::CMatrix SampleMatrix(int32_t seed) {
    swf::CMatrix m;
    m.m_hasScale = 1;
    m.m_hasRotate = seed & 1;
    m.m_scaleX = 0x18000 + seed;
    m.m_scaleY = -0x8000 - seed;
    m.m_rotateSkew0 = 0x300 * seed;
    m.m_rotateSkew1 = -11 * seed;
    m.m_translateX = -640 + seed;
    m.m_translateY = 2000 + seed;
    return m;
}

inline swf::CColorTransform SampleCxform(int32_t seed) {
    swf::CColorTransform c;
    c.m_hasAdd = 1;
    c.m_hasMult = 1;
    c.m_hasAlpha = seed & 1;
    c.m_multR = 128 + seed;
    c.m_multG = 64 - seed;
    c.m_multB = -256 + seed;
    c.m_multA = 200 + seed;
    c.m_addR = -255 + seed;
    c.m_addG = 17 + seed;
    c.m_addB = 3 * seed;
    c.m_addA = -seed;
    return c;
}

// Two owned arrays of the same length whose elements `compare` finds the same.
template <class T, class Compare>
void ExpectSameList(const std::vector<std::unique_ptr<T>>& a,
                    const std::vector<std::unique_ptr<T>>& b, Compare compare) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) compare(*a[i], *b[i]);
}

inline void ExpectSameMatrix(const swf::CMatrix& a, const swf::CMatrix& b) {
    EXPECT_EQ(a.m_hasScale, b.m_hasScale);
    EXPECT_EQ(a.m_hasRotate, b.m_hasRotate);
    EXPECT_EQ(a.m_scaleX, b.m_scaleX);
    EXPECT_EQ(a.m_scaleY, b.m_scaleY);
    EXPECT_EQ(a.m_rotateSkew0, b.m_rotateSkew0);
    EXPECT_EQ(a.m_rotateSkew1, b.m_rotateSkew1);
    EXPECT_EQ(a.m_translateX, b.m_translateX);
    EXPECT_EQ(a.m_translateY, b.m_translateY);
}

inline void ExpectSameCxform(const swf::CColorTransform& a, const swf::CColorTransform& b) {
    EXPECT_EQ(a.m_hasAdd, b.m_hasAdd);
    EXPECT_EQ(a.m_hasMult, b.m_hasMult);
    EXPECT_EQ(a.m_hasAlpha, b.m_hasAlpha);
    EXPECT_EQ(a.m_multR, b.m_multR);
    EXPECT_EQ(a.m_multG, b.m_multG);
    EXPECT_EQ(a.m_multB, b.m_multB);
    EXPECT_EQ(a.m_multA, b.m_multA);
    EXPECT_EQ(a.m_addR, b.m_addR);
    EXPECT_EQ(a.m_addG, b.m_addG);
    EXPECT_EQ(a.m_addB, b.m_addB);
    EXPECT_EQ(a.m_addA, b.m_addA);
}

// Same classes in the same order, each writing the same form.
inline void ExpectSameActions(const swf::ActionList& a, const swf::ActionList& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(typeid(*a[i]), typeid(*b[i])) << "action " << i;
        EXPECT_EQ(a[i]->m_code, b[i]->m_code) << "action " << i;
        EXPECT_EQ(WriteOne<swf::CAction>(*a[i]), WriteOne<swf::CAction>(*b[i])) << "action " << i;
    }
}

}  // namespace kino::model::formcheck
