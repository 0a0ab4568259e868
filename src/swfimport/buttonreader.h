#pragma once

#include <memory>

#include "swf/definebutton.h"
#include "swfimport/idmap.h"
#include "swfimport/readpurpose.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// DefineButton: version 1; its records, and its actions (up to the End action or the
// tag's end) as one condition of value 7.
std::unique_ptr<swf::CDefineButton> ReadDefineButton(CSwfInput& in, CIdMap& ids,
                                                     ReadPurpose purpose = ReadPurpose::Import);
// DefineButton2: version 2; records with colour transforms, and every action condition
// (none when the offset to the first is 0). A condition's actions end at its End action
// or where the next condition begins (the tag's end for the last).
std::unique_ptr<swf::CDefineButton> ReadDefineButton2(CSwfInput& in, CIdMap& ids,
                                                      ReadPurpose purpose = ReadPurpose::Import);

}  // namespace kino::swfimport
