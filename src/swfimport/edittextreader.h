#pragma once

#include <memory>

#include "swf/defineedittext.h"
#include "swfimport/idmap.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// DefineEditText, which only a file read for playing keeps: bounds, flags and the fields
// they announce, the font mapped. The whole tag is read before it takes an id; nullptr
// when no id is left for it.
std::unique_ptr<swf::CDefineEditText> ReadDefineEditText(CSwfInput& in, CIdMap& ids);

}  // namespace kino::swfimport
