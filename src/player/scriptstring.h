#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "player/scriptmemory.h"

namespace kino::player {

// A string of a script: Windows-1252 bytes, never changed once made, shared by every
// value that holds it, and counted in the memory of the heap that made it. A string is
// never longer than ScriptLimits::kStringBytes: what would be longer is cut.
class CScriptString {
public:
    CScriptString() = default;
    // memory may be null for strings that are not counted (names the interpreter knows).
    CScriptString(std::string_view bytes, const std::shared_ptr<ScriptMemory>& memory);

    std::string_view View() const {
        return buffer_ ? std::string_view(buffer_->bytes) : std::string_view();
    }
    size_t Size() const { return buffer_ ? buffer_->bytes.size() : 0; }
    bool Empty() const { return Size() == 0; }

private:
    struct Buffer {
        Buffer(std::string_view text, std::shared_ptr<ScriptMemory> owner);
        ~Buffer();
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        std::string bytes;
        std::shared_ptr<ScriptMemory> memory;
    };
    std::shared_ptr<const Buffer> buffer_;
};

}  // namespace kino::player
