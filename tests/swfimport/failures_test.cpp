// A file the reader cannot make sense of fails as a whole and leaves an empty movie;
// only a lossless bitmap whose pixels cannot be had is dropped alone. Files that end a
// tag list or an action block with what holds them are read. Whatever it is read for,
// the reader accepts and refuses the same files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "emptymovie.h"
#include "malformedfiles.h"
#include "samplemovies.h"
#include "swf/ctdoaction.h"
#include "swffiles.h"

namespace kino::swfimport::test {
namespace {

// A movie that already holds definitions, frames, JPEG tables and header values.
void Fill(engine::CMovie& movie) {
    // Reads the sample named bitmaps into the movie, so that before a failing read it holds JPEG
    // tables and frames that the failure must clear.
    for (const SampleMovie& sample : SampleMovies()) {
        if (sample.name == "bitmaps") {
            ASSERT_TRUE(Read(sample.make()->WriteSwfToBytes(), movie));
        }
    }
    ASSERT_NE(movie.m_jpegTables, nullptr);
    ASSERT_FALSE(movie.m_frames.empty());
}

TEST(SwfReaderFailure, MalformedFileFailsAndEmptiesTheMovie) {
    for (const MalformedFile& m : MalformedFiles()) {
        for (const ReadPurpose purpose : kPurposes) {
            SCOPED_TRACE(m.what + " for " + PurposeName(purpose));
            engine::CMovie movie;
            Fill(movie);
            // Each malformed file brings its own first id; the file that runs out of ids sets it
            // to 0xFFFE.
            CSwfReader reader(movie, m.firstId, purpose);
            EXPECT_FALSE(reader.ReadBytes(m.file.data(), m.file.size()));
            ExpectEmpty(movie);
        }
    }
    // The counter goes on from the ids handed out before the failure.
    engine::CMovie movie;
    // From 0xFFFE the first shape takes 0xFFFE and moves the counter to 0xFFFF. The second shape
    // finds no id left, so the read fails and the counter stays where it got to.
    CSwfReader reader(movie, 0xFFFE);
    const Bytes file = EmptyShapes(2);
    EXPECT_FALSE(reader.ReadBytes(file.data(), file.size()));
    EXPECT_EQ(reader.NextId(), 0xFFFF);
}

TEST(SwfReaderFailure, LimitsLeaveTheFilesJustInsideThemReadable) {
    engine::CMovie nested, oneId;
    // 16 nested sprites read, while 17 are among the malformed files; likewise one shape from
    // 0xFFFE fits where two do not.
    EXPECT_TRUE(Read(NestedSprites(16), nested));
    EXPECT_EQ(nested.m_sprites.size(), 16u);
    CSwfReader reader(oneId, 0xFFFE);
    const Bytes file = EmptyShapes(1);
    EXPECT_TRUE(reader.ReadBytes(file.data(), file.size()));
}

// Where each tag of the movie's own list begins, and where the list's End tag ends.
std::vector<size_t> TopLevelTagStarts(const Bytes& file) {
    // The header is 8 bytes, then a rectangle whose top 5 bits give the width n of its 4 fields,
    // then 4 more bytes. With n = 15 the rectangle takes 65 bits, so 9 bytes, and the first tag
    // starts at 8 + 9 + 4 = 21.
    const size_t rectBits = 5 + 4 * static_cast<size_t>(file[8] >> 3);
    size_t at = 8 + (rectBits + 7) / 8 + 4;
    std::vector<size_t> starts;
    for (;;) {
        starts.push_back(at);
        const unsigned header = file[at] | file[at + 1] << 8;
        // The low 6 bits hold the length, and 63 means a 32-bit length follows.
        size_t length = header & 63u;
        at += 2;
        if (length == 63) {
            length = file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                      static_cast<size_t>(file[at + 3]) << 24;
            at += 4;
        }
        at += length;
        // Code 0, the End tag, closes the list; tags inside sprites are passed over within their
        // parent's length.
        if (header >> 6 == 0) break;
    }
    // The last entry is where the End tag ends, which the caller asserts is the file's size.
    starts.push_back(at);
    return starts;
}

// Reads only the first size bytes of file into movie, numbering from 1.
bool ReadFirst(const Bytes& file, size_t size, engine::CMovie& movie, ReadPurpose purpose) {
    CSwfReader reader(movie, 1, purpose);
    return reader.ReadBytes(file.data(), size);
}

TEST(SwfReaderFailure, TruncationFailsUnlessTheMovieEndsBetweenTwoTags) {
    for (const SampleMovie& sample : SampleMovies()) {
        SCOPED_TRACE(sample.name);
        const Bytes whole = sample.make()->WriteSwfToBytes();
        const std::vector<size_t> boundaries = TopLevelTagStarts(whole);
        ASSERT_EQ(boundaries.back(), whole.size());
        auto isBoundary = [&boundaries](size_t size) {
            return std::find(boundaries.begin(), boundaries.end(), size) != boundaries.end();
        };
        // Reading for playing refuses the same cuts; a large file is checked at every
        // boundary, next to it and at a few thousand cuts between.
        const size_t playStride = std::max<size_t>(1, whole.size() / 2000);
        // The first bytes of the file with a header that claims no more than they hold.
        Bytes patched = whole;
        for (size_t size = 0; size < whole.size(); ++size) {
            const bool between = isBoundary(size);
            // At size 0, size - 1 wraps to the largest size_t, which is never a boundary.
            const bool play = size % playStride == 0 || between || isBoundary(size + 1) ||
                              isBoundary(size - 1);
            // patched keeps all of whole's bytes, and only its length field changes from cut to
            // cut; below 8 bytes that field is not complete, so it is left alone.
            if (size >= 8) patched = WithLength(std::move(patched), static_cast<uint32_t>(size));
            for (const ReadPurpose purpose : kPurposes) {
                if (purpose == ReadPurpose::Play && !play) continue;
                engine::CMovie movie;
                // The header still claims the whole length, so every cut is refused.
                EXPECT_FALSE(ReadFirst(whole, size, movie, purpose)) << size;
                // The movie's tags may end where the header says, but not inside a tag.
                if (size < 8) continue;
                engine::CMovie cut;
                // With the header patched, a cut is read only at a tag boundary, and never at 20
                // bytes or fewer.
                EXPECT_EQ(ReadFirst(patched, size, cut, purpose), between && size > 20)
                    << size << " " << PurposeName(purpose);
                // Only refused cuts are checked for emptiness, since an accepted one holds the
                // tags before the cut.
                if (!between) ExpectEmpty(cut);
            }
        }
    }
}

// A file, whether the reader takes it, and what it must hold when it does.
struct EndingCase {
    std::string what;
    Bytes file;
    bool accepted;
    std::function<void(const engine::CMovie&)> check = [](const engine::CMovie&) {};
};

// Takes the first control tag of a frame as a DoAction.
const swf::CCTDoAction& FrameScript(const engine::CMovie& movie, size_t frame = 0) {
    const auto* script = dynamic_cast<const swf::CCTDoAction*>(
        movie.m_frames.at(frame)->m_controlTags.at(0).get());
    EXPECT_NE(script, nullptr);
    return *script;
}

// Collects action codes in order, so a whole action list compares against one vector.
std::vector<uint8_t> Codes(const swf::ActionList& actions) {
    std::vector<uint8_t> codes;
    for (const auto& action : actions) codes.push_back(action->m_code);
    return codes;
}

TEST(SwfReaderFailure, ListsAndBlocksMayEndWithWhatHoldsThem) {
    // A shape with file id 5, which place puts at depth 1.
    const Bytes shape = Tag(2, Concat({Word(5), NoRect(), {0, 0, 0, 0}}));
    const Bytes place = Tag(26, Concat({{0x02}, Word(1), Word(5)}));
    // A sprite with file id 6 that claims 2 frames and holds them, but has no End tag.
    const Bytes spriteWithoutEnd =
        Tag(39, Concat({Word(6), Word(2), place, ShowFrame(), ShowFrame()}));
    const Bytes record = Concat({{0x01}, Word(5), Word(1), NoMatrix()});
    // function f(a) { return a; } f(1); with a value kept in register 1.
    const Bytes function =
        Concat({{0x9B, 0x08, 0x00, 'f', 0, 0x01, 0x00, 'a', 0, 0x06, 0x00},
                {0x96, 0x02, 0x00, 0x04, 0x01, 0x3E},
                {0x96, 0x05, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00, 0x87, 0x01, 0x00, 0x01},
                {0x96, 0x03, 0x00, 0x00, 'f', 0, 0x3D, 0x17}});
    // In the DefineButton2 cases a condition's offset counts from its own offset field. Word(3)
    // steps over that word and the 0 that ends the records, and Word(6) steps over the condition's
    // two words and its two action bytes to the last condition, whose offset is 0. In the rejected
    // case, offset 7 lands on 'a', inside the 0x8B record.
    const std::vector<EndingCase> cases = {
        {"movie without End at the header's length",
         SwfWith(Concat({shape, place, ShowFrame()})), true,
         [](const engine::CMovie& m) {
             ASSERT_EQ(m.m_frames.size(), 1u);
             EXPECT_EQ(m.m_frames[0]->m_places.size(), 1u);
             EXPECT_EQ(m.m_shapes.size(), 1u);
         }},
        {"movie without End or ShowFrame", SwfWith(Concat({shape, place})), true,
         [](const engine::CMovie& m) { EXPECT_EQ(m.m_frames.size(), 1u); }},
        {"movie of a header alone", SwfWith({}), true,
         [](const engine::CMovie& m) { EXPECT_TRUE(m.m_frames.empty()); }},
        {"sprite without End, the movie's tags after it",
         Swf({shape, spriteWithoutEnd, Tag(26, Concat({{0x02}, Word(1), Word(6)})), ShowFrame()}),
         true,
         [](const engine::CMovie& m) {
             ASSERT_EQ(m.m_sprites.size(), 1u);
             const swf::CSprite& sprite = *m.m_sprites[0];
             // Shape file id 5 took id 1, and sprite file id 6 took id 2.
             EXPECT_EQ(sprite.m_id, 2);
             EXPECT_EQ(sprite.m_frameCount, 2);
             ASSERT_EQ(sprite.m_frames.size(), 2u);
             // The sprite's placement of file id 5 now names 1.
             EXPECT_EQ(sprite.m_frames[0]->m_places.at(0)->m_characterId, 1);
             // The sprite tag carries no rectangle, and its bounds read back as zero.
             EXPECT_EQ(sprite.m_bounds, (swf::SwfRect{0, 0, 0, 0}));
             ASSERT_EQ(m.m_frames.size(), 1u);
             EXPECT_EQ(m.m_frames[0]->m_places.at(0)->m_characterId, 2);
         }},
        {"empty sprite without End", Swf({Tag(39, Concat({Word(6), Word(0)}))}), true,
         [](const engine::CMovie& m) {
             ASSERT_EQ(m.m_sprites.size(), 1u);
             EXPECT_TRUE(m.m_sprites[0]->m_frames.empty());
         }},
        {"frame script without its End action", Swf({Tag(12, {0x06, 0x07})}), true,
         [](const engine::CMovie& m) {
             // Both actions are kept in order though no End action follows them.
             EXPECT_EQ(Codes(FrameScript(m).m_actions), (std::vector<uint8_t>{0x06, 0x07}));
         }},
        {"empty frame script", Swf({Tag(12, {}), ShowFrame()}), true,
         [](const engine::CMovie& m) {
             // The empty script still sits in the frame that ShowFrame closes.
             ASSERT_EQ(m.m_frames.size(), 1u);
             EXPECT_TRUE(FrameScript(m).m_actions.empty());
         }},
        {"frame script ending with a record of unknown code",
         Swf({Tag(12, {0x06, 0xC0, 0x01, 0x00, 0x07})}), true,
         [](const engine::CMovie& m) { EXPECT_EQ(FrameScript(m).m_actions.at(0)->m_code, 0x06); }},
        {"DefineButton actions without End", Swf({Tag(7, Concat({Word(1), record, {0}, {0x07}}))}),
         true,
         [](const engine::CMovie& m) {
             ASSERT_EQ(m.m_buttons.size(), 1u);
             // The single action 0x07 after the 0 that ends the button records is kept without an
             // End.
             EXPECT_EQ(Codes(m.m_buttons[0]->m_conditions.at(0)->m_actions),
                       (std::vector<uint8_t>{0x07}));
         }},
        {"DefineButton2 conditions without End actions",
         Swf({Tag(34, Concat({Word(1), {0}, Word(3), {0}, Word(6), Word(8), {0x06, 0x07}, Word(0),
                              Word(0x10), {0x07}}))}),
         true,
         [](const engine::CMovie& m) {
             ASSERT_EQ(m.m_buttons.size(), 1u);
             const auto& conditions = m.m_buttons[0]->m_conditions;
             ASSERT_EQ(conditions.size(), 2u);
             EXPECT_EQ(Codes(conditions[0]->m_actions), (std::vector<uint8_t>{0x06, 0x07}));
             // The last condition's flags 0x10 are read, and its one action is kept though no End
             // follows.
             EXPECT_EQ(conditions[1]->m_conditions, 0x10);
             EXPECT_EQ(Codes(conditions[1]->m_actions), (std::vector<uint8_t>{0x07}));
         }},
        {"frame script of functions and registers", Swf({Tag(12, Concat({function, {0}}))}), true,
         [](const engine::CMovie& m) {
             // The import keeps the SWF 4 actions among them (three Push, one Pop), a
             // player every record.
             EXPECT_EQ(FrameScript(m).m_actions.size(), m.m_swfVersion == 0 ? 4u : 8u);
         }},
        {"frame script of functions and registers without End", Swf({Tag(12, function)}), true},
        {"tag header of one byte at the file's end", SwfWith(Concat({shape, {0x40}})), false},
        {"tag past the file's end", SwfWith(Concat({shape, Word(1 << 6 | 4), {0, 0}})), false},
        {"tag past its sprite's end", Swf({Tag(39, Concat({Word(6), Word(1), Word(1 << 6 | 2)}))}),
         false},
        {"record cut off by the frame script's end", Swf({Tag(12, {0x07, 0x81, 0x02, 0x00, 0x05})}),
         false},
        {"record length past the frame script's end",
         Swf({Tag(12, {0x07, 0x96, 0x09, 0x00, 0x07})}), false},
        {"DefineButton actions cut off by the tag's end",
         Swf({Tag(7, Concat({Word(1), record, {0}, {0x8B, 0x02, 0x00, 'a'}}))}), false},
        {"DefineButton2 condition past the next one",
         Swf({Tag(34, Concat({Word(1), {0}, Word(3), {0}, Word(7), Word(8),
                              {0x8B, 0x02, 0x00, 'a', 0}, Word(0), Word(0x10), {0}}))}),
         false},
    };
    for (const EndingCase& c : cases) {
        for (const ReadPurpose purpose : kPurposes) {
            SCOPED_TRACE(c.what + " for " + PurposeName(purpose));
            engine::CMovie movie;
            // Acceptance must match for every purpose, and a refused read leaves the movie empty.
            ASSERT_EQ(Read(c.file, movie, 1, purpose), c.accepted);
            if (c.accepted) {
                c.check(movie);
            } else {
                ExpectEmpty(movie);
            }
        }
    }
}

// Allocates the worst-case buffer from compressBound and cuts it to the length compress reports.
Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    EXPECT_EQ(compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    packed.resize(size);
    return packed;
}

// DefineBitsLossless of a 32-bit bitmap.
Bytes Lossless32(uint16_t fileId, uint16_t width, uint16_t height, const Bytes& packed,
                 uint8_t format = 5) {
    // Uses format 5 unless told otherwise; packed goes in as it stands, whole or broken.
    return Tag(20, Concat({Word(fileId), {format}, Word(width), Word(height), packed}));
}

TEST(SwfReaderFailure, LosslessBitmapWithoutItsPixelsIsDroppedAlone) {
    const Bytes pixels(16, 0x7F);  // 2 x 2 pixels of 4 bytes
    const Bytes packed = Deflate(pixels);
    struct Dropped {
        const char* what;
        Bytes tag;
    };
    // Each entry keeps a well-formed header. "3 pixels of 4" supplies 12 bytes for the 16 a 2 by 2
    // bitmap needs, and 0xFFFF by 0x0401 is 67,173,375 pixels, past 64 × 2^20 = 67,108,864.
    const Dropped broken[] = {
        {"inflate error", Lossless32(5, 2, 2, {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"stream cut off", Lossless32(5, 2, 2, Bytes(packed.begin(), packed.begin() + 3))},
        {"wrong checksum", Lossless32(5, 2, 2,
                                      Concat({Bytes(packed.begin(), packed.end() - 1),
                                              {static_cast<uint8_t>(packed.back() ^ 1)}}))},
        {"3 pixels of 4", Lossless32(5, 2, 2, Deflate(Bytes(12, 0x7F)))},
        {"more than 64 megapixels", Lossless32(5, 0xFFFF, 0x0401, Deflate(Bytes(64, 0)))},
        {"no such format", Lossless32(5, 2, 2, packed, 6)},
    };
    for (const auto& [what, bad] : broken) {
        SCOPED_TRACE(what);
        // A good bitmap with file id 4, the broken one with file id 5, then a shape with file id 6
        // and one frame; ids from 1 go to them in that order.
        const Bytes file = Swf({Lossless32(4, 2, 2, packed), bad,
                                Tag(2, Concat({Word(6), NoRect(), {0, 0, 0, 0}})), ShowFrame()});
        engine::CMovie movie;
        CSwfReader reader(movie, 1);
        ASSERT_TRUE(reader.ReadBytes(file.data(), file.size()));
        ASSERT_EQ(movie.m_bitmaps.size(), 1u);
        // The good bitmap keeps id 1 and its 16 pixel bytes, however the other one broke.
        EXPECT_EQ(movie.m_bitmaps[0]->m_id, 1);
        EXPECT_EQ(movie.m_bitmaps[0]->m_data, pixels);
        // The dropped bitmap took id 2 all the same.
        ASSERT_EQ(movie.m_shapes.size(), 1u);
        EXPECT_EQ(movie.m_shapes[0]->m_id, 3);
        // Three definitions took ids 1 to 3, so the counter stands at 4.
        EXPECT_EQ(reader.NextId(), 4);
        EXPECT_EQ(movie.m_frames.size(), 1u);
    }
}

}  // namespace
}  // namespace kino::swfimport::test
