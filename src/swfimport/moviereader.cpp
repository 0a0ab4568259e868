/*
 * Turns the tag stream of one file into an engine movie: Read takes the header, ReadTags walks
 * each tag list by its length headers, and ReadTag hands each body to the reader of its kind, with
 * ReadPlayTag looking first when reading for playing. A Timeline per movie or sprite collects
 * placements and control tags into the open frame, and ShowFrame moves it on. Lossless bitmaps are
 * queued on inflater_ with their start offsets, so the progress reported never passes bytes still
 * to be inflated, and Read waits on the queue before dropping the bitmaps that failed. bounds_
 * fills as characters are defined, so each sprite can be given the union of what it places.
 */
#include "swfimport/moviereader.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "swf/ctdoaction.h"
#include "swf/ctframelabel.h"
#include "swf/jpegtables.h"
#include "swf/numeric.h"
#include "swf/swfcodes.h"
#include "swfimport/actionreader.h"
#include "swfimport/bitmapreader.h"
#include "swfimport/buttonreader.h"
#include "swfimport/edittextreader.h"
#include "swfimport/placereader.h"
#include "swfimport/recordreader.h"
#include "swfimport/shapereader.h"
#include "swfimport/soundreader.h"

namespace kino::swfimport {

namespace {

constexpr uint16_t kShortLengthMask = 0x3F;
constexpr int kTwipsPerPixel = 20;

// Gives the width or height in whole pixels, truncated toward zero. The difference is taken in 64
// bits because two extreme 32-bit twip values would overflow. Example: xMin -200 and xMax 10800
// give 11000 / 20 = 550.
int32_t Pixels(int32_t minTwips, int32_t maxTwips) {
    return static_cast<int32_t>((int64_t{maxTwips} - minTwips) / kTwipsPerPixel);
}

}  // namespace

// Opens the frame at index lazily. index never exceeds frames.size(), because ShowFrame only steps
// past a frame that Current has made, so one push_back is enough. A slot that already holds a
// frame is reused, not replaced.
swf::CFrame& CMovieReader::Timeline::Current() {
    if (current == nullptr) {
        if (index >= frames.size()) frames.push_back(nullptr);
        if (!frames[index]) frames[index] = std::make_unique<swf::CFrame>();
        current = frames[index].get();
    }
    return *current;
}

void CMovieReader::Timeline::ShowFrame() {
    // The frame is made first, so a ShowFrame with nothing before it still leaves an empty frame
    // and frames holds one entry per ShowFrame.
    Current();
    ++index;
    current = nullptr;
}

void CMovieReader::Read() {
    const swf::SwfRect stage = ReadRect(in_);
    movie_.m_width = Pixels(stage.xMin, stage.xMax);
    movie_.m_height = Pixels(stage.yMin, stage.yMax);
    // The frame rate is 8.8 fixed point with the fraction byte first. Example: fraction 0x80 and
    // rate 12 give m_frameRate88 0x0C80, 12.5 frames a second, while m_frameRate keeps only the
    // 12.
    const uint8_t fraction = in_.ReadU8();
    movie_.m_frameRate = in_.ReadU8();
    movie_.m_frameCount = in_.ReadU16();
    // Only a file read for playing keeps the stage rectangle and the fraction of the rate.
    if (purpose_ == ReadPurpose::Play) {
        movie_.m_stage = stage;
        movie_.m_frameRate88 = static_cast<uint16_t>(movie_.m_frameRate << 8 | fraction);
    }
    Timeline timeline{movie_.m_frames};
    ReadTags(timeline, 0);
    // Finish must come before anything is erased: until then a worker may still be writing into
    // these bitmaps.
    std::vector<const swf::CDefineBits*> failed = inflater_.Finish();
    if (failed.empty()) return;
    // std::less<> orders any pointers, so each bitmap is found by binary search instead of being
    // compared against every failure.
    std::sort(failed.begin(), failed.end(), std::less<>());
    std::erase_if(movie_.m_bitmaps, [&failed](const std::unique_ptr<swf::CDefineBits>& bits) {
        return std::binary_search(failed.begin(), failed.end(), bits.get(), std::less<>());
    });
}

void CMovieReader::ReadTags(Timeline& timeline, int nesting) {
    for (;;) {
        // A tag list may end with its container instead of an End tag; a tag header cut
        // short by it is a read past the end.
        if (in_.Remaining() == 0) return;
        // The upper 10 bits of the header are the code and the lower 6 are the length. A length of
        // 0x3F means the real length follows as 32 bits. Example: 0x0403 is code 16 with 3 bytes.
        const uint16_t header = in_.ReadU16();
        const int code = header >> 6;
        size_t length = header & kShortLengthMask;
        if (length == kShortLengthMask) length = in_.ReadU32();
        // This is checked before end is computed, so no tag, and no list inside one, reaches past
        // its container.
        if (length > in_.Remaining()) throw CSwfReadError("tag runs past the end of its container");
        const size_t end = in_.Position() + length;
        // The body of an End tag, if it has one, is skipped before the list ends.
        if (code == swf::kTagEnd) {
            in_.Seek(end);
            return;
        }
        {
            // While this scope is open the input stops at end. A sprite's own ReadTags relies on
            // this to see its tag list end with its container.
            const CLimitScope tag(in_, end);
            ReadTag(code, timeline, nesting);
        }
        // Runs after each tag, so a definition whose id a later tag took leaves the movie right
        // after that tag.
        DropReclaimed();
        // A handler may leave bytes of its tag unread.
        in_.Seek(end);
        // Only the movie's own timeline reports. The position is held back to the earliest
        // lossless job still pending, because its packed bytes must stay readable. Example: a tag
        // ends at 5000 while a job from 3000 waits, so 3000 is reported.
        if (nesting == 0 && progress_) progress_(std::min(end, inflater_.PendingFrom()));
    }
}

void CMovieReader::ReadTag(int code, Timeline& timeline, int nesting) {
    const bool play = purpose_ == ReadPurpose::Play;
    // ReadPlayTag answers true only for its own codes, so every other tag still reaches the switch
    // below. When reading for import, those codes fall to default instead.
    if (play && ReadPlayTag(code, timeline)) return;
    switch (code) {
        case swf::kTagShowFrame:
            timeline.ShowFrame();
            break;
        case swf::kTagDefineShape:
        case swf::kTagDefineShape2:
        case swf::kTagDefineShape3: {
            // Tag versions 1, 2 and 3 decide the style format. ReadDefineShape stores both 1 and 2
            // as model version 2.
            const int version = code == swf::kTagDefineShape    ? 1
                                : code == swf::kTagDefineShape2 ? 2
                                                                : 3;
            auto shape = ReadDefineShape(in_, version, ids_, purpose_);
            // bounds_ feeds SpriteBounds. Only characters defined before a sprite's tags end count
            // toward that sprite.
            SetBounds(shape->m_id, shape->m_bounds);
            movie_.m_shapes.push_back(std::move(shape));
            break;
        }
        case swf::kTagDefineMorphShape: {
            auto morph = ReadDefineMorphShape(in_, ids_, purpose_);
            SetBounds(morph->m_id, morph->m_startBounds);
            movie_.m_morphShapes.push_back(std::move(morph));
            break;
        }
        case swf::kTagPlaceObject:
            // Current opens the frame if this is its first record.
            timeline.Current().m_places.push_back(ReadPlaceObject(in_, ids_));
            break;
        case swf::kTagPlaceObject2:
            timeline.Current().m_places.push_back(ReadPlaceObject2(in_, ids_));
            break;
        case swf::kTagRemoveObject:
            timeline.Current().m_removes.push_back(ReadRemoveObject(in_));
            break;
        case swf::kTagRemoveObject2:
            timeline.Current().m_removes.push_back(ReadRemoveObject2(in_));
            break;
        case swf::kTagDoAction: {
            ActionBlock block = ReadActionBlock(in_, purpose_);
            auto tag = std::make_unique<swf::CCTDoAction>(std::move(block.actions));
            tag->m_offsets = std::move(block.offsets);
            timeline.Current().m_controlTags.push_back(std::move(tag));
            break;
        }
        case swf::kTagDefineBits:
            movie_.m_bitmaps.push_back(ReadDefineBits(in_, ids_));
            break;
        case swf::kTagDefineBitsJPEG2:
        case swf::kTagDefineBitsJPEG3:
            movie_.m_bitmaps.push_back(
                ReadDefineBitsJpeg(in_, code == swf::kTagDefineBitsJPEG3, ids_));
            break;
        case swf::kTagDefineBitsLossless:
        case swf::kTagDefineBitsLossless2: {
            // The offset is the start of the tag's body, which lies before the packed bytes. Tags
            // are read in file order, so offsets reach the queue in ascending order, as Add
            // requires.
            const size_t tagStart = in_.Position();
            PackedLossless lossless =
                ReadDefineBitsLossless(in_, code == swf::kTagDefineBitsLossless2, ids_);
            // A null bits means the reader kept nothing of this tag. The queue gets the bitmap
            // before its owner moves into the movie; moving the unique_ptr hands over the pointer,
            // so the object the job writes into stays where it is.
            if (lossless.bits) {
                inflater_.Add(lossless.packed, *lossless.bits, tagStart);
                movie_.m_bitmaps.push_back(std::move(lossless.bits));
            }
            break;
        }
        case swf::kTagJPEGTables: {
            const std::span<const uint8_t> tables = in_.ReadRest();
            // A later JPEGTables tag replaces the earlier tables.
            movie_.m_jpegTables = std::make_unique<swf::CJPEGTables>(tables.data(), tables.size());
            break;
        }
        case swf::kTagSetBackgroundColor:
            movie_.m_bgRed = in_.ReadU8();
            movie_.m_bgGreen = in_.ReadU8();
            movie_.m_bgBlue = in_.ReadU8();
            break;
        case swf::kTagDefineFont: {
            auto font = ReadDefineFont(in_, ids_, glyphCounts_);
            // Fonts are keyed by the id as 16 bits. A later font with the same id takes the entry,
            // so DefineFontInfo reaches the latest one.
            fonts_[static_cast<uint16_t>(font->m_id)] = font.get();
            movie_.m_fonts.push_back(std::move(font));
            break;
        }
        case swf::kTagDefineFont2: {
            auto font = ReadDefineFont2(in_, ids_);
            fonts_[static_cast<uint16_t>(font->m_id)] = font.get();
            movie_.m_fonts.push_back(std::move(font));
            break;
        }
        case swf::kTagDefineFontInfo: {
            swf::CDefineFontInfo info = ReadDefineFontInfo(in_, ids_, glyphCounts_);
            // Info for an id that has no font is read and then dropped.
            const auto font = fonts_.find(static_cast<uint16_t>(info.m_fontId));
            if (font != fonts_.end()) font->second->m_fontInfo = std::move(info);
            break;
        }
        case swf::kTagDefineText:
        case swf::kTagDefineText2: {
            auto text = ReadDefineText(in_, code == swf::kTagDefineText ? 1 : 2, ids_);
            SetBounds(text->m_id, text->m_bounds);
            movie_.m_texts.push_back(std::move(text));
            break;
        }
        case swf::kTagDefineButton:
        case swf::kTagDefineButton2: {
            auto button = code == swf::kTagDefineButton ? ReadDefineButton(in_, ids_, purpose_)
                                                        : ReadDefineButton2(in_, ids_, purpose_);
            // DefineButtonSound is read only when playing, so buttons are looked up only then.
            if (play) buttons_[static_cast<uint16_t>(button->m_id)] = button.get();
            movie_.m_buttons.push_back(std::move(button));
            break;
        }
        case swf::kTagDefineSprite:
            // ReadSprite recurses into ReadTags with nesting + 1.
            ReadSprite(nesting);
            break;
        default:
            // Sounds, edit texts, labels and bookkeeping tags are not imported.
            break;
    }
}

bool CMovieReader::ReadPlayTag(int code, Timeline& timeline) {
    // The first switch only sorts codes. Nothing is read before false is returned, so ReadTag
    // finds the tag's bytes untouched.
    switch (code) {
        case swf::kTagFrameLabel:
        case swf::kTagDefineSound:
        case swf::kTagStartSound:
        case swf::kTagSoundStreamHead:
        case swf::kTagSoundStreamHead2:
        case swf::kTagSoundStreamBlock:
        case swf::kTagDefineButtonSound:
        case swf::kTagDefineEditText:
            break;
        default:
            return false;
    }
    // Each reader reads its whole tag before anything goes into the movie.
    try {
        switch (code) {
            case swf::kTagFrameLabel: {
                auto label = std::make_unique<swf::CCTFrameLabel>(in_.ReadString());
                timeline.Current().m_controlTags.push_back(std::move(label));
                break;
            }
            case swf::kTagDefineSound:
                if (auto sound = ReadDefineSound(in_, ids_))
                    movie_.m_sounds.push_back(std::move(sound));
                break;
            case swf::kTagStartSound: {
                auto start = ReadStartSound(in_, ids_);
                timeline.Current().m_controlTags.push_back(std::move(start));
                break;
            }
            case swf::kTagSoundStreamHead:
            case swf::kTagSoundStreamHead2: {
                auto head = ReadSoundStreamHead(in_, code);
                timeline.Current().m_controlTags.push_back(std::move(head));
                break;
            }
            case swf::kTagSoundStreamBlock: {
                auto block = ReadSoundStreamBlock(in_);
                timeline.Current().m_controlTags.push_back(std::move(block));
                break;
            }
            case swf::kTagDefineButtonSound: {
                ButtonSoundTag sounds = ReadDefineButtonSound(in_, ids_);
                const auto button = buttons_.find(sounds.buttonId);
                // Sounds for a button not seen are dropped. A later DefineButtonSound for the same
                // button replaces the earlier sounds.
                if (button != buttons_.end()) button->second->m_sounds = std::move(sounds.sounds);
                break;
            }
            case swf::kTagDefineEditText:
                if (auto text = ReadDefineEditText(in_, ids_))
                    movie_.m_editTexts.push_back(std::move(text));
                break;
            default:
                break;
        }
    } catch (const CSwfReadError&) {
        // Passed over, as the import passes over all of these tags.
    }
    // Returns true even after an error, so ReadTag does not read the tag a second time. ReadTags
    // then seeks past whatever the failed reader left unread.
    return true;
}

void CMovieReader::DropReclaimed() {
    // Each reclaimed id costs one full pass over the sounds and one over the edit texts.
    for (const uint16_t id : ids_.TakeReclaimed()) {
        // Ids are compared as 16 bits, so a negative m_id such as -1 matches id 65535.
        auto held = [id](const auto& def) { return static_cast<uint16_t>(def->m_id) == id; };
        std::erase_if(movie_.m_sounds, held);
        std::erase_if(movie_.m_editTexts, held);
    }
}

void CMovieReader::ReadSprite(int nesting) {
    // This is checked before anything of the sprite is read. The movie's own list is nesting 0, so
    // sprites 16 levels deep are read and the 17th level fails.
    if (nesting >= kMaxSpriteNesting) throw CSwfReadError("sprites nested too deep");
    auto sprite = std::make_unique<swf::CSprite>();
    sprite->m_id = static_cast<int16_t>(ids_.Define(in_.ReadU16()));
    sprite->m_frameCount = in_.ReadS16();
    // The sprite's tags go to its own frames; what they define goes to the movie.
    Timeline timeline{sprite->m_frames};
    ReadTags(timeline, nesting + 1);
    // Bounds are worked out once all of the sprite's tags are read, from what bounds_ holds by
    // then. They are recorded so that an enclosing sprite can count this one.
    sprite->m_bounds = SpriteBounds(*sprite);
    SetBounds(sprite->m_id, sprite->m_bounds);
    // The sprite is pushed after its contents, which ReadTag put into the movie while the sprite
    // was being read.
    movie_.m_sprites.push_back(std::move(sprite));
}

void CMovieReader::SetBounds(int16_t id, const swf::SwfRect& bounds) {
    // The id is cast to 16 bits, so a negative id indexes high. Example: id 5 with a bounds_ of
    // size 3 grows it to 6 and leaves 3 and 4 empty. A later definition with the same id
    // overwrites the entry.
    const uint16_t index = static_cast<uint16_t>(id);
    if (index >= bounds_.size()) bounds_.resize(size_t{index} + 1);
    bounds_[index] = bounds;
}

swf::SwfRect CMovieReader::SpriteBounds(const swf::CSprite& sprite) const {
    bool any = false;
    int64_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // Every placement in every frame counts, whether or not it is later removed. Only the
    // translation of each matrix moves a rectangle, so a scaled or rotated placement counts at its
    // unscaled size.
    for (const auto& frame : sprite.m_frames) {
        if (!frame) continue;
        for (const auto& place : frame->m_places) {
            if (!place->m_hasCharacter) continue;
            const uint16_t id = static_cast<uint16_t>(place->m_characterId);
            // Characters of other kinds, or ones not yet defined, are left out.
            if (id >= bounds_.size() || !bounds_[id]) continue;
            const swf::SwfRect& r = *bounds_[id];
            const int64_t dx = place->m_matrix.m_translateX, dy = place->m_matrix.m_translateY;
            // The sums are 64-bit so two extreme 32-bit values cannot overflow. Example: shape
            // bounds 0, 100, 0, 50 placed at 200, -20 give 200, 300, -20, 30.
            const int64_t left = r.xMin + dx, right = r.xMax + dx, top = r.yMin + dy,
                          bottom = r.yMax + dy;
            // The first rectangle counted sets the extent, and later ones widen it.
            xMin = any ? std::min(xMin, left) : left;
            xMax = any ? std::max(xMax, right) : right;
            yMin = any ? std::min(yMin, top) : top;
            yMax = any ? std::max(yMax, bottom) : bottom;
            any = true;
        }
    }
    // Values beyond the 32-bit range are clamped, not wrapped.
    return {swf::SaturateToInt32(xMin), swf::SaturateToInt32(xMax), swf::SaturateToInt32(yMin),
            swf::SaturateToInt32(yMax)};
}

}  // namespace kino::swfimport
