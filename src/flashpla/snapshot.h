#pragma once

#include <QImage>
#include <cstdint>
#include <string>

namespace kino::player {
class CPlayer;
}

namespace kino::flashpla {

// The picture the window would show when it opens, after ticks ticks of the loaded
// movie: at the window's first size, drawn as the window draws. Scripts that ask for the
// time get the ticks played, so the same movie gives the same picture each time.
QImage TakeSnapshot(player::CPlayer& player, int64_t ticks);

// TakeSnapshot written to path as PNG; false when the file cannot be written.
bool WriteSnapshot(player::CPlayer& player, int64_t ticks, const std::string& path);

}  // namespace kino::flashpla
