#include <gtest/gtest.h>

#include "samplemovies.h"
#include "swffiles.h"

namespace kino::swfimport::test {
namespace {

size_t Definitions(const engine::CMovie& movie) {
    return movie.m_shapes.size() + movie.m_sprites.size() + movie.m_morphShapes.size() +
           movie.m_fonts.size() + movie.m_texts.size() + movie.m_bitmaps.size() +
           movie.m_buttons.size();
}

class RoundTrip : public ::testing::TestWithParam<SampleMovie> {};

// Written, read back from the lowest id and written again: the same bytes, so every
// field the writer puts out came back, every id included.
TEST_P(RoundTrip, WritesTheSameBytesAgain) {
    const SampleMovie& sample = GetParam();
    const auto movie = sample.make();
    const Bytes first = movie->WriteSwfToBytes();

    engine::CMovie again;
    CSwfReader reader(again, sample.firstId);
    ASSERT_TRUE(reader.ReadBytes(first.data(), first.size()));
    EXPECT_EQ(Definitions(again), Definitions(*movie));
    EXPECT_EQ(reader.NextId(), sample.firstId + Definitions(*movie));
    EXPECT_EQ(again.m_frames.size(), movie->m_frames.size());
    EXPECT_EQ(again.WriteSwfToBytes(), first);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoundTrip, ::testing::ValuesIn(SampleMovies()),
                         [](const ::testing::TestParamInfo<SampleMovie>& p) { return p.param.name; });

}  // namespace
}  // namespace kino::swfimport::test
