#pragma once

#include <cstdint>
#include <string>

#include "swf/swfcodes.h"

namespace kino::swf {

class CSwfStream;

// One value of a Push record as the file holds it. Which member carries the value
// depends on the type; the others stay at their defaults.
struct SwfPushValue {
    uint8_t type = kPushString;
    std::string string;   // kPushString: Windows-1252 bytes
    double number = 0;    // kPushFloat (exact in a double) and kPushDouble
    int32_t integer = 0;  // kPushInteger; the register of kPushRegister, the byte of
                          // kPushBoolean, the index of kPushConstant8 and kPushConstant16

    friend bool operator==(const SwfPushValue&, const SwfPushValue&) = default;
};

// The value as a Push record holds it: the type byte, then the value in the type's form
// (nothing for null and undefined). A type without a known form writes its byte alone.
void WritePushValue(CSwfStream& out, const SwfPushValue& value);

}  // namespace kino::swf
