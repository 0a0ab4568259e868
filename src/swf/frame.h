#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "swf/controltag.h"
#include "swf/placeobject.h"
#include "swf/removeobject.h"
#include "swf/swftag.h"

namespace kino::swf {

// The depth operations of one SWF frame: objects removed, control tags, objects
// placed. Written in that order, then a ShowFrame (see ExpandFrame).
class CFrame {
public:
    CFrame() = default;
    // The copy made when an imported movie's sprites are merged into another movie.
    // Places and removes are copied whole. Control tags are kept only for the codes
    // that still mean the same in the new movie, SetBackgroundColor (9), DoAction
    // (12) and FrameLabel (43), each copied through its own Clone(); all other codes
    // are dropped, StartSound included, since the imported movie's sounds are not
    // merged. Null entries are not copied.
    CFrame(const CFrame& other);
    CFrame& operator=(const CFrame& other);
    CFrame(CFrame&&) noexcept = default;
    CFrame& operator=(CFrame&&) noexcept = default;
    ~CFrame() = default;

    std::vector<std::unique_ptr<CPlaceObject>> m_places;
    std::vector<std::unique_ptr<CRemoveObject>> m_removes;
    std::vector<std::unique_ptr<CControlTag>> m_controlTags;
};

// Hands over the tag writers of one frame in output order: every remove, then every
// control tag, then every place (each in array order), then one ShowFrame. Null
// entries are skipped.
void ExpandFrame(const CFrame& frame, const std::function<void(std::unique_ptr<CSwfTag>)>& add);

}  // namespace kino::swf
