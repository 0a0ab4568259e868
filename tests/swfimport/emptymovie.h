/*
 * Asserts that a movie holds only what a failed read may leave: the frame list and every
 * dictionary checked here empty, no JPEG tables, and each header value equal to that of a
 * default-constructed movie.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/movie.h"

namespace kino::swfimport::test {

// What a failed read leaves: nothing, and the header values of a new movie.
inline void ExpectEmpty(const engine::CMovie& movie) {
    // A default-constructed movie supplies the expected header values, so none of them are written
    // out here.
    const engine::CMovie fresh;
    EXPECT_TRUE(movie.m_frames.empty());
    EXPECT_TRUE(movie.m_shapes.empty());
    EXPECT_TRUE(movie.m_sprites.empty());
    EXPECT_TRUE(movie.m_morphShapes.empty());
    EXPECT_TRUE(movie.m_fonts.empty());
    EXPECT_TRUE(movie.m_texts.empty());
    EXPECT_TRUE(movie.m_bitmaps.empty());
    EXPECT_TRUE(movie.m_buttons.empty());
    EXPECT_TRUE(movie.m_sounds.empty());
    EXPECT_TRUE(movie.m_editTexts.empty());
    // The JPEG tables sit behind a pointer apart from the dictionaries and must be cleared as
    // well.
    EXPECT_EQ(movie.m_jpegTables, nullptr);
    EXPECT_EQ(movie.m_width, fresh.m_width);
    EXPECT_EQ(movie.m_height, fresh.m_height);
    EXPECT_EQ(movie.m_frameRate, fresh.m_frameRate);
    EXPECT_EQ(movie.m_frameCount, fresh.m_frameCount);
    EXPECT_EQ(movie.m_bgRed, fresh.m_bgRed);
    EXPECT_EQ(movie.m_bgGreen, fresh.m_bgGreen);
    EXPECT_EQ(movie.m_bgBlue, fresh.m_bgBlue);
    EXPECT_EQ(movie.m_swfVersion, fresh.m_swfVersion);
    EXPECT_EQ(movie.m_frameRate88, fresh.m_frameRate88);
    EXPECT_EQ(movie.m_stage, fresh.m_stage);
}

}  // namespace kino::swfimport::test
