#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/archiveexception.h"
#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "model/foreignform.h"

// Round-trip checks of the forms of foreign (SWF model and engine) classes: one object
// written as a single reference, read back, written again.
namespace kino::model::test {

using FormBytes = std::vector<uint8_t>;

template <class Family>
FormBytes WriteOne(const Family& obj) {
    CArchiveWriter ar;
    WriteForeign<Family>(ar, &obj);
    return ar.TakeBytes();
}

// Reads one reference that must use up all of bytes.
template <class Family>
std::unique_ptr<Family> ReadOne(const FormBytes& bytes) {
    CArchiveReader ar(bytes);
    std::unique_ptr<Family> obj = ReadForeign<Family>(ar);
    EXPECT_TRUE(ar.AtEnd());
    return obj;
}

// The cause of the exception reading bytes raises, or nothing when it reads.
template <class Family>
std::optional<CArchiveException::Cause> ReadFailure(const FormBytes& bytes) {
    CArchiveReader ar(bytes);
    try {
        ReadForeign<Family>(ar);
    } catch (const CArchiveException& e) {
        return e.GetCause();
    }
    return std::nullopt;
}

// The form of obj is exactly `expected`; it reads back into an object of the same class
// equal to obj (by `same`), which writes the same bytes again; and every cut-off prefix
// throws EndOfFile.
template <class T, class Family = T>
void CheckForm(const T& obj, const FormBytes& expected,
               const std::function<void(const T&, const T&)>& same) {
    const FormBytes bytes = WriteOne<Family>(obj);
    EXPECT_EQ(bytes, expected);
    const std::unique_ptr<Family> back = ReadOne<Family>(bytes);
    const T* typed = dynamic_cast<const T*>(back.get());
    ASSERT_NE(typed, nullptr);
    same(obj, *typed);
    EXPECT_EQ(WriteOne<Family>(*back), bytes);
    for (size_t n = 0; n < bytes.size(); ++n) {
        const FormBytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(ReadFailure<Family>(prefix), CArchiveException::Cause::EndOfFile)
            << "prefix of " << n << " bytes";
    }
}

}  // namespace kino::model::test
