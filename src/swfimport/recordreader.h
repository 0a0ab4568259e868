#pragma once

#include "swf/colortransform.h"
#include "swf/matrix.h"
#include "swf/swfcolors.h"
#include "swf/swfrect.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// The small records every tag uses. Each ends at a byte boundary, as the writer pads it.

swf::SwfRect ReadRect(CSwfInput& in);
// The terms a record leaves out keep the model's defaults; presence flags as read.
swf::CMatrix ReadMatrix(CSwfInput& in);
// CXFORM, or CXFORMWITHALPHA when withAlpha.
swf::CColorTransform ReadCxform(CSwfInput& in, bool withAlpha);
// RGBA, or RGB with alpha 255 when !withAlpha.
swf::SwfRgba ReadColor(CSwfInput& in, bool withAlpha);

}  // namespace kino::swfimport
