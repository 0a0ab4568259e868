#pragma once

#include <string>

#include "swf/action.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// Actions up to and including the End action. Actions of later action sets (the
// constant pool 0x88 and everything the model has no class for) are skipped; reading
// always goes on after the length a record declares. Jump and If offsets and the skip
// counts of WaitForFrame and WaitForFrame2 are set again where skipped records, or
// records written back at another size, would make them reach another action.
swf::ActionList ReadActions(CSwfInput& in);

// A pushed number as the text SWF 4 players turn it into: the shortest digits that read
// back as the same value, "NaN", "Infinity" or "-Infinity".
std::string NumberText(double value, bool singlePrecision);

}  // namespace kino::swfimport
