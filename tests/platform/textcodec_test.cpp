/*
 * Checks that Cp1252ToUtf8 leaves ASCII alone, turns Latin-1 bytes and the 0x80 to 0x9F
 * punctuation into UTF-8, gives U+FFFD for an undefined byte, and keeps NUL.
 */
#include <gtest/gtest.h>

#include "platform/textcodec.h"

namespace kino::platform {
namespace {

TEST(Cp1252ToUtf8, MapsEveryRangeOfTheCodePage) {
    const struct {
        // The fields are std::string, so the last case's embedded NUL survives.
        std::string in, out;
    } cases[] = {
        {"Scene 1", "Scene 1"},
        {std::string("caf\xE9", 4), "caf\xC3\xA9"},                  // Latin-1 range
        {std::string("\x80 \x99", 3), "\xE2\x82\xAC \xE2\x84\xA2"},  // euro, trade mark
        {std::string("\x81", 1), "\xEF\xBF\xBD"},                   // undefined
        {std::string("a\0b", 3), std::string("a\0b", 3)},            // NUL kept
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1252ToUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kino::platform
