#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "swf/swfstream.h"
#include "swf/swftag.h"

namespace kino::swf {

// Collects the tags of one movie in output order and writes the SWF 5 file. Each tag
// is written into the movie stream as it is added and its writer dropped at once, so
// a long movie never holds thousands of writer objects. Once a file is opened, the
// stream goes to it in slices as it grows, so that a large movie is never held in
// memory whole; the header is filled in last.
class CSwfMovieWriter {
public:
    CSwfMovieWriter();
    ~CSwfMovieWriter();
    CSwfMovieWriter(const CSwfMovieWriter&) = delete;
    CSwfMovieWriter& operator=(const CSwfMovieWriter&) = delete;

    // Starts the file for path: written beside it and renamed over it by Write, so that
    // a failed write leaves neither a partial movie nor a damaged earlier one. False
    // when the file cannot be created; tags then stay in memory and Write fails.
    bool Open(const std::string& path);

    // Takes the tag, counts it when it is a ShowFrame, and writes it; null is ignored.
    void Add(std::unique_ptr<CSwfTag> tag);

    // width and height in twips, rate in whole frames per second. Opens path first when
    // Open was not called. Returns false when the file could not be written; then no
    // file (and no partial file) is left at path.
    bool Write(const std::string& path, int32_t width, int32_t height, int rate);

    // The whole file as bytes, for tests and in-memory use (not after Open).
    std::vector<uint8_t> WriteToBytes(int32_t width, int32_t height, int rate);

    int32_t FrameCount() const { return frameCount_; }
    int32_t TagCount() const { return tagCount_; }

private:
    // Appends the End tag and builds the header; only the first call does anything.
    void Finish(int32_t width, int32_t height, int rate);
    // Sends what the stream holds to the open file.
    void Drain();
    void Abandon();

    CSwfStream movie_;
    std::vector<uint8_t> header_;
    int32_t frameCount_ = 0;
    int32_t tagCount_ = 0;
    bool finished_ = false;
    std::FILE* file_ = nullptr;
    std::string tempPath_;
    int64_t drained_ = 0;  // bytes already in the file
    bool fileOk_ = true;
};

}  // namespace kino::swf
