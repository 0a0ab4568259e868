#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kino::publish {

// The movie as the hosting service takes it inside the publish request: the line
// "begin 665 NAME", then one line per chunk of 4095 bytes ("COUNT#" and the chunk's bytes,
// three to four characters of 6 bits + 32), then "'\nend\n". There are length / 4095 + 1
// chunks, so the last may be empty ("0#"). A last group that runs past its chunk is
// completed with zero bytes; the receiver goes by the chunk's count.
std::string EncodeMovie(std::span<const uint8_t> bytes, const std::string& name);

// The same for a file: the name is the file's name without folder. False when the file
// cannot be read.
bool EncodeMovieFile(const std::string& path, std::string& out);

}  // namespace kino::publish
