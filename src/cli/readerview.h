#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/infotree.h"
#include "engine/movie.h"

namespace kino::cli {

// The movie the SWF reader makes of a file's bytes, its characters numbered from 1 in
// the order of their definitions; nullptr when the reader refuses the file.
std::unique_ptr<engine::CMovie> ReadSwfMovie(const std::vector<uint8_t>& file);

// The closing section of `kinorama dump`: the movie as the reader sees it, every
// character with its new id and what it holds, then each frame's placements and
// removals (a sprite's frames below the sprite). One line when the reader refuses
// the file.
std::string DescribeReadMovie(const std::vector<uint8_t>& file);
std::string ReadMovieText(const engine::CMovie& movie);

// The same movie as a tree for `kinorama dump --json`: header values, the characters in
// id order (a sprite with its frames) and the frames of the movie.
CInfoNode ReadMovieInfo(const engine::CMovie& movie);

}  // namespace kino::cli
