// Any bytes as the actions of a movie's scripts: a small movie whose two frames and whose
// sprite "a" (two frames of its own) all run them, read for playing and played for a few
// ticks. Every block ends within its budget; nothing may crash, hang or grow without
// bound.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "player/player.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Word(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Tag(Bytes& out, int code, const Bytes& body) {
    Word(out, static_cast<uint32_t>(code << 6) | 63u);
    Word(out, static_cast<uint32_t>(body.size()));
    Word(out, static_cast<uint32_t>(body.size() >> 16));
    out.insert(out.end(), body.begin(), body.end());
}

constexpr int kShowFrame = 1;
constexpr int kDoAction = 12;
constexpr int kPlaceObject2 = 26;
constexpr int kDefineSprite = 39;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes actions(data, data + size);
    actions.push_back(0);  // ActionEndFlag; the bytes may hold their own before it

    Bytes sprite;
    Word(sprite, 1);  // id
    Word(sprite, 2);  // frames
    for (int frame = 0; frame < 2; ++frame) {
        Tag(sprite, kDoAction, actions);
        Tag(sprite, kShowFrame, {});
    }
    Word(sprite, 0);  // End

    Bytes tags;
    Tag(tags, kDefineSprite, sprite);
    // PlaceObject2: character and name, depth 1, sprite 1, named "a".
    Tag(tags, kPlaceObject2, {0x22, 1, 0, 1, 0, 'a', 0});
    for (int frame = 0; frame < 2; ++frame) {
        Tag(tags, kDoAction, actions);
        Tag(tags, kShowFrame, {});
    }
    Word(tags, 0);  // End

    // Version 5, a 100 x 100 stage (fields of 12 bits: 0..2000 twips), 12 frames a
    // second, 2 frames.
    Bytes file = {'F',  'W',  'S',  5,    0,    0, 0,  0, 0x60, 0x00,
                  0x3E, 0x80, 0x00, 0x3E, 0x80, 0, 12, 2, 0};
    file.insert(file.end(), tags.begin(), tags.end());
    const auto length = static_cast<uint32_t>(file.size());
    for (int i = 0; i < 4; ++i)
        file[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));

    kino::player::CPlayer player;
    player.UseTickClock(true);
    if (!player.LoadBytes(file)) return 0;
    for (int tick = 0; tick < 3; ++tick) {
        player.Advance();
        player.MouseMove({50, 50});
    }
    player.GotoFrame(0);
    return 0;
}
