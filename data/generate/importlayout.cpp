/*
 * Builds sprite timelines and shipped files from placement records and writes them as SWF.
 * CSpriteBuilder adds placements, moves and scripts to its current frame, which is always the last
 * one; NextFrame opens a new frame, and Build hands every frame to a sprite and starts again with
 * one empty frame. CShippedFile numbers each character it takes from next_, so the shapes and
 * sprites a sprite or file refers to must be added before it. Write then adds the size rectangle
 * and lays out the movie's single frame. The script helpers measure action lists in bytes and aim
 * them at the main timeline.
 */
#include "importlayout.h"

#include <cstdio>
#include <utility>

#include "drawing.h"
#include "swf/ctdoaction.h"
#include "swf/swfstream.h"

namespace kino::shipped {

// Starts with one empty frame, so Place, Move, Run and MaskUpTo always have a frames_.back() to
// write into.
CSpriteBuilder::CSpriteBuilder() { frames_.push_back(std::make_unique<swf::CFrame>()); }

void CSpriteBuilder::Place(int16_t characterId, int16_t depth, const swf::CMatrix& matrix,
                           const std::string& name) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_version = 2;
    place->m_hasCharacter = 1;
    place->m_characterId = characterId;
    place->m_depth = depth;
    place->m_hasMatrix = 1;
    place->m_matrix = matrix;
    // An empty name leaves m_hasName unset, so the placement gets no instance name.
    if (!name.empty()) {
        place->m_hasName = 1;
        place->m_name = name;
    }
    frames_.back()->m_places.push_back(std::move(place));
}

// Needs a record already in the current frame. It changes whichever record was pushed last, even a
// Move.
void CSpriteBuilder::MaskUpTo(int16_t clipDepth) {
    swf::CPlaceObject& place = *frames_.back()->m_places.back();
    place.m_hasClipDepth = 1;
    place.m_clipDepth = clipDepth;
}

// There is no character here, only m_move: the matrix of whatever an earlier frame placed at depth
// is replaced.
void CSpriteBuilder::Move(int16_t depth, const swf::CMatrix& matrix) {
    auto place = std::make_unique<swf::CPlaceObject>();
    place->m_version = 2;
    place->m_move = 1;
    place->m_depth = depth;
    place->m_hasMatrix = 1;
    place->m_matrix = matrix;
    frames_.back()->m_places.push_back(std::move(place));
}

void CSpriteBuilder::Run(swf::ActionList actions) {
    // Scripts go with the frame's control tags, apart from its placements.
    frames_.back()->m_controlTags.push_back(std::make_unique<swf::CCTDoAction>(std::move(actions)));
}

void CSpriteBuilder::NextFrame() { frames_.push_back(std::make_unique<swf::CFrame>()); }

// The frames are moved out, and the vector is then cleared and given one fresh frame. This leaves
// the builder in its constructed state, so it can be used again.
std::unique_ptr<swf::CSprite> CSpriteBuilder::Build(const swf::SwfRect& extent) {
    auto sprite = std::make_unique<swf::CSprite>();
    sprite->m_bounds = extent;
    sprite->m_frames = std::move(frames_);
    frames_.clear();
    frames_.push_back(std::make_unique<swf::CFrame>());
    return sprite;
}

// Writes each action through its writer into a scratch stream and counts the bytes. The count is
// cast to int16_t, so it holds only for lists that fit that range.
int16_t ScriptBytes(const swf::ActionList& actions) {
    swf::CSwfStream out;
    for (const auto& writer : swf::CreateActionWriters(actions)) writer->Write(out);
    return static_cast<int16_t>(out.TotalSize());
}

void Append(swf::ActionList& list, swf::ActionList tail) {
    for (auto& action : tail) list.push_back(std::move(action));
}

// SetTarget "/" aims the wrapped actions at the root timeline. The closing empty target turns back
// to the timeline that runs the script.
swf::ActionList OnMainTimeline(swf::ActionList actions) {
    swf::ActionList list = Actions(std::make_unique<swf::CActionSetTarget>("/"));
    Append(list, std::move(actions));
    list.push_back(std::make_unique<swf::CActionSetTarget>(""));
    return list;
}

int16_t CShippedFile::Add(std::unique_ptr<swf::CDefineShape> shape) {
    // Shapes, sprites and buttons all draw on the same counter, so ids stay unique across kinds: a
    // shape, then a sprite, get 1 and 2.
    shape->m_id = next_++;
    movie_.m_shapes.push_back(std::move(shape));
    return movie_.m_shapes.back()->m_id;
}

int16_t CShippedFile::Add(std::unique_ptr<swf::CSprite> sprite) {
    sprite->m_id = next_++;
    movie_.m_sprites.push_back(std::move(sprite));
    return movie_.m_sprites.back()->m_id;
}

int16_t CShippedFile::Add(std::unique_ptr<swf::CDefineButton> button) {
    button->m_id = next_++;
    movie_.m_buttons.push_back(std::move(button));
    return movie_.m_buttons.back()->m_id;
}

bool CShippedFile::Write(const std::string& path, int16_t spriteId, const std::string& instanceName,
                         int32_t width, int32_t height) {
    // The size rectangle gets the next id after everything added so far, so Write must come after
    // every Add.
    const int16_t sizeId = Add(InvisibleRectangle({0, width, 0, height}));
    auto frame = std::make_unique<swf::CFrame>();
    auto size = std::make_unique<swf::CPlaceObject>();
    size->m_hasCharacter = 1;
    size->m_characterId = sizeId;
    size->m_depth = 1;
    size->m_hasMatrix = 1;
    frame->m_places.push_back(std::move(size));
    auto graphic = std::make_unique<swf::CPlaceObject>();
    graphic->m_hasCharacter = 1;
    graphic->m_characterId = spriteId;
    graphic->m_depth = 2;
    graphic->m_hasMatrix = 1;
    graphic->m_hasName = 1;
    graphic->m_name = instanceName;
    frame->m_places.push_back(std::move(graphic));
    movie_.m_frames.push_back(std::move(frame));

    // The stage just holds the graphic, for anyone who opens the file in a player.
    movie_.m_width = (width + 19) / 20;
    // Twips are rounded up to whole pixels: 2000 twips gives 100, and 2001 gives 101.
    movie_.m_height = (height + 19) / 20;
    if (movie_.WriteSwf(path)) return true;
    std::fprintf(stderr, "kinorama_shipped: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace kino::shipped
