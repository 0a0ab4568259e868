#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/movie.h"
#include "swf/action.h"
#include "swf/matrix.h"
#include "swf/sprite.h"
#include "swf/swfrect.h"

namespace kino::shipped {

// The timeline of a sprite, built frame by frame.
class CSpriteBuilder {
public:
    CSpriteBuilder();

    // Puts a character at depth in the current frame, under a name when one is given.
    void Place(int16_t characterId, int16_t depth, const swf::CMatrix& matrix = {},
               const std::string& name = {});
    // Makes the last placement a mask: what lies above it, up to clipDepth, shows only
    // where the mask covers it.
    void MaskUpTo(int16_t clipDepth);
    // Moves what is at depth in the current frame.
    void Move(int16_t depth, const swf::CMatrix& matrix);
    // A script for the current frame.
    void Run(swf::ActionList actions);
    void NextFrame();

    // The sprite with its extent (twips), its id still to be given.
    std::unique_ptr<swf::CSprite> Build(const swf::SwfRect& extent);

private:
    std::vector<std::unique_ptr<swf::CFrame>> frames_;
};

// Scripts. An action list of the given actions, in order.
template <typename... T>
swf::ActionList Actions(std::unique_ptr<T>... actions) {
    swf::ActionList list;
    (list.push_back(std::move(actions)), ...);
    return list;
}

// Moves the actions of tail to the end of list.
void Append(swf::ActionList& list, swf::ActionList tail);

// The actions directed at the main timeline of the movie the graphic is placed in,
// turning back to the graphic's own timeline after them.
swf::ActionList OnMainTimeline(swf::ActionList actions);

// Bytes an action list takes in a script, for the offsets of If and Jump.
int16_t ScriptBytes(const swf::ActionList& actions);

// One shipped file: its characters, given ids from 1 as they are added, and the layout
// that importing a graphic expects. The first and only frame places an invisible
// rectangle that gives the graphic's size, then the graphic's sprite under its instance
// name.
class CShippedFile {
public:
    int16_t Add(std::unique_ptr<swf::CDefineShape> shape);
    int16_t Add(std::unique_ptr<swf::CSprite> sprite);
    int16_t Add(std::unique_ptr<swf::CDefineButton> button);

    // Writes the file, once; width and height in twips. False when it could not be
    // written.
    bool Write(const std::string& path, int16_t spriteId, const std::string& instanceName,
               int32_t width, int32_t height);

private:
    engine::CMovie movie_;
    int16_t next_ = 1;
};

}  // namespace kino::shipped
