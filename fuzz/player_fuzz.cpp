// Any bytes as a movie for the player: loaded (or refused), its first frames played and
// drawn, the mouse moved, pressed and released over the stage, and its sound mixed.
// Scripts run within their budget; nothing may crash, hang or grow without bound.
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "player/player.h"

// Drawing large areas starts Qt's worker threads, and each gets an event dispatcher: the
// GLib one keeps per-thread state that the leak check at exit takes for a leak while
// those threads still run. Qt's own dispatcher keeps none.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_NO_GLIB", "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kino::player::CPlayer player;
    player.UseTickClock(true);
    if (!player.LoadBytes(std::span<const uint8_t>(data, size))) return 0;
    // Small pictures keep the run fast; the stage is fitted into them whatever its size.
    QImage picture(64, 48, QImage::Format_RGB32);
    player.Render(picture);
    const double w = player.StageWidth(), h = player.StageHeight();
    const QPointF points[] = {{w / 2, h / 2}, {w / 4, h / 4}, {3 * w / 4, h / 3}, {5, 5}};
    int16_t sound[2 * 256];
    for (int tick = 0; tick < 4; ++tick) {
        player.Advance();
        const QPointF at = points[tick % 4];
        player.MouseMove(at);
        player.MouseDown(at);
        player.MouseUp(at);
        player.Mixer().Mix(sound, 256);
    }
    player.Render(picture);
    player.GotoFrame(player.TotalFrames() - 1);
    player.GotoFrame(0);
    player.Render(picture);
    return 0;
}
