#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/movie.h"
#include "swf/frame.h"
#include "swf/sprite.h"
#include "swf/swfrect.h"
#include "swfimport/fontreader.h"
#include "swfimport/idmap.h"
#include "swfimport/inflatequeue.h"
#include "swfimport/readpurpose.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// The tag loop of one file: the header, then the tags of the movie and of its sprites,
// each handed to the reader of its kind and the result put into the movie. A tag list
// ends with its End tag or with its container (the sprite's tag, the header's file
// length). Throws CSwfReadError for a file that cannot be read; the caller empties the
// movie then. The tags only a file read for playing keeps never fail the read: one that
// cannot be read is passed over, as the import passes over all of them.
class CMovieReader {
public:
    // Sprites inside sprites inside ... this many deep at most.
    static constexpr int kMaxSpriteNesting = 16;

    // inflateWorkers: threads that inflate lossless bitmaps (CInflateQueue).
    CMovieReader(engine::CMovie& movie, CSwfInput& in, CIdMap& ids,
                 ReadPurpose purpose = ReadPurpose::Import,
                 size_t inflateWorkers = CInflateQueue::DefaultWorkers())
        : movie_(movie), in_(in), ids_(ids), purpose_(purpose), inflater_(inflateWorkers) {}

    // From the stage rectangle after the 8 bytes of signature, version and length. Lossless
    // bitmaps whose pixels cannot be had are left out of the movie.
    void Read();

    // Told, after each tag of the movie's own timeline, a position before which nothing
    // is read again: it has been copied into the movie.
    void SetProgress(std::function<void(size_t)> progress) { progress_ = std::move(progress); }

private:
    // The frame that the records of a timeline go to: opened by the first tag that puts
    // something into it or by ShowFrame, which closes it.
    struct Timeline {
        std::vector<std::unique_ptr<swf::CFrame>>& frames;
        size_t index = 0;
        swf::CFrame* current = nullptr;

        swf::CFrame& Current();
        void ShowFrame();
    };

    // Tags up to the End tag of the movie (nesting 0) or of a sprite.
    void ReadTags(Timeline& timeline, int nesting);
    void ReadTag(int code, Timeline& timeline, int nesting);
    // The tags of sounds, labels and edit texts, read for playing; false for other codes.
    bool ReadPlayTag(int code, Timeline& timeline);
    // Leaves out the play-only definitions whose ids went to later definitions.
    void DropReclaimed();
    void ReadSprite(int nesting);
    // The union of the bounds of what the sprite's frames place, each moved by its
    // placement's translation; 0, 0, 0, 0 when nothing counts.
    swf::SwfRect SpriteBounds(const swf::CSprite& sprite) const;
    void SetBounds(int16_t id, const swf::SwfRect& bounds);

    engine::CMovie& movie_;
    CSwfInput& in_;
    CIdMap& ids_;
    ReadPurpose purpose_;
    CGlyphCounts glyphCounts_;
    // Fonts by new id, for the DefineFontInfo tags that complete them.
    std::unordered_map<uint16_t, swf::CDefineFont*> fonts_;
    // Buttons by new id, for the DefineButtonSound tags that give them sounds.
    std::unordered_map<uint16_t, swf::CDefineButton*> buttons_;
    // Bounds by new id of the characters that give sprites their extent: shapes, morph
    // shapes (at the start), texts and sprites. New ids are dense, so a table by id.
    std::vector<std::optional<swf::SwfRect>> bounds_;
    std::function<void(size_t)> progress_;
    // Last, so that its workers stop before anything they write into goes.
    CInflateQueue inflater_;
};

}  // namespace kino::swfimport
