#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kino::cli {

// Renders a SWF file as text for `kinorama dump`: the header, then one line per tag
// (byte offset, name, code, length and the fields that matter), with the tags of a
// sprite indented below it. Accepts uncompressed (FWS) and zlib-compressed (CWS)
// files. Every read is bounds-checked: a damaged file is reported as "truncated" or
// "invalid" where the damage is found, and the dump goes on or stops cleanly.
std::string DumpSwf(const std::vector<uint8_t>& file);

}  // namespace kino::cli
