// Lossless bitmaps are inflated on other threads while the reader goes on: the pixels
// must be the same as when inflated in line, broken ones dropped in order, and the file's
// bytes kept until the bitmaps that need them are done.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "swffiles.h"
#include "swfimport/inflatequeue.h"

namespace kino::swfimport::test {
namespace {

Bytes Noise(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

// Noise does not shrink: the packed bytes are as long as the pixels.
Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 1), Z_OK);
    packed.resize(size);
    return packed;
}

// A 32-bit lossless bitmap of width x height pixels, its header set as the reader sets it.
std::unique_ptr<swf::CDefineBits> Header(uint16_t width, uint16_t height) {
    auto bits = std::make_unique<swf::CDefineBits>(1, 1);
    bits->m_format = 5;
    bits->m_width = static_cast<int16_t>(width);
    bits->m_height = static_cast<int16_t>(height);
    return bits;
}

struct Job {
    Bytes pixels;  // empty: the packed bytes are broken
    Bytes packed;
    std::unique_ptr<swf::CDefineBits> bits;
};

// 24 bitmaps from 1 kB to 256 kB of pixels; every third one's stream is cut short.
std::vector<Job> Jobs() {
    std::vector<Job> jobs;
    for (uint32_t i = 0; i < 24; ++i) {
        const uint16_t side = static_cast<uint16_t>(16 << (i % 4));
        Job job;
        job.pixels = Noise(size_t{side} * side * 4, i);
        job.packed = Deflate(job.pixels);
        if (i % 3 == 2) {
            job.packed.resize(job.packed.size() / 2);
            job.pixels.clear();
        }
        job.bits = Header(side, side);
        jobs.push_back(std::move(job));
    }
    return jobs;
}

TEST(InflateQueue, InflatesEveryJobAndNamesTheBrokenOnesInOrder) {
    for (const size_t workers : {size_t{0}, size_t{1}, size_t{3}}) {
        SCOPED_TRACE(workers);
        std::vector<Job> jobs = Jobs();
        std::vector<const swf::CDefineBits*> broken;
        CInflateQueue queue(workers);
        size_t offset = 0;
        for (Job& job : jobs) {
            queue.Add(job.packed, *job.bits, offset);
            offset += job.packed.size();
            if (job.pixels.empty()) broken.push_back(job.bits.get());
            // Without workers each job is done before Add returns.
            if (workers == 0) {
                EXPECT_EQ(queue.PendingFrom(), SIZE_MAX);
            }
        }
        EXPECT_EQ(queue.Finish(), broken);
        EXPECT_EQ(queue.PendingFrom(), SIZE_MAX);
        for (const Job& job : jobs) {
            EXPECT_EQ(job.bits->m_data, job.pixels);
            EXPECT_TRUE(job.bits->m_paletteRgb.empty());
        }
    }
}

TEST(InflateQueue, CanBeLeftWithJobsStillWaiting) {
    // The reader leaves it so when the file turns out to be broken further on.
    std::vector<Job> jobs = Jobs();
    {
        CInflateQueue queue(2);
        for (Job& job : jobs) queue.Add(job.packed, *job.bits, 0);
    }
    for (const Job& job : jobs) {
        // Jobs that never ran stay empty; those that did are whole.
        if (!job.bits->m_data.empty()) {
            EXPECT_EQ(job.bits->m_data, job.pixels);
        }
    }
}

Bytes LosslessTag(uint16_t fileId, uint16_t width, uint16_t height, const Bytes& packed) {
    return Tag(20, Concat({Word(fileId), {5}, Word(width), Word(height), packed}), true);
}

// A file of some 20 MB of noise bitmaps read from disk: the reader gives the file's pages
// back as it goes, and must keep those of bitmaps not yet inflated. The broken ones are
// dropped and the others keep their order, ids and pixels.
TEST(InflateQueue, ReadFileKeepsThePagesOfBitmapsNotYetInflated) {
    Bytes tags;
    std::vector<Bytes> kept;
    std::vector<int16_t> keptIds;
    constexpr uint16_t kSide = 512;  // 1 MB of pixels each
    for (uint16_t i = 0; i < 20; ++i) {
        Bytes pixels = Noise(size_t{kSide} * kSide * 4, 100u + i);
        Bytes packed = Deflate(pixels);
        if (i % 5 == 3) {
            packed[packed.size() / 2] ^= 0xFF;  // the checksum no longer matches
        } else {
            kept.push_back(std::move(pixels));
            keptIds.push_back(static_cast<int16_t>(i + 1));
        }
        Append(tags, LosslessTag(static_cast<uint16_t>(100 + i), kSide, kSide, packed));
    }
    Append(tags, ShowFrame());
    Append(tags, EndTag());
    const Bytes file = SwfWith(tags);

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kinorama-inflate-" + std::to_string(::getpid()) + ".swf"))
                                 .string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
    }
    engine::CMovie movie;
    CSwfReader reader(movie, 1);
    const bool read = reader.ReadFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(reader.NextId(), 21);
    ASSERT_EQ(movie.m_bitmaps.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(movie.m_bitmaps[i]->m_id, keptIds[i]);
        EXPECT_TRUE(movie.m_bitmaps[i]->m_data == kept[i]) << "bitmap " << i;
    }
}

}  // namespace
}  // namespace kino::swfimport::test
