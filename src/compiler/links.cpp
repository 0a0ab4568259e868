#include "compiler/links.h"

#include <memory>
#include <utility>

#include "swf/action.h"
#include "swf/definebutton.h"
#include "swf/defineshape.h"
#include "swf/fillstyle.h"
#include "swf/linestyle.h"
#include "swf/numeric.h"
#include "swf/shaperecord.h"

namespace kino::compiler {

namespace {

// The edge that leads back: the negated side, saturated for the one size (only in a
// damaged project) whose negation does not fit.
int32_t Back(int32_t side) { return side == INT32_MIN ? INT32_MAX : -side; }

constexpr uint16_t kLinkUrl = 1;
constexpr uint16_t kLinkScene = 2;

// The clickable area of a button: a w x h rectangle in twips, filled with a fully
// transparent colour so that it catches the pointer without being seen.
std::unique_ptr<swf::CDefineShape> HitRectangle(int32_t id, int32_t w, int32_t h) {
    auto shape = std::make_unique<swf::CDefineShape>();
    shape->m_id = static_cast<int16_t>(id);
    shape->m_bounds = {0, w, 0, h};

    auto line = std::make_unique<swf::CLineStyle>();
    line->m_width = 0;
    line->m_color = {0, 0, 0, 0};
    shape->m_styles.m_lineStyles.push_back(std::move(line));
    shape->m_styles.m_fillStyles.push_back(std::make_unique<swf::CFillStyle>(0u));

    auto start = std::make_unique<swf::CStyleChangeRecord>();
    start->m_newStyles = 1;
    start->m_hasLineStyle = 1;
    start->m_hasFillStyle0 = 1;
    start->m_hasFillStyle1 = 1;
    start->m_hasMoveTo = 1;
    start->m_moveX = 1;
    start->m_moveY = 1;
    start->m_fillStyle0 = 1;
    start->m_fillStyle1 = 0;
    start->m_lineStyle = 0;
    auto& records = shape->m_styles.m_records;
    records.push_back(std::move(start));
    records.push_back(std::make_unique<swf::CStraightEdgeRecord>(w, 0));
    records.push_back(std::make_unique<swf::CStraightEdgeRecord>(0, h));
    records.push_back(std::make_unique<swf::CStraightEdgeRecord>(Back(w), 0));
    records.push_back(std::make_unique<swf::CStraightEdgeRecord>(0, Back(h)));
    records.push_back(std::make_unique<swf::CShapeRecord>());
    return shape;
}

// A DefineButton2 button with one condition: the pointer released over it.
std::unique_ptr<swf::CDefineButton> ReleaseButton(int32_t id, int32_t w, int32_t h,
                                                  swf::ActionList actions) {
    auto button = std::make_unique<swf::CDefineButton>();
    button->m_id = static_cast<int16_t>(id);
    button->m_version = 2;
    button->m_trackAsMenu = 0;
    button->m_bounds = {0, w, 0, h};
    button->m_conditions.push_back(
        std::make_unique<swf::CActionCondition>(kReleaseOverButton, std::move(actions)));
    return button;
}

swf::ActionList LinkActions(const model::CVFBObject& object) {
    swf::ActionList actions;
    if (object.m_linkType == kLinkUrl) {
        actions.push_back(std::make_unique<swf::CActionGetUrl>(object.m_link, object.m_linkTarget));
    } else if (object.m_linkType == kLinkScene) {
        // The scene's first frame carries its label; the movie may be stopped there.
        actions.push_back(std::make_unique<swf::CActionGoToLabel>(object.m_link));
        actions.push_back(std::make_unique<swf::CActionPlay>());
    }
    return actions;
}

int32_t ToTwips(int32_t pixels) { return swf::SaturateToInt32(int64_t{pixels} * 20); }

}  // namespace

int32_t BuildLinkButton(const model::CVFBObject& object, engine::CFlashManager& manager,
                        engine::CMovie& movie) {
    const int32_t buttonId = manager.AllocateCharacterId();
    const int32_t shapeId = manager.AllocateCharacterId();
    const int32_t w = object.m_width;
    const int32_t h = object.m_height;
    movie.m_shapes.push_back(HitRectangle(shapeId, w, h));

    auto button = ReleaseButton(buttonId, w, h, LinkActions(object));
    // The object is what shows; the transparent rectangle only catches the pointer.
    button->m_records.push_back(std::make_unique<swf::CButtonRecord>(
        static_cast<int16_t>(object.m_charId), 0, true, true, true, false));
    button->m_records.push_back(std::make_unique<swf::CButtonRecord>(static_cast<int16_t>(shapeId),
                                                                     0, false, false, false, true));
    movie.m_buttons.push_back(std::move(button));
    return buttonId;
}

void AddMovieLink(const model::CVFBData& project, engine::CFlashManager& manager,
                  engine::CMovie& movie) {
    if (project.m_movieUrl.empty()) return;
    const int32_t w = ToTwips(project.m_width);
    const int32_t h = ToTwips(project.m_height);
    const int32_t shapeId = manager.AllocateCharacterId();
    movie.m_shapes.push_back(HitRectangle(shapeId, w, h));

    const int32_t buttonId = manager.AllocateCharacterId();
    swf::ActionList actions;
    actions.push_back(
        std::make_unique<swf::CActionGetUrl>(project.m_movieUrl, project.m_movieTarget));
    auto button = ReleaseButton(buttonId, w, h, std::move(actions));
    // The canvas-sized rectangle is both what is seen (nothing) and what is hit.
    button->m_records.push_back(std::make_unique<swf::CButtonRecord>(static_cast<int16_t>(shapeId),
                                                                     0, true, true, true, true));
    movie.m_buttons.push_back(std::move(button));

    // Depth 0 from the first frame on, unscaled at the canvas origin: below everything.
    auto instance = std::make_unique<engine::CFOInstance>();
    instance->m_charId = buttonId;
    instance->m_depth = 0;
    instance->m_startFrame = 0;
    instance->m_endFrame = -1;
    manager.GetInstanceLibrary().Append(std::move(instance));
}

}  // namespace kino::compiler
