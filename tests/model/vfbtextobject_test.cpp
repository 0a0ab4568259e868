#include <gtest/gtest.h>

#include "model/vfbdata.h"
#include "model/vfbtextobject.h"

namespace kino::model {
namespace {

// A text object takes its size from the measured box of its record in the project's
// text library; it keeps its size when there is no owner or no such record.
TEST(TextObjectSize, ComesFromTheRecordsMeasuredBox) {
    CVFBData project;
    auto record = std::make_unique<engine::CTextObject>(4, "Hello", "Arial", 20, 0, 0);
    record->m_boxRight = 1234;
    record->m_boxBottom = 567;
    project.m_manager.GetTextLibrary().AddText(std::move(record));

    CVFBTextObject text;
    text.m_charId = 4;
    text.SetSize();  // no owner yet
    EXPECT_EQ(text.m_width, -1);
    EXPECT_EQ(text.m_height, -1);

    text.m_pOwner = &project;
    text.SetSize();
    EXPECT_EQ(text.m_width, 1234);
    EXPECT_EQ(text.m_height, 567);

    CVFBTextObject unknown;
    unknown.m_pOwner = &project;
    unknown.m_charId = 5;
    unknown.m_width = 10;
    unknown.SetSize();
    EXPECT_EQ(unknown.m_width, 10);
    EXPECT_EQ(unknown.m_height, -1);
}

}  // namespace
}  // namespace kino::model
