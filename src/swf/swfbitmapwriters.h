#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "swf/swftag.h"

namespace kino::swf {

class CDefineBits;

// Tag writers of the bitmap characters and the JPEG tables. The JPEG writers keep
// views of the model's bytes and pass them on as stream chunks, never copying them:
// the bytes must stay alive and unchanged until the movie file is written.

// DefineBits (code 6): image data that relies on the movie's JPEGTables tag.
class CSwfDefineBits : public CSwfDefinitionTag {
public:
    explicit CSwfDefineBits(std::span<const uint8_t> data) : data_(data) {}
    void Write(CSwfStream& out) override;

private:
    std::span<const uint8_t> data_;
};

// DefineBitsJPEG2 (code 21): the bitmap's own tables (optional) and its image data,
// each framed by start-of-image and end-of-image markers.
class CSwfDefineBitsJPEG2 : public CSwfDefinitionTag {
public:
    CSwfDefineBitsJPEG2(std::span<const uint8_t> tables, std::span<const uint8_t> data)
        : tables_(tables), data_(data) {}
    void Write(CSwfStream& out) override;

private:
    std::span<const uint8_t> tables_;
    std::span<const uint8_t> data_;
};

// DefineBitsJPEG3 (code 35): the JPEG part as in DefineBitsJPEG2, preceded by its
// byte count and followed by the zlib-compressed alpha channel.
class CSwfDefineBitsJPEG3 : public CSwfDefinitionTag {
public:
    CSwfDefineBitsJPEG3(std::span<const uint8_t> tables, std::span<const uint8_t> data,
                        std::span<const uint8_t> alpha)
        : tables_(tables), data_(data), alpha_(alpha) {}
    void Write(CSwfStream& out) override;

private:
    std::span<const uint8_t> tables_;
    std::span<const uint8_t> data_;
    std::span<const uint8_t> alpha_;
};

// DefineBitsLossless (code 20) or, with alpha, DefineBitsLossless2 (code 36). The
// colour table and pixel rows are compressed once, at construction, into a buffer
// shared with the chunks it goes out as, so it lives as long as they do.
class CSwfDefineBitsLossless : public CSwfDefinitionTag {
public:
    CSwfDefineBitsLossless(const CDefineBits& bits, bool alpha);
    void Write(CSwfStream& out) override;

private:
    bool alpha_;
    uint8_t format_;
    uint16_t width_;
    uint16_t height_;
    int32_t colorCount_;  // entries written; 0 for formats without a colour table
    std::shared_ptr<std::vector<uint8_t>> compressed_;
};

// JPEGTables (code 8): the encoding tables shared by the movie's DefineBits tags.
class CSwfJPEGTables : public CSwfTag {
public:
    explicit CSwfJPEGTables(std::span<const uint8_t> data) : data_(data) {}
    void Write(CSwfStream& out) override;

private:
    std::span<const uint8_t> data_;
};

}  // namespace kino::swf
