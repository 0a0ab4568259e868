#pragma once

namespace kino::editing {

// The selected tree item: a scene (object -1) or an object of that scene, as indexes
// into the project's lists. The scene is the current scene.
struct CSelection {
    int scene = 0;
    int object = -1;

    bool IsScene() const { return object < 0; }
    friend bool operator==(const CSelection&, const CSelection&) = default;
};

}  // namespace kino::editing
