#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "swf/defineobject.h"
#include "swf/shapewstyle.h"
#include "swf/swfrect.h"

namespace kino::swf {

class CSwfDefineShape3;

// A shape character: bounds, styles and outline. Whatever tag it came from, it is
// written as DefineShape3 with RGBA colours. Copies are deep.
class CDefineShape : public CDefineObject {
public:
    CDefineShape() = default;
    CDefineShape(const CDefineShape& other) = default;
    CDefineShape& operator=(const CDefineShape&) = delete;

    // Bitmap ids of the bitmap fills, those of new-style arrays in the records included.
    int CollectDependencies(std::vector<uint16_t>& ids) const override;
    void AddToWriter(CSwfMovieWriter& writer) override;
    // The DefineShape3 writer; marks the shape written.
    std::unique_ptr<CSwfDefineShape3> MakeWriter();

    int32_t m_version = 0;  // tag version it was read from, 0 when built here; not written
    SwfRect m_bounds;
    CShapeWStyle m_styles;
};

}  // namespace kino::swf
