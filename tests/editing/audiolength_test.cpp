// The audio page's length put into the scene duration.

#include "editing/audiolength.h"

#include <gtest/gtest.h>

#include <utility>

#include "sessionfixture.h"

namespace kino::editing::test {
namespace {

// Each pair is the input and the expected text. The point goes three digits from the right, with
// zeros padded in front, so "45" becomes "0.045". Empty text, a letter inside or a minus sign
// gives an empty result.
TEST(AudioLengthTest, MillisecondsBecomeSecondsBeforeTheLastThreeDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"12345", "12.345"}, {"1000", "1.000"}, {"999", "0.999"}, {"45", "0.045"},
        {"0", "0.000"},      {"", ""},          {"12a45", ""},    {"-1000", ""},
    };
    for (const auto& [length, seconds] : cases) EXPECT_EQ(AudioLengthSeconds(length), seconds) << length;
}

class AudioLengthSessionTest : public SessionTest {};

// The seconds text from AudioLengthSeconds goes straight into SetSceneDuration, so "12345" ends as
// a first-scene duration of 12.345.
TEST_F(AudioLengthSessionTest, TheLengthSetsTheSceneDurationAsOneStep) {
    ASSERT_TRUE(session_.SetSceneDuration(AudioLengthSeconds("12345")).changed);
    EXPECT_DOUBLE_EQ(session_.Project().m_scenes.front()->m_duration, 12.345);
}

}  // namespace
}  // namespace kino::editing::test
