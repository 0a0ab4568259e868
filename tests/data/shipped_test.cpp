// The shipped control panels, preloaders and graphics, as the build writes them: each
// file in the layout that importing a graphic expects, and the scripts of the panels and
// preloaders doing what the movie needs of them. The files are read here with a small
// reader of their own, independent of the program's.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/programfolders.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Only the SWF tag codes these checks look for; ReadTags keeps tags of any other code, but nothing
// here inspects them.
enum TagCode {
    kEnd = 0,
    kShowFrame = 1,
    kDoAction = 12,
    kPlaceObject2 = 26,
    kDefineShape3 = 32,
    kDefineButton2 = 34,
    kDefineSprite = 39,
};

// Little-endian bytes and SWF bit fields, read from the front.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit Reader(const Bytes& bytes) : Reader(bytes.data(), bytes.size()) {}

    bool Done() const { return pos_ >= size_; }
    size_t Pos() const { return pos_; }
    void Seek(size_t pos) { pos_ = pos; }
    // Each byte read first drops any unread bits of a bit field, so byte fields after bit fields
    // start on the next whole byte. Past the end it sets the failure flag and returns 0 instead of
    // reading.
    uint32_t U8() {
        Align();
        if (pos_ < size_) return data_[pos_++];
        failed_ = true;
        return 0;
    }
    uint32_t U16() { return U8() | U8() << 8; }
    uint32_t U32() { return U16() | U16() << 16; }
    // Reads up to a NUL byte, which is consumed but not kept; running off the end stops it with
    // what was read so far and the failure flag set.
    std::string String() {
        std::string s;
        for (uint32_t c = U8(); c != 0 && !failed_; c = U8()) s += static_cast<char>(c);
        return s;
    }
    // Asking for more than is left clamps to the remaining bytes and marks failure, so a tag
    // length that overruns the file yields a short body and a failed reader.
    Bytes Take(size_t n) {
        Align();
        if (pos_ + n > size_) {
            failed_ = true;
            n = size_ - pos_;
        }
        Bytes out(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return out;
    }
    // Bits come most significant first; a new byte is loaded only when the current one is used up,
    // which Align forces by clearing the count.
    uint32_t Bits(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (bit_ == 0) {
                if (pos_ >= size_) {
                    failed_ = true;
                    return 0;
                }
                byte_ = data_[pos_++];
                bit_ = 8;
            }
            v = v << 1 | ((byte_ >> --bit_) & 1u);
        }
        return v;
    }
    // Sign-extends an n-bit field whose top bit is set by filling every bit above it with ones,
    // e.g. n = 3 and bits 101 give -3. The shift is split into n - 1 and then 1 so that n = 32
    // never shifts a 32-bit value by 32.
    int32_t Signed(int n) {
        const uint32_t v = Bits(n);
        return n > 0 && (v >> (n - 1)) != 0 ? static_cast<int32_t>(v | ~0u << (n - 1) << 1)
                                            : static_cast<int32_t>(v);
    }
    void Align() { bit_ = 0; }
    bool Failed() const { return failed_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    uint8_t byte_ = 0;
    int bit_ = 0;
    bool failed_ = false;
};

struct Rect {
    int32_t xMin, xMax, yMin, yMax;
};

// RECT: a 5-bit field width, then xMin, xMax, yMin, yMax as signed fields of that width, padded to
// a whole byte.
Rect ReadRect(Reader& r) {
    const int n = static_cast<int>(r.Bits(5));
    Rect rect{r.Signed(n), r.Signed(n), r.Signed(n), r.Signed(n)};
    r.Align();
    return rect;
}

// The translation of a MATRIX record, the other terms skipped.
std::pair<int32_t, int32_t> ReadTranslation(Reader& r) {
    // MATRIX records hold an optional scale pair and then an optional rotate pair, each behind a
    // flag bit with its own 5-bit width; the translation pair always follows.
    for (int terms = 0; terms < 2; ++terms) {
        if (r.Bits(1) != 0) {
            const int n = static_cast<int>(r.Bits(5));
            r.Signed(n);
            r.Signed(n);
        }
    }
    const int n = static_cast<int>(r.Bits(5));
    const int32_t x = r.Signed(n);
    const int32_t y = r.Signed(n);
    r.Align();
    return {x, y};
}

struct Tag {
    uint32_t code;
    Bytes body;
};

// Each tag header is a 16-bit word: the upper 10 bits are the code and the lower 6 the length,
// with 0x3F meaning a 32-bit length follows. For example 0x0040 is ShowFrame with no body and
// 0x0000 is End, after which reading stops even if bytes remain.
std::vector<Tag> ReadTags(Reader& r) {
    std::vector<Tag> tags;
    while (!r.Done() && !r.Failed()) {
        const uint32_t head = r.U16();
        uint32_t length = head & 0x3F;
        if (length == 0x3F) length = r.U32();
        tags.push_back({head >> 6, r.Take(length)});
        if (tags.back().code == kEnd) break;
    }
    return tags;
}

struct Placement {
    uint16_t depth = 0;
    std::optional<uint16_t> character;
    int32_t x = 0, y = 0;
    std::string name;
};

// PlaceObject2 fields follow the flag byte in file order: depth, then character (0x02), matrix
// (0x04), colour transform with alpha (0x08), ratio (0x10) and name (0x20). Each present field
// must be consumed so that the next one lines up; flags above 0x20 are not read, since the name is
// the last field needed.
Placement ReadPlaceObject2(const Bytes& body) {
    Reader r(body);
    const uint32_t flags = r.U8();
    Placement p;
    p.depth = static_cast<uint16_t>(r.U16());
    if (flags & 0x02) p.character = static_cast<uint16_t>(r.U16());
    if (flags & 0x04) std::tie(p.x, p.y) = ReadTranslation(r);
    if (flags & 0x08) {
        const bool add = r.Bits(1) != 0, mult = r.Bits(1) != 0;
        const int n = static_cast<int>(r.Bits(4));
        // A transform with alpha holds four add terms, four multiply terms or both, all of the one
        // shared width.
        for (int i = 0; i < (add ? 4 : 0) + (mult ? 4 : 0); ++i) r.Signed(n);
        r.Align();
    }
    if (flags & 0x10) r.U16();
    if (flags & 0x20) p.name = r.String();
    return p;
}

// One timeline: the tags of each frame, up to its ShowFrame.
using Frames = std::vector<std::vector<Tag>>;

// Starts with one open frame; each ShowFrame opens the next, and the frame left open at the end is
// dropped. Tags Place, ShowFrame, End thus give one frame holding Place, and a timeline with no
// ShowFrame gives no frames.
Frames SplitFrames(const std::vector<Tag>& tags) {
    Frames frames(1);
    for (const Tag& t : tags) {
        if (t.code == kEnd) break;
        if (t.code == kShowFrame)
            frames.emplace_back();
        else
            frames.back().push_back(t);
    }
    frames.pop_back();  // what follows the last ShowFrame
    return frames;
}

std::vector<Placement> Placements(const std::vector<Tag>& frame) {
    std::vector<Placement> out;
    for (const Tag& t : frame)
        if (t.code == kPlaceObject2) out.push_back(ReadPlaceObject2(t.body));
    return out;
}

// Only the first DoAction of the frame counts. A frame without one gives an empty script, which
// RunScript reports as having no end of actions.
Bytes Script(const std::vector<Tag>& frame) {
    for (const Tag& t : frame)
        if (t.code == kDoAction) return t.body;
    return {};
}

struct Movie {
    uint8_t version = 0;
    // Whether the file length stored in the header equals the number of bytes actually read.
    bool lengthMatches = false;
    Frames frames;
    std::map<uint16_t, Tag> characters;  // definition tags by id
};

// Only the uncompressed FWS form is read; anything else, a missing file included, gives version 0,
// which the tests reject. Definition tags are indexed by the character id held in their first two
// body bytes.
Movie ReadMovie(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Movie movie;
    if (bytes.size() < 8 || bytes[0] != 'F' || bytes[1] != 'W' || bytes[2] != 'S') return movie;
    Reader r(bytes);
    r.Take(3);
    movie.version = static_cast<uint8_t>(r.U8());
    movie.lengthMatches = r.U32() == bytes.size();
    // The frame rectangle is read only to get past it, since its size in bytes depends on its bit
    // width.
    ReadRect(r);
    r.U16();  // frame rate
    r.U16();  // frame count
    const std::vector<Tag> tags = ReadTags(r);
    for (const Tag& t : tags)
        if (t.code == kDefineShape3 || t.code == kDefineButton2 || t.code == kDefineSprite)
            movie.characters[static_cast<uint16_t>(t.body[0] | t.body[1] << 8)] = t;
    movie.frames = SplitFrames(tags);
    return movie;
}

// A sprite's timeline and its declared frame count.
Frames SpriteFrames(const Tag& sprite, uint32_t* frameCount = nullptr) {
    Reader r(sprite.body);
    r.U16();
    const uint32_t count = r.U16();
    if (frameCount != nullptr) *frameCount = count;
    // A DefineSprite body is the sprite id and the frame count, two bytes each, then a nested tag
    // list, so the nested reader starts at byte 4.
    Reader rest(sprite.body.data() + 4, sprite.body.size() - 4);
    return SplitFrames(ReadTags(rest));
}

// The actions of a DefineButton2's first condition and that condition's flags.
Bytes ButtonActions(const Tag& button, uint32_t* conditions) {
    Reader r(button.body);
    r.U16();  // id
    r.U8();   // track as menu
    const size_t at = r.Pos();
    // The action offset counts from the position of the offset field itself, hence the position
    // saved just before reading it.
    const uint32_t offset = r.U16();
    r.Seek(at + offset);
    r.U16();  // size of this condition
    *conditions = r.U16();
    // Everything after the first condition's flags is taken. RunScript stops at the first End
    // action, so later conditions are never run.
    return r.Take(button.body.size() - r.Pos());
}

// Runs a frame or button script of the SWF 4 action set as far as the shipped files use
// it, with the main timeline ("/") at framesLoaded of totalFrames. What the script does
// to timelines is written down as "<target> <what>" (an empty target being the script's
// own timeline), and the properties it sets as "<target>.<property>" = value.
struct Effects {
    std::vector<std::string> calls;
    std::map<std::string, double> properties;
    std::string finalTarget;
    std::string failure;
};

// Values are strings or numbers on one stack; popping an empty stack records a failure and yields
// 0 so that the run can stop. A run ends well only at an End action. Running out of bytes, an
// unknown action or push type, or 1000 steps without End, such as a jump loop, each leave a
// failure.
Effects RunScript(const Bytes& script, int framesLoaded, int totalFrames) {
    using Value = std::variant<std::string, double>;
    Effects e;
    std::vector<Value> stack;
    const auto pop = [&]() -> Value {
        if (stack.empty()) {
            e.failure = "stack underflow";
            return 0.0;
        }
        Value v = stack.back();
        stack.pop_back();
        return v;
    };
    const auto number = [&]() {
        const Value v = pop();
        return std::holds_alternative<double>(v) ? std::get<double>(v)
                                                 : std::stod(std::get<std::string>(v));
    };
    const auto text = [&]() {
        const Value v = pop();
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string("?");
    };
    Reader r(script);
    for (int steps = 0; steps < 1000 && e.failure.empty(); ++steps) {
        if (r.Done()) {
            e.failure = "no end of actions";
            break;
        }
        const uint32_t code = r.U8();
        if (code == 0) return e;
        // Actions from 0x80 up carry a 16-bit length and a payload. The payload is taken here, so
        // r already sits at the next action when a jump offset is added.
        const Bytes payload = code >= 0x80 ? r.Take(r.U16()) : Bytes{};
        Reader p(payload);
        // Each timeline call is prefixed with the current SetTarget, so a call made before any
        // SetTarget reads " play", with an empty target.
        const auto call = [&](const std::string& what) {
            e.calls.push_back(e.finalTarget + " " + what);
        };
        switch (code) {
            case 0x06:
                call("play");
                break;
            case 0x07:
                call("stop");
                break;
            case 0x0C: {
                // Binary actions pop the right operand first: pushing 12 and then 3 and dividing
                // gives 12 / 3 = 4.
                const double a = number();
                stack.emplace_back(number() * a);
                break;
            }
            case 0x0D: {
                const double a = number();
                stack.emplace_back(number() / a);
                break;
            }
            case 0x0F: {
                const double a = number();
                stack.emplace_back(number() < a ? 1.0 : 0.0);
                break;
            }
            case 0x22: {
                // Only _framesloaded (12) and _totalframes (5) of the main timeline are supported.
                // Any other request fails the run but still pushes a value, so the stack stays
                // balanced.
                const double property = number();
                const std::string target = text();
                if (target != "/" || (property != 12 && property != 5)) e.failure = "get " + target;
                stack.emplace_back(
                    static_cast<double>(property == 12 ? framesLoaded : totalFrames));
                break;
            }
            case 0x23: {
                // Pops the value, the property and the target in that order and records them under
                // "<target>.<property index>", e.g. _xscale (2) as "<target>.2".
                const double value = number();
                const double property = number();
                e.properties[text() + "." + std::to_string(static_cast<int>(property))] = value;
                break;
            }
            case 0x81:
                // The frame number is used as stored, zero-based, so frame 0 is the first frame.
                call("goto " + std::to_string(p.U16()));
                break;
            case 0x8B:
                // An empty name returns to the script's own timeline, which the tests expect every
                // script to end on.
                e.finalTarget = p.String();
                break;
            case 0x96: {
                const uint32_t type = p.U8();
                // Only type 0, a NUL-terminated string, and type 7, a 32-bit integer, are
                // understood; the integer is read as signed before it becomes a double.
                if (type == 0)
                    stack.emplace_back(p.String());
                else if (type == 7)
                    stack.emplace_back(static_cast<double>(static_cast<int32_t>(p.U32())));
                else
                    e.failure = "push type " + std::to_string(type);
                break;
            }
            case 0x99: {
                // Jump and If offsets are signed and count from the end of the action's payload.
                const auto offset = static_cast<int16_t>(p.U16());
                r.Seek(r.Pos() + offset);
                break;
            }
            case 0x9D: {
                const auto offset = static_cast<int16_t>(p.U16());
                // If jumps when the popped condition is non-zero, so a 1.0 from Less takes the
                // branch.
                if (number() != 0) r.Seek(r.Pos() + offset);
                break;
            }
            default:
                e.failure = "action " + std::to_string(code);
        }
    }
    // With no failure set, only the step limit gets here, so a script that loops or runs too long
    // is reported as "runs on".
    if (e.failure.empty()) e.failure = "runs on";
    return e;
}

enum class Kind { Panel, Preloader, Graphic, Background };

struct Shipped {
    Kind kind;
    const char* name;
    // The number of frames the imported sprite must both contain and declare in its header.
    uint32_t spriteFrames;
};

const Shipped kShipped[] = {
    {Kind::Panel, "Black Buttons", 1},
    {Kind::Panel, "Blue Buttons", 1},
    {Kind::Panel, "Silver Buttons", 1},
    {Kind::Preloader, "Loading Bar", 2},
    {Kind::Preloader, "Progress Dots", 2},
    {Kind::Graphic, "Star", 1},
    {Kind::Graphic, "Sun", 1},
    {Kind::Graphic, "Arrow", 1},
    {Kind::Graphic, "Balloon", 1},
    {Kind::Graphic, "Heart", 1},
    {Kind::Graphic, "Pinwheel", 12},
    {Kind::Background, "Sky", 1},
    {Kind::Background, "Stripes", 1},
    {Kind::Background, "Sunset", 1},
};

// Found where a program without settings looks for them.
std::string PathOf(const Shipped& s) {
    std::string folder;
    switch (s.kind) {
        case Kind::Panel:
            folder = kino::platform::ControlPanelFolder();
            break;
        case Kind::Preloader:
            folder = kino::platform::PreloaderFolder();
            break;
        case Kind::Graphic:
            folder = kino::platform::SpriteFolder();
            break;
        case Kind::Background:
            folder = kino::platform::SpriteBgFolder();
            break;
    }
    return folder + "/" + s.name + ".swf";
}

// What the import takes from a file: the named sprite of the first frame and the size of
// the shape placed beside it.
struct Import {
    std::string name;
    const Tag* sprite = nullptr;
    int32_t width = 0, height = 0;
};

// The first frame must place at least two characters. The first placement is the graphic when it
// has a name; otherwise the second placement is the graphic and the first the sizing shape. A
// lookup that misses, or finds the wrong tag type, leaves the null sprite or zero size that the
// tests reject.
Import ImportOf(const Movie& movie) {
    Import out;
    if (movie.frames.empty()) return out;
    const std::vector<Placement> places = Placements(movie.frames[0]);
    if (places.size() < 2) return out;
    const bool firstNamed = !places[0].name.empty();
    const Placement& graphic = firstNamed ? places[0] : places[1];
    const Placement& sizer = firstNamed ? places[1] : places[0];
    out.name = graphic.name;
    const auto sprite = movie.characters.find(graphic.character.value_or(0));
    if (sprite != movie.characters.end() && sprite->second.code == kDefineSprite)
        out.sprite = &sprite->second;
    const auto shape = movie.characters.find(sizer.character.value_or(0));
    if (shape != movie.characters.end() && shape->second.code == kDefineShape3) {
        Reader r(shape->second.body);
        r.U16();
        // A DefineShape3 body begins with the shape id and then the bounds RECT, so width and
        // height are in twips.
        const Rect bounds = ReadRect(r);
        out.width = bounds.xMax - bounds.xMin;
        out.height = bounds.yMax - bounds.yMin;
    }
    return out;
}

TEST(ShippedFiles, EachIsAnImportableGraphicUnderANameOfItsOwn) {
    std::set<std::string> names;
    for (const Shipped& s : kShipped) {
        SCOPED_TRACE(PathOf(s));
        const Movie movie = ReadMovie(PathOf(s));
        ASSERT_EQ(movie.version, 5);
        EXPECT_TRUE(movie.lengthMatches);
        const Import import = ImportOf(movie);
        EXPECT_FALSE(import.name.empty());
        EXPECT_TRUE(names.insert(import.name).second) << import.name << " is used twice";
        ASSERT_NE(import.sprite, nullptr);
        uint32_t frames = 0;
        EXPECT_EQ(SpriteFrames(*import.sprite, &frames).size(), s.spriteFrames);
        EXPECT_EQ(frames, s.spriteFrames);

        // Backgrounds cover the default canvas; a preloader spans its width.
        EXPECT_GT(import.width, 0);
        EXPECT_GT(import.height, 0);
        if (s.kind == Kind::Background) {
            // 8000 by 6000 twips is 400 by 300 pixels at 20 twips per pixel.
            EXPECT_EQ(import.width, 8000);
            EXPECT_EQ(import.height, 6000);
        }
        if (s.kind == Kind::Preloader) {
            EXPECT_EQ(import.width, 8000);
            EXPECT_LT(import.height, 6000);
        }
        if (s.kind == Kind::Panel) {
            // Small enough to sit in a corner of the smallest canvas.
            EXPECT_LE(import.width, 20 * 120);
            // 120 by 40 pixels, written in twips.
            EXPECT_LE(import.height, 20 * 40);
        }
    }
}

TEST(ShippedFiles, PanelButtonsRewindPlayAndStopTheMainTimelineFromLeftToRight) {
    // Expected calls for each button in left-to-right order: rewind and play, play, and stop, all
    // on the main timeline "/".
    const std::vector<std::vector<std::string>> expected = {
        {"/ goto 0", "/ play"}, {"/ play"}, {"/ stop"}};
    for (const Shipped& s : kShipped) {
        if (s.kind != Kind::Panel) continue;
        SCOPED_TRACE(s.name);
        const Movie movie = ReadMovie(PathOf(s));
        const Import import = ImportOf(movie);
        ASSERT_NE(import.sprite, nullptr);
        std::vector<Placement> buttons;
        for (const Placement& p : Placements(SpriteFrames(*import.sprite).at(0))) {
            const auto def = movie.characters.find(p.character.value_or(0));
            if (def != movie.characters.end() && def->second.code == kDefineButton2)
                buttons.push_back(p);
        }
        ASSERT_EQ(buttons.size(), 3u);
        for (size_t i = 0; i < buttons.size(); ++i) {
            // Buttons are taken in placement order, and that order must also run left to right.
            if (i > 0) {
                EXPECT_GT(buttons[i].x, buttons[i - 1].x);
            }
            // Each button is taken to be 20 pixels wide and must end inside the panel's width.
            EXPECT_LE(buttons[i].x + 20 * 20, import.width);
            uint32_t conditions = 0;
            const Effects e = RunScript(
                ButtonActions(movie.characters.at(*buttons[i].character), &conditions), 1, 1);
            // 0x0008 must be the only condition flag set: the release over the button.
            EXPECT_EQ(conditions, 0x0008u) << "released over the button";
            EXPECT_EQ(e.failure, "");
            EXPECT_EQ(e.calls, expected[i]) << "button " << i;
            EXPECT_EQ(e.finalTarget, "") << "the target is given back";
        }
    }
}

TEST(ShippedFiles, PreloadersHoldTheMovieUntilLoadedThenPlayOn) {
    struct Case {
        int loaded, total;
        std::vector<std::string> calls;
        double percent;
    };
    // The percent is loaded / total * 100, e.g. 3 of 12 gives 25 and 11 of 12 gives 91.67. Below
    // full load the script stops the main timeline; at full load it goes to frame 1 and plays.
    const Case cases[] = {
        {3, 12, {"/ stop"}, 25.0},
        {0, 40, {"/ stop"}, 0.0},
        {11, 12, {"/ stop"}, 1100.0 / 12},
        // Loaded: on through frame 1, which starts the movie's sounds.
        {12, 12, {"/ goto 1", "/ play"}, 100.0},
        {1, 1, {"/ goto 1", "/ play"}, 100.0},
    };
    for (const Shipped& s : kShipped) {
        if (s.kind != Kind::Preloader) continue;
        SCOPED_TRACE(s.name);
        const Movie movie = ReadMovie(PathOf(s));
        const Import import = ImportOf(movie);
        ASSERT_NE(import.sprite, nullptr);
        const Frames frames = SpriteFrames(*import.sprite);
        ASSERT_EQ(frames.size(), 2u);

        // The meter the script stretches is a child of the preloader.
        std::set<std::string> children;
        for (const Placement& p : Placements(frames[0])) children.insert(p.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.loaded) + " of " + std::to_string(c.total));
            const Effects e = RunScript(Script(frames[0]), c.loaded, c.total);
            EXPECT_EQ(e.failure, "");
            EXPECT_EQ(e.calls, c.calls);
            EXPECT_EQ(e.finalTarget, "");
            ASSERT_EQ(e.properties.size(), 1u);
            const auto& [property, value] = *e.properties.begin();
            // The property's target, the text before the dot, must be a name placed in the
            // preloader's first frame, and the property must be index 2.
            EXPECT_TRUE(children.count(property.substr(0, property.find('.'))) == 1) << property;
            EXPECT_EQ(property.substr(property.find('.')), ".2") << "_xscale";
            EXPECT_DOUBLE_EQ(value, c.percent);
        }
        // The second frame goes back to the check.
        const Effects again = RunScript(Script(frames[1]), 1, 2);
        EXPECT_EQ(again.failure, "");
        EXPECT_EQ(again.calls, (std::vector<std::string>{" goto 0", " play"}));
    }
}

}  // namespace
