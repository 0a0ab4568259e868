/*
 * Checks that FileNamePart keeps the part after the last backslash or forward slash, and the whole
 * path when there is none. It gives an empty name for a trailing slash or an empty path.
 */
#include <gtest/gtest.h>

#include "model/filename.h"

TEST(FileName, CutsAtTheLastSlashOfEitherKind) {
    struct Case { const char* path; const char* name; };
    for (const Case& c : {Case{"C:\\Shows\\intro.jpg", "intro.jpg"}, Case{"/home/a/b.mp3", "b.mp3"},
                          Case{"mixed/dir\\x.swf", "x.swf"}, Case{"plain.krm", "plain.krm"},
                          Case{"trailing\\", ""}, Case{"", ""}}) {
        EXPECT_EQ(kino::model::FileNamePart(c.path), c.name) << c.path;
    }
}
