#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "swf/swftag.h"

namespace kino::swf {

// Collects the tags of one movie in output order and writes the SWF 5 file. Each tag
// is written into the movie stream as it is added and its writer dropped at once, so
// a long movie never holds thousands of writer objects; payload chunks stay with
// the stream until the file is written.
class CSwfMovieWriter {
public:
    CSwfMovieWriter();

    // Takes the tag, counts it when it is a ShowFrame, and writes it; null is ignored.
    void Add(std::unique_ptr<CSwfTag> tag);

    // width and height in twips, rate in whole frames per second. Returns false when
    // the file could not be written; then no file (and no partial file) is left at path.
    bool Write(const std::string& path, int32_t width, int32_t height, int rate);

    // The whole file as bytes, for tests and in-memory use.
    std::vector<uint8_t> WriteToBytes(int32_t width, int32_t height, int rate);

    int32_t FrameCount() const { return frameCount_; }
    int32_t TagCount() const { return tagCount_; }

private:
    // Appends the End tag and fills in the header; only the first call does anything.
    void Finish(int32_t width, int32_t height, int rate);

    CSwfStream movie_;
    int32_t frameCount_ = 0;
    int32_t tagCount_ = 0;
    bool finished_ = false;
};

}  // namespace kino::swf
