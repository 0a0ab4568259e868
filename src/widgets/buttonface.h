#pragma once

namespace kino::widgets {

// The four pictures of an image button, with the letter that ends each picture's name.
enum class ButtonFace {
    Up,        // "U": at rest
    Down,      // "D": pressed
    Focused,   // "F": has the keyboard focus
    Disabled,  // "X": greyed
};

constexpr char ButtonFaceLetter(ButtonFace face) {
    switch (face) {
        case ButtonFace::Up: return 'U';
        case ButtonFace::Down: return 'D';
        case ButtonFace::Focused: return 'F';
        case ButtonFace::Disabled: return 'X';
    }
    return 'U';
}

}  // namespace kino::widgets
