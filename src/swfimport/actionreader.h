#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "swf/action.h"
#include "swfimport/readpurpose.h"
#include "swfimport/swfinput.h"

namespace kino::swfimport {

// The actions of one block (a DoAction tag, a DefineButton, a DefineButton2 condition)
// and, read for playing, where their records lay.
struct ActionBlock {
    swf::ActionList actions;
    // Play: the offset of each action's record from the start of the block, then that
    // of the block's end. Empty for Import.
    std::vector<uint32_t> offsets;
};

// Actions up to the End action, or up to the end of the container (the limit in force)
// when the block has none; a record cut off by that end fails the read. Reading always
// goes on after the length a record declares.
//
// Import keeps the SWF 4 actions in the forms the model writes (a Push with its first
// value) and leaves out the constant pool and everything else the model has no class
// for; Jump and If offsets and the skip counts of WaitForFrame and WaitForFrame2 are set
// again where left-out records, or records written back at another size, would make
// them reach another action.
//
// Play keeps every record as one action, in file order, so that offsets, branches
// (counting bytes) and skip counts (counting actions) stay as the file has them: the
// SWF 5 to 7 actions in their own classes, every Push value, and any other record as a
// CActionUnknown, as is a record whose fields do not make sense (a Push then keeps the
// import's form). Play refuses exactly what Import refuses.
ActionBlock ReadActionBlock(CSwfInput& in, ReadPurpose purpose);
// The Import form alone.
swf::ActionList ReadActions(CSwfInput& in);

// A pushed number as the text SWF 4 players turn it into: the shortest digits that read
// back as the same value, "NaN", "Infinity" or "-Infinity".
std::string NumberText(double value, bool singlePrecision);

}  // namespace kino::swfimport
