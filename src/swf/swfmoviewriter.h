#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "swf/swftag.h"

namespace kino::swf {

// Collects the tag writers of one movie in output order and writes the SWF 5 file.
class CSwfMovieWriter {
public:
    void Add(std::unique_ptr<CSwfTag> tag);

    // width and height in twips, rate in whole frames per second. Returns false when
    // the file could not be written; then no file (and no partial file) is left at path.
    bool Write(const std::string& path, int32_t width, int32_t height, int rate);

    // The whole file as bytes, for tests and in-memory use; resets the id counter too.
    std::vector<uint8_t> WriteToBytes(int32_t width, int32_t height, int rate);

    int32_t FrameCount() const { return frameCount_; }
    const TagList& Tags() const { return tags_; }

private:
    CSwfStream Build(int32_t width, int32_t height, int rate);

    int32_t frameCount_ = 0;
    TagList tags_;
};

}  // namespace kino::swf
