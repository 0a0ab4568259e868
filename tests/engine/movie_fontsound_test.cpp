#include <gtest/gtest.h>

#include "engine/movie.h"

using namespace kino::swf;
using kino::engine::CMovie;

namespace {

template <class T>
T* Add(std::vector<std::unique_ptr<T>>& dictionary, int16_t id) {
    dictionary.push_back(std::make_unique<T>());
    dictionary.back()->m_id = id;
    return dictionary.back().get();
}

// Fonts, texts and sounds share the movie's id space with the other definitions.
TEST(MovieFontsTextsSounds, AreFoundClearedAndMergedLikeOtherDefinitions) {
    CMovie movie;
    CDefineFont* font = Add(movie.m_fonts, 4);
    CDefineText* text = Add(movie.m_texts, 5);
    CDefineSound* sound = Add(movie.m_sounds, 6);
    EXPECT_EQ(movie.FindDefinition(4), font);
    EXPECT_EQ(movie.FindDefinition(5), text);
    EXPECT_EQ(movie.FindDefinition(6), sound);
    EXPECT_EQ(movie.FindDefinition(7), nullptr);

    font->m_written = text->m_written = sound->m_written = 1;
    EXPECT_TRUE(movie.IsDefinitionWritten(6));
    movie.ClearWrittenFlags();
    EXPECT_EQ(font->m_written, 0);
    EXPECT_EQ(text->m_written, 0);
    EXPECT_EQ(sound->m_written, 0);

    // A merge copies the fonts and texts of an imported movie; it never has sounds of
    // its own to give.
    CMovie target;
    target.MergeDefinitions(movie);
    ASSERT_EQ(target.m_fonts.size(), 1u);
    ASSERT_EQ(target.m_texts.size(), 1u);
    EXPECT_TRUE(target.m_sounds.empty());
    EXPECT_NE(target.m_fonts[0].get(), font);
    EXPECT_EQ(target.FindDefinition(4), target.m_fonts[0].get());
    EXPECT_EQ(target.FindDefinition(5), target.m_texts[0].get());
}

}  // namespace
