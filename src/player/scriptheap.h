#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "player/scriptmemory.h"
#include "player/scriptobject.h"

namespace kino::player {

class CClip;

// Owns every object the scripts of one movie make. Objects refer to each other freely,
// in cycles too (a function and the scope it closes over), so the heap collects: it
// marks what its caller's roots and the clips still alive reach and frees the rest. The
// caller collects only between actions, when every value it holds is a root.
class CScriptHeap {
public:
    explicit CScriptHeap(bool caseSensitive);
    ~CScriptHeap();
    CScriptHeap(const CScriptHeap&) = delete;
    CScriptHeap& operator=(const CScriptHeap&) = delete;

    CScriptObject* New(ScriptObjectKind kind, CScriptObject* proto);
    // The object holding a clip's variables, made on first use and kept by the clip. A
    // clip's object stays while the clip lives.
    CScriptObject* ForClip(CClip& clip, CScriptObject* proto);

    const std::shared_ptr<ScriptMemory>& Memory() const { return memory_; }
    bool CaseSensitive() const { return caseSensitive_; }
    size_t Count() const { return objects_.size(); }

    // Enough was made since the last collection, or the limits are passed.
    bool WantsCollection() const;
    // Live data beyond the limits of ScriptLimits.
    bool OverLimit() const;

    // Hands roots to the collection.
    class CMarker {
    public:
        void Mark(const CScriptValue& value);
        void Mark(CScriptObject* object);

    private:
        friend class CScriptHeap;
        std::vector<CScriptObject*> pending_;
    };
    // Frees every object that neither markRoots nor a living clip reaches.
    void Collect(const std::function<void(CMarker&)>& markRoots);

private:
    bool caseSensitive_;
    std::shared_ptr<ScriptMemory> memory_;
    std::vector<std::shared_ptr<CScriptObject>> objects_;
    size_t madeSinceCollection_ = 0;
    size_t collectAfter_;
};

}  // namespace kino::player
