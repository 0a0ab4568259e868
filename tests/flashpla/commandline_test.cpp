// FlashPla's command line: a movie or none, the snapshot flags, and what it refuses.

#include <gtest/gtest.h>

#include "flashpla/commandline.h"

namespace kino::flashpla {
namespace {

// Each case parses one argument list and checks every getter. Ticks stays 0 unless --ticks gives a
// number. IsSnapshot must agree with whether the snapshot path is non-empty.
TEST(CommandLine, AcceptsAMovieOrNoneWithOrWithoutASnapshot) {
    struct Case {
        std::vector<std::string> args;
        std::string movie;
        std::string snapshot;
        int64_t ticks;
    };
    // Options may come before or after the movie. "--" makes the next argument the movie even when
    // it starts with a dash, and a lone "-" is taken as a movie name. The cases accept tick counts
    // from 0 up to 1'000'000.
    const std::vector<Case> cases = {
        {{}, "", "", 0},
        {{"movie.swf"}, "movie.swf", "", 0},
        {{"movie.swf", "--snapshot", "out.png"}, "movie.swf", "out.png", 0},
        {{"--snapshot", "out.png", "movie.swf", "--ticks", "12"}, "movie.swf", "out.png", 12},
        {{"--snapshot", "out.png", "--ticks", "0"}, "", "out.png", 0},
        {{"--ticks", "1000000", "--snapshot", "out.png"}, "", "out.png", 1'000'000},
        {{"--", "-odd name.swf"}, "-odd name.swf", "", 0},
        {{"-"}, "-", "", 0},
    };
    for (const Case& c : cases) {
        // Prints the argument list, so a failure can be tied to its case among the loop's passes.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CCommandLine line;
        // ASSERT ends this case on a refused parse, so the getters are never checked on a failed
        // line; Error() shows why it was refused.
        ASSERT_TRUE(line.Parse(c.args)) << line.Error();
        EXPECT_EQ(line.Movie(), c.movie);
        EXPECT_EQ(line.Snapshot(), c.snapshot);
        EXPECT_EQ(line.IsSnapshot(), !c.snapshot.empty());
        EXPECT_EQ(line.Ticks(), c.ticks);
        EXPECT_FALSE(line.WantsHelp());
    }
}

TEST(CommandLine, RefusesWhatMakesNoSense) {
    // Refused here: two movies, --snapshot with no path or an empty one, and --ticks with no
    // value, a negative one, one above 1'000'000, one too large for int64_t, trailing letters or
    // an empty value. Also refused are --ticks without --snapshot, an unknown option and an empty
    // movie name.
    const std::vector<std::vector<std::string>> cases = {
        {"a.swf", "b.swf"},
        {"--snapshot"},
        {"--snapshot", ""},
        {"--snapshot", "out.png", "--ticks"},
        {"--snapshot", "out.png", "--ticks", "-1"},
        {"--snapshot", "out.png", "--ticks", "1000001"},
        {"--snapshot", "out.png", "--ticks", "99999999999999999999"},
        {"--snapshot", "out.png", "--ticks", "12x"},
        {"--snapshot", "out.png", "--ticks", ""},
        {"a.swf", "--ticks", "3"},
        {"--fullscreen"},
        {""},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        CCommandLine line;
        EXPECT_FALSE(line.Parse(args));
        // Every refusal must also leave a message behind.
        EXPECT_FALSE(line.Error().empty());
    }
}

// A second Parse drops all that the first one set. After --help the movie, snapshot and ticks are
// empty or 0 again, and a failed parse clears WantsHelp too.
TEST(CommandLine, AParseStartsAfresh) {
    CCommandLine line;
    ASSERT_TRUE(line.Parse({"a.swf", "--snapshot", "x.png", "--ticks", "4"}));
    ASSERT_TRUE(line.Parse({"--help"}));
    EXPECT_TRUE(line.WantsHelp());
    EXPECT_EQ(line.Movie(), "");
    EXPECT_FALSE(line.IsSnapshot());
    EXPECT_EQ(line.Ticks(), 0);
    EXPECT_FALSE(line.Parse({"--bad"}));
    EXPECT_FALSE(line.WantsHelp());
}

}  // namespace
}  // namespace kino::flashpla
