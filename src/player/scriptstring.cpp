/*
 * Holds a script string as an immutable byte buffer that is shared between values. A Buffer adds
 * its length to stringBytes when it is made and removes it when the last holder lets it go. This
 * only happens when a memory was given, so strings with no memory are never counted.
 */
#include "player/scriptstring.h"

#include <algorithm>
#include <utility>

#include "player/scriptlimits.h"

namespace kino::player {

CScriptString::Buffer::Buffer(std::string_view text, std::shared_ptr<ScriptMemory> owner)
    : bytes(text.substr(0, std::min(text.size(), ScriptLimits::kStringBytes))),
      memory(std::move(owner)) {
    if (memory) memory->stringBytes += static_cast<int64_t>(bytes.size());
}

CScriptString::Buffer::~Buffer() {
    if (memory) memory->stringBytes -= static_cast<int64_t>(bytes.size());
}

CScriptString::CScriptString(std::string_view bytes, const std::shared_ptr<ScriptMemory>& memory) {
    // Empty text leaves buffer_ null, so it allocates nothing and is never counted.
    if (!bytes.empty()) buffer_ = std::make_shared<const Buffer>(bytes, memory);
}

}  // namespace kino::player
