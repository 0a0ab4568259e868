#pragma once

#include <QTransform>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/charactertable.h"
#include "player/colorxf.h"

namespace kino::swf {
class CFrame;
class CDefineButton;
}  // namespace kino::swf

namespace kino::player {

class CScriptObject;

// Mouse states of a button; the hit state is never shown.
enum class ButtonState { Up, Over, Down };

// One object of a display list: what a placement put at a depth, with its own
// timeline when it is a sprite (or the movie itself), its state when it is a button.
// Parents own their children; scripts hold weak references, since a frame change may
// take a clip away while a script still names it.
class CClip : public std::enable_shared_from_this<CClip> {
public:
    // Depths from here on belong to clips that scripts made; timelines leave them alone.
    static constexpr int kFirstScriptDepth = 16384;

    CClip(CharacterKind kind, int characterId)
        : kind_(kind), characterId_(characterId), serial_(NextSerial()) {}
    CClip(const CClip&) = delete;
    CClip& operator=(const CClip&) = delete;
    ~CClip();

    CharacterKind Kind() const { return kind_; }
    // A number no other clip of the process has: a key for what the player keeps per clip.
    int Serial() const { return serial_; }
    int CharacterId() const { return characterId_; }
    bool IsTimeline() const { return frames_ != nullptr; }
    bool IsRoot() const { return root_; }
    void MarkRoot() { root_ = true; }
    CClip* Parent() const { return parent_; }
    // False once the clip has been taken off its parent's display list.
    bool IsAttached() const { return attached_; }
    // Counts the clip among the live clips of its player (census) for as long as it exists.
    void JoinCensus(std::shared_ptr<int> census);

    // How many clips hold this one: the movie's own clip is 0, what it places 1.
    int nesting = 0;

    // Placement.
    int depth = 0;
    QTransform matrix;  // twips
    ColorXf cxform;
    int ratio = 0;
    int clipDepth = 0;  // above 0: a mask for the depths up to this one
    std::string name;   // instance name, Windows-1252 bytes
    // The frame of the parent's timeline whose placement made this clip: the clip keeps
    // its identity while a jump lands on frames where that placement still holds.
    int placedFrame = -1;
    // Scripts changed the matrix: the timeline no longer moves the clip.
    bool matrixByScript = false;
    bool visible = true;

    // Timeline: the frames shared with the character, and where the clip is in them.
    void SetFrames(const std::vector<std::unique_ptr<swf::CFrame>>* frames);
    const std::vector<std::unique_ptr<swf::CFrame>>* Frames() const { return frames_; }
    int TotalFrames() const;
    int currentFrame = -1;  // from 0; -1 before the first frame was entered
    bool playing = true;

    // Display list by depth.
    const std::map<int, std::shared_ptr<CClip>>& Children() const { return children_; }
    CClip* ChildAt(int depth) const;
    // Puts child at its depth, replacing (and detaching) what was there.
    void SetChild(std::shared_ptr<CClip> child);
    void RemoveChild(int depth);
    void RemoveAllChildren();

    // Edit texts: what scripts put into the field; until then its initial text shows.
    std::optional<std::string> text;

    // Buttons.
    const swf::CDefineButton* button = nullptr;
    ButtonState buttonState = ButtonState::Up;

    // What scripts keep on this clip (variables, members); the interpreter owns its type.
    std::shared_ptr<CScriptObject> scriptObject;

private:
    static void Detach(CClip& clip);
    static int NextSerial();

    CharacterKind kind_;
    int characterId_;
    int serial_;
    // Cleared when the clip leaves the display list, for its whole subtree: a script may
    // still hold a removed clip while its old parent goes away.
    CClip* parent_ = nullptr;
    bool attached_ = true;
    bool root_ = false;
    std::shared_ptr<int> census_;
    const std::vector<std::unique_ptr<swf::CFrame>>* frames_ = nullptr;
    std::map<int, std::shared_ptr<CClip>> children_;
};

// The matrix of the model as a transform of twips (x' = m11 x + m21 y + dx).
QTransform ToTransform(const swf::CMatrix& matrix);

}  // namespace kino::player
