#include "swf/characterid.h"

#include "swf/swftag.h"

namespace kino::swf {

namespace {
int16_t g_counter = 0;
}

int16_t NextCharacterId() {
    // Wraps like the 16-bit signed counter it models, without signed overflow.
    g_counter = static_cast<int16_t>(static_cast<uint16_t>(g_counter) + 1u);
    return g_counter;
}

void ResetCharacterIdCounter() { g_counter = 0; }

CSwfDefinitionTag::CSwfDefinitionTag() : id_(static_cast<uint16_t>(NextCharacterId())) {}

}  // namespace kino::swf
