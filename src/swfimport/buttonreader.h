#pragma once

#include <memory>

#include "swf/definebutton.h"
#include "swfimport/idmap.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// DefineButton: version 1; its records, and its actions as one condition of value 7.
std::unique_ptr<swf::CDefineButton> ReadDefineButton(CSwfInput& in, CIdMap& ids);
// DefineButton2: version 2; records with colour transforms, and every action condition
// (none when the offset to the first is 0).
std::unique_ptr<swf::CDefineButton> ReadDefineButton2(CSwfInput& in, CIdMap& ids);

}  // namespace kino::swfimport
