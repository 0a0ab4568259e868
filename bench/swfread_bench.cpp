// Reads a large SWF file with the import's reader: its time and its peak memory.
//
// `make` writes the file with the project's own model and writer, about 50 MB: 24,000
// shapes (solid, gradient and bitmap fills, lines, straight and curved edges), 12 fonts of
// 256 glyphs (half DefineFont with DefineFontInfo, half DefineFont2 with layout), 5,000
// texts, 128 JPEG bitmaps of noise, 32 lossless bitmaps of noise (so that zlib cannot
// shrink them; 32-bit and colour-mapped, both tags), 1,000 sprites of 4 frames, and 3,000
// frames that place, move and remove them.
// `read` reads it three times, each into a fresh movie, in a process that did not make it,
// and prints the best wall time, the file size and the peak resident memory divided by
// the file size (the goal is at most 3). bench/swfread_compare.sh sets the time against
// swf-parser's.
//
// `make FILE --no-jpeg` writes the same movie with 32-bit noise bitmaps of the same size in
// place of the JPEG ones: swf-parser looks for the size of a JPEG with a scan whose time
// grows with the square of the JPEG's length (46 s for one 200 kB picture), which makes
// it unusable as a yardstick for the JPEG file.
//
// usage: swfread_bench make FILE [--no-jpeg]
//        swfread_bench read FILE

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/movie.h"
#include "platform/imagecodec.h"
#include "swf/fillstyle.h"
#include "swf/linestyle.h"
#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swf/shaperecord.h"
#include "swfimport/swfreader.h"

using namespace kino::swf;
using kino::engine::CMovie;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kJpegBitmaps = 128;
constexpr int kJpegSide = 512;
constexpr int kLosslessBitmaps = 32;
constexpr int kLosslessSide = 512;
constexpr int kShapes = 24000;
constexpr int kFonts = 12;
constexpr int kGlyphs = 256;
constexpr int kTexts = 5000;
constexpr int kSprites = 1000;
constexpr int kSpriteFrames = 4;
constexpr int kSpritePlaces = 3;  // shapes per sprite frame
constexpr int kFrames = 3000;

// A fixed stream of pseudo-random numbers, the same on every run.
class Noise {
public:
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int32_t Range(int32_t from, int32_t to) { return from + static_cast<int32_t>(Next() % uint32_t(to - from + 1)); }

private:
    uint32_t state_ = 0x9E3779B9u;
};

std::vector<uint8_t> NoiseBytes(Noise& noise, size_t n) {
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(noise.Next() >> 24);
    return bytes;
}

std::unique_ptr<CDefineBits> JpegBitmap(Noise& noise, int16_t id) {
    kino::platform::RgbImage image;
    image.width = image.height = kJpegSide;
    image.pixels = NoiseBytes(noise, size_t{kJpegSide} * kJpegSide * 3);
    auto bits = std::make_unique<CDefineBits>(uint8_t{2}, 0);
    bits->m_id = id;
    bits->m_data = kino::platform::EncodeJpeg(image, 85);
    return bits;
}

// Even ones 32-bit, odd ones colour-mapped with 256 colours; the tag alternates in pairs.
std::unique_ptr<CDefineBits> LosslessBitmap(Noise& noise, int16_t id, int index) {
    auto bits = std::make_unique<CDefineBits>(uint8_t(index / 2 % 2 == 0 ? 2 : 1), 1);
    bits->m_id = id;
    bits->m_width = bits->m_height = kLosslessSide;
    const size_t pixels = size_t{kLosslessSide} * kLosslessSide;
    if (index % 2 == 0) {
        bits->m_format = 5;
        bits->m_data = NoiseBytes(noise, pixels * 4);
        if (bits->m_version == 2)
            for (size_t i = 0; i < pixels; ++i) bits->m_data[i * 4] = 0xFF;  // opaque, premultiplied
    } else {
        bits->m_format = 3;
        bits->m_colorCount = 256;
        (bits->m_version == 2 ? bits->m_paletteRgba : bits->m_paletteRgb) =
            NoiseBytes(noise, 256u * (bits->m_version == 2 ? 4 : 3));
        bits->m_data = NoiseBytes(noise, pixels);  // 512 is a multiple of 4: no row padding
    }
    return bits;
}

std::unique_ptr<CFillStyle> Fill(Noise& noise, int kind, int16_t bitmapId) {
    auto fill = std::make_unique<CFillStyle>(noise.Next() | 0xFF000000u);
    if (kind == 1) {
        fill->m_type = noise.Next() % 2 ? kFillLinearGradient : kFillRadialGradient;
        fill->m_matrix.m_hasScale = 1;
        fill->m_matrix.m_scaleX = fill->m_matrix.m_scaleY = noise.Range(0x2000, 0x20000);
        fill->m_matrix.m_translateX = noise.Range(0, 4000);
        const int stops = noise.Range(2, 6);
        for (int s = 0; s < stops; ++s)
            fill->m_gradient.push_back({uint8_t(s * 255 / (stops - 1)), SwfRgba::FromPacked(noise.Next())});
    } else if (kind == 2) {
        fill->m_type = noise.Next() % 2 ? kFillClippedBitmap : kFillRepeatingBitmap;
        fill->m_bitmapId = bitmapId;
        fill->m_matrix.m_hasScale = 1;
        fill->m_matrix.m_scaleX = fill->m_matrix.m_scaleY = 20 << 16;  // one pixel a twentieth of a pixel
    }
    return fill;
}

// A closed outline of straight and curved edges around the shape's start point.
std::unique_ptr<CDefineShape> Shape(Noise& noise, int16_t id, int kind, int16_t bitmapId) {
    auto shape = std::make_unique<CDefineShape>();
    shape->m_id = id;
    auto& styles = shape->m_styles;
    styles.m_fillStyles.push_back(Fill(noise, kind, bitmapId));
    if (noise.Next() % 2) {
        auto line = std::make_unique<CLineStyle>();
        line->m_width = uint8_t(noise.Range(20, 100));
        line->m_color = SwfRgba::FromPacked(noise.Next() | 0xFF000000u);
        styles.m_lineStyles.push_back(std::move(line));
    }
    const int32_t x0 = noise.Range(0, 4000), y0 = noise.Range(0, 4000);
    auto start = std::make_unique<CStyleChangeRecord>();
    start->m_hasMoveTo = 1;
    start->m_moveX = x0;
    start->m_moveY = y0;
    start->m_hasFillStyle0 = 1;
    start->m_fillStyle0 = 1;
    if (!styles.m_lineStyles.empty()) {
        start->m_hasLineStyle = 1;
        start->m_lineStyle = 1;
    }
    styles.m_records.push_back(std::move(start));
    int32_t x = x0, y = y0, xMin = x0, xMax = x0, yMin = y0, yMax = y0;
    auto grow = [&](int32_t px, int32_t py) {
        xMin = std::min(xMin, px), xMax = std::max(xMax, px);
        yMin = std::min(yMin, py), yMax = std::max(yMax, py);
    };
    const int edges = noise.Range(6, 14);
    for (int e = 0; e < edges; ++e) {
        const int32_t dx = noise.Range(-800, 800), dy = noise.Range(-800, 800);
        if (e % 2) {
            const int32_t cx = noise.Range(-400, 400), cy = noise.Range(-400, 400);
            styles.m_records.push_back(std::make_unique<CCurvedEdgeRecord>(cx, cy, dx - cx, dy - cy));
            grow(x + cx, y + cy);
        } else {
            styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(dx, dy));
        }
        x += dx;
        y += dy;
        grow(x, y);
    }
    styles.m_records.push_back(std::make_unique<CStraightEdgeRecord>(x0 - x, y0 - y));
    styles.m_records.push_back(std::make_unique<CShapeRecord>());
    shape->m_bounds = {xMin - 50, xMax + 50, yMin - 50, yMax + 50};
    return shape;
}

std::unique_ptr<CShape> Glyph(Noise& noise) {
    auto glyph = std::make_unique<CShape>();
    const int contours = noise.Range(1, 3);
    for (int c = 0; c < contours; ++c) {
        auto move = std::make_unique<CStyleChangeRecord>();
        move->m_hasMoveTo = 1;
        move->m_moveX = noise.Range(0, 800);
        move->m_moveY = noise.Range(-800, 0);
        move->m_hasFillStyle1 = 1;
        move->m_fillStyle1 = 1;
        glyph->m_records.push_back(std::move(move));
        int32_t sumX = 0, sumY = 0;
        const int edges = noise.Range(4, 10);
        for (int e = 0; e < edges; ++e) {
            const int32_t cx = noise.Range(-200, 200), cy = noise.Range(-200, 200);
            const int32_t ax = noise.Range(-200, 200), ay = noise.Range(-200, 200);
            glyph->m_records.push_back(std::make_unique<CCurvedEdgeRecord>(cx, cy, ax, ay));
            sumX += cx + ax;
            sumY += cy + ay;
        }
        glyph->m_records.push_back(std::make_unique<CStraightEdgeRecord>(-sumX, -sumY));
    }
    glyph->m_records.push_back(std::make_unique<CShapeRecord>());
    return glyph;
}

std::unique_ptr<CDefineFont> Font(Noise& noise, int16_t id, int index) {
    auto font = std::make_unique<CDefineFont>("Bench " + std::to_string(index), uint8_t(index % 2), 0);
    font->m_id = id;
    font->m_version = uint8_t(index % 2 == 0 ? 1 : 2);
    for (int g = 0; g < kGlyphs; ++g) font->m_glyphs.push_back(Glyph(noise));
    if (font->m_version == 1) {
        font->m_fontInfo.m_fontId = id;
        font->m_fontInfo.m_name = font->m_name;
        for (int g = 0; g < kGlyphs; ++g) font->m_fontInfo.m_codes.push_back(uint16_t(g));
    } else {
        font->m_ascent = 900;
        font->m_descent = 200;
        font->m_leading = 40;
        for (int g = 0; g < kGlyphs; ++g) {
            font->m_codes.push_back(uint16_t(g));
            font->m_advances.push_back(int16_t(noise.Range(300, 1100)));
            font->m_glyphBounds.push_back({0, noise.Range(300, 1000), -900, 200});
        }
        for (int k = 0; k < 64; ++k) {
            auto pair = std::make_unique<CKerningRecord>();
            pair->m_code1 = int16_t(noise.Range(32, 127));
            pair->m_code2 = int16_t(noise.Range(32, 127));
            pair->m_adjustment = int16_t(noise.Range(-100, 100));
            font->m_kerning.push_back(std::move(pair));
        }
    }
    return font;
}

std::unique_ptr<CDefineText> Text(Noise& noise, int16_t id, int16_t fontId, int index) {
    auto text = std::make_unique<CDefineText>();
    text->m_id = id;
    text->m_version = uint8_t(index % 2 == 0 ? 1 : 2);
    const int lines = noise.Range(1, 3);
    for (int l = 0; l < lines; ++l) {
        auto style = std::make_unique<CTextStyleChangeRecord>();
        style->m_hasFont = 1;
        style->m_fontId = fontId;
        style->m_textHeight = int16_t(noise.Range(200, 600));
        style->m_hasColor = 1;
        style->m_color = SwfRgba::FromPacked(noise.Next() | 0xFF000000u);
        style->m_hasXOffset = style->m_hasYOffset = 1;
        style->m_xOffset = 0;
        style->m_yOffset = int16_t(600 * (l + 1));
        text->m_records.push_back(std::move(style));
        auto run = std::make_unique<CTextGlyphRecord>();
        const int glyphs = noise.Range(8, 30);
        for (int g = 0; g < glyphs; ++g) {
            auto entry = std::make_unique<CGlyphEntry>();
            entry->m_index = noise.Range(0, kGlyphs - 1);
            entry->m_advance = noise.Range(100, 400);
            run->m_glyphs.push_back(std::move(entry));
        }
        text->m_records.push_back(std::move(run));
    }
    text->m_bounds = {0, 9000, 0, 600 * (lines + 1)};
    return text;
}

std::unique_ptr<CPlaceObject> Place(Noise& noise, int16_t depth, int16_t character) {
    auto place = std::make_unique<CPlaceObject>();
    place->m_depth = depth;
    if (character >= 0) {
        place->m_hasCharacter = 1;
        place->m_characterId = character;
    } else {
        place->m_move = 1;
    }
    place->m_hasMatrix = 1;
    place->m_matrix.m_hasScale = 1;
    place->m_matrix.m_scaleX = noise.Range(0x4000, 0x20000);
    place->m_matrix.m_scaleY = noise.Range(0x4000, 0x20000);
    if (noise.Next() % 4 == 0) {
        place->m_matrix.m_hasRotate = 1;
        place->m_matrix.m_rotateSkew0 = noise.Range(-0x8000, 0x8000);
        place->m_matrix.m_rotateSkew1 = -place->m_matrix.m_rotateSkew0;
    }
    place->m_matrix.m_translateX = noise.Range(0, 12000);
    place->m_matrix.m_translateY = noise.Range(0, 9000);
    place->m_hasCxform = 1;
    place->m_cxform.m_hasMult = 1;
    place->m_cxform.m_multA = noise.Range(64, 256);
    return place;
}

// Stands in for a JPEG bitmap where one is not wanted: 32-bit noise of about its size.
std::unique_ptr<CDefineBits> JpegSizedLossless(Noise& noise, int16_t id) {
    auto bits = std::make_unique<CDefineBits>(uint8_t{2}, 1);
    bits->m_id = id;
    bits->m_format = 5;
    bits->m_width = 256;
    bits->m_height = 192;
    bits->m_data = NoiseBytes(noise, size_t{256} * 192 * 4);
    return bits;
}

void BuildMovie(CMovie& movie, bool jpeg) {
    Noise noise;
    movie.m_width = 640;
    movie.m_height = 480;
    int16_t nextId = 1;
    std::vector<int16_t> bitmapIds;
    for (int i = 0; i < kJpegBitmaps; ++i) {
        movie.m_bitmaps.push_back(jpeg ? JpegBitmap(noise, nextId) : JpegSizedLossless(noise, nextId));
        bitmapIds.push_back(nextId++);
    }
    for (int i = 0; i < kLosslessBitmaps; ++i) {
        movie.m_bitmaps.push_back(LosslessBitmap(noise, nextId, i));
        bitmapIds.push_back(nextId++);
    }
    std::vector<int16_t> shapeIds;
    for (int i = 0; i < kShapes; ++i) {
        const int16_t bitmap = bitmapIds[size_t(i / 3) % bitmapIds.size()];
        movie.m_shapes.push_back(Shape(noise, nextId, i % 3, bitmap));
        shapeIds.push_back(nextId++);
    }
    std::vector<int16_t> fontIds;
    for (int i = 0; i < kFonts; ++i) {
        movie.m_fonts.push_back(Font(noise, nextId, i));
        fontIds.push_back(nextId++);
    }
    std::vector<int16_t> textIds;
    for (int i = 0; i < kTexts; ++i) {
        movie.m_texts.push_back(Text(noise, nextId, fontIds[size_t(i) % fontIds.size()], i));
        textIds.push_back(nextId++);
    }
    // Sprites take the first shapes; the frames place the others, every text and sprite.
    size_t shape = 0;
    std::vector<int16_t> spriteIds;
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = std::make_unique<CSprite>();
        sprite->m_id = nextId;
        for (int f = 0; f < kSpriteFrames; ++f) {
            auto frame = std::make_unique<CFrame>();
            for (int p = 0; p < kSpritePlaces; ++p) {
                const int16_t depth = int16_t(p + 1);
                if (f > 0) frame->m_removes.push_back(std::make_unique<CRemoveObject>(depth, 2, int16_t{0}));
                frame->m_places.push_back(Place(noise, depth, shapeIds[shape++ % shapeIds.size()]));
            }
            sprite->m_frames.push_back(std::move(frame));
        }
        movie.m_sprites.push_back(std::move(sprite));
        spriteIds.push_back(nextId++);
    }

    // Each frame brings new characters at depths 1 to 6 (four shapes, a text, and a
    // sprite every third frame, else a second text) and moves those at 7 to 12.
    size_t text = 0, sprite = 0;
    for (int f = 0; f < kFrames; ++f) {
        auto frame = std::make_unique<CFrame>();
        std::vector<int16_t> fresh;
        for (int s = 0; s < 4; ++s) fresh.push_back(shapeIds[shape++ % shapeIds.size()]);
        fresh.push_back(textIds[text++ % textIds.size()]);
        fresh.push_back(f % 3 == 0 ? spriteIds[sprite++ % spriteIds.size()] : textIds[text++ % textIds.size()]);
        for (size_t d = 0; d < fresh.size(); ++d) {
            const int16_t depth = int16_t(d + 1);
            if (f > 0) frame->m_removes.push_back(std::make_unique<CRemoveObject>(depth, 2, int16_t{0}));
            frame->m_places.push_back(Place(noise, depth, fresh[d]));
        }
        for (int16_t depth = 7; depth <= 12; ++depth)
            frame->m_places.push_back(Place(noise, depth, f == 0 ? shapeIds[size_t(depth)] : int16_t{-1}));
        movie.m_frames.push_back(std::move(frame));
    }
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Peak resident set size in bytes.
double PeakRssBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// Bytes the allocator has handed out and not had back.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Where the movie's heap goes: each dictionary and the frames, emptied one after another.
std::string MovieParts(CMovie& movie) {
    std::string text;
    auto release = [&text](const char* what, auto& list) {
        const double before = HeapBytes();
        list.clear();
        list.shrink_to_fit();
        char line[64];
        std::snprintf(line, sizeof line, "%s%s %.1f MB", text.empty() ? "" : ", ", what, (before - HeapBytes()) / 1e6);
        text += line;
    };
    release("bitmaps", movie.m_bitmaps);
    release("shapes", movie.m_shapes);
    release("fonts", movie.m_fonts);
    release("texts", movie.m_texts);
    release("sprites", movie.m_sprites);
    release("frames", movie.m_frames);
    return text;
}

int Make(const std::string& path, bool jpeg) {
    CMovie movie;
    BuildMovie(movie, jpeg);
    if (!movie.WriteSwf(path)) {
        std::fprintf(stderr, "swfread_bench: cannot write %s\n", path.c_str());
        return 1;
    }
    size_t characters = movie.m_bitmaps.size() + movie.m_shapes.size() + movie.m_fonts.size() +
                        movie.m_texts.size() + movie.m_sprites.size();
    std::printf("wrote %s: %.1f MB, %zu characters, %zu frames\n", path.c_str(),
                double(std::filesystem::file_size(path)) / 1e6, characters, movie.m_frames.size());
    return 0;
}

int Read(const std::string& path) {
    const double startRss = PeakRssBytes();
    constexpr int kRounds = 3;
    double best = 1e30;
    size_t characters = 0, frames = 0;
    std::string parts;
    const double heapBefore = HeapBytes();
    double modelBytes = 0;
    double peak = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto movie = std::make_unique<CMovie>();
        kino::swfimport::CSwfReader reader(*movie, 1);
        const auto start = Clock::now();
        const bool read = reader.ReadFile(path);
        best = std::min(best, Seconds(start));
        if (!read) {
            std::fprintf(stderr, "swfread_bench: the reader refuses %s\n", path.c_str());
            return 1;
        }
        characters = size_t(reader.NextId() - 1);
        frames = movie->m_frames.size();
        // The file's bytes are gone once the reader returns: what the heap holds now is
        // the movie itself.
        if (round == 0) modelBytes = HeapBytes() - heapBefore;
        // The peak of one read: later rounds start with the heap the first movie left to
        // the allocator, which a program reading one file does not have.
        if (round == 0) peak = PeakRssBytes();
        if (round == kRounds - 1) parts = MovieParts(*movie);
    }
    const double size = double(std::filesystem::file_size(path));
    // The floor under the reader's time: the file's bytes brought into memory, as a
    // zero-filled vector read from the stream.
    double bytesOnly = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytesOnly = std::min(bytesOnly, Seconds(start));
    }
    // The same read from bytes already in memory, as swf-parser is timed.
    double fromMemory = 1e30;
    {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        for (int round = 0; round < kRounds; ++round) {
            auto movie = std::make_unique<CMovie>();
            kino::swfimport::CSwfReader reader(*movie, 1);
            const auto start = Clock::now();
            const bool read = reader.ReadBytes(bytes.data(), bytes.size());
            fromMemory = std::min(fromMemory, Seconds(start));
            if (!read) {
                std::fprintf(stderr, "swfread_bench: the reader refuses the bytes of %s\n", path.c_str());
                return 1;
            }
        }
    }
    std::printf("read %s: %.1f MB, %zu characters, %zu frames\n", path.c_str(), size / 1e6, characters, frames);
    std::printf("best of %d: %.3f s (%.0f MB/s); the file's bytes alone into a vector: %.3f s\n", kRounds, best,
                size / 1e6 / best, bytesOnly);
    std::printf("from bytes already in memory: best of %d: %.3f s\n", kRounds, fromMemory);
    std::printf("peak RSS %.1f MB (%.1f MB before reading), peak / file size %.2f (goal <= 3)\n", peak / 1e6,
                startRss / 1e6, peak / size);
    std::printf("the movie read holds %.1f MB of heap (%.2f x the file size): %s\n", modelBytes / 1e6,
                modelBytes / size, parts.c_str());
    // One line for swfread_compare.sh.
    std::printf("result: seconds %.6f memory_seconds %.6f rss_ratio %.4f\n", best, fromMemory, peak / size);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc >= 3 ? argv[1] : "";
    if (command == "make" && argc == 3) return Make(argv[2], true);
    if (command == "make" && argc == 4 && std::string_view(argv[3]) == "--no-jpeg") return Make(argv[2], false);
    if (command == "read" && argc == 3) return Read(argv[2]);
    std::fprintf(stderr, "usage: swfread_bench make FILE [--no-jpeg]\n       swfread_bench read FILE\n");
    return 2;
}
