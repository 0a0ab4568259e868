/*
 * Serializes one Push value into an action stream: the type byte, then the payload whose form that
 * type selects.
 */
#include "swf/pushvalue.h"

#include <bit>

#include "swf/swfstream.h"

namespace kino::swf {

void WritePushValue(CSwfStream& out, const SwfPushValue& value) {
    out.WriteByte(value.type);
    const auto integer = static_cast<uint32_t>(value.integer);
    switch (value.type) {
        case kPushString:
            out.WriteString(value.string, true);
            break;
        case kPushFloat:
            // Written in single precision, so a number not exact in a float is rounded here.
            out.WriteDWord(std::bit_cast<uint32_t>(static_cast<float>(value.number)));
            break;
        case kPushDouble: {
            // The high half first, each half little-endian.
            const auto bits = std::bit_cast<uint64_t>(value.number);
            // For example, 1.0 (bits 0x3FF0000000000000) writes 00 00 F0 3F, then 00 00 00 00.
            out.WriteDWord(static_cast<uint32_t>(bits >> 32));
            out.WriteDWord(static_cast<uint32_t>(bits));
            break;
        }
        case kPushInteger:
            out.WriteDWord(integer);
            break;
        case kPushRegister:
        case kPushBoolean:
        case kPushConstant8:
            // Only the low byte is written, so a register or index above 255 is cut: 300 writes
            // 44.
            out.WriteByte(integer & 0xFF);
            break;
        case kPushConstant16:
            // The same holds for 16-bit indexes: 70000 writes 4464.
            out.WriteWord(integer & 0xFFFF);
            break;
        default:  // null, undefined
            break;
    }
}

}  // namespace kino::swf
