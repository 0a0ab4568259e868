#pragma once

#include <cstdint>
#include <memory>

#include "swf/defineshape.h"
#include "swf/definemorphshape.h"
#include "swf/shape.h"
#include "swfimport/idmap.h"
#include "swfimport/readpurpose.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// DefineShape (tagVersion 1), DefineShape2 (2) or DefineShape3 (3): a new id, bounds,
// styles and records. Colours of the first two have no alpha and come in opaque; the
// model keeps 2 for both of them as the version, 3 for DefineShape3. Line widths are
// held at 255 twips and non-smoothed bitmap fills become smoothed ones; read for
// playing, the whole width and the smoothing are kept beside them.
std::unique_ptr<swf::CDefineShape> ReadDefineShape(CSwfInput& in, int tagVersion, CIdMap& ids,
                                                   ReadPurpose purpose = ReadPurpose::Import);

// A SHAPE (font glyphs, the outlines of a morph shape): index widths, then records up to
// and including the end record. Style changes may not bring new styles there.
std::unique_ptr<swf::CShape> ReadShape(CSwfInput& in);

// DefineMorphShape: a new id, both bounds, morph styles, start and end outlines. Read
// for playing, bitmap fills keep their smoothing.
std::unique_ptr<swf::CDefineMorphShape> ReadDefineMorphShape(
    CSwfInput& in, CIdMap& ids, ReadPurpose purpose = ReadPurpose::Import);

}  // namespace kino::swfimport
