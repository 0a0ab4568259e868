/*
 * Keeps every script object of one movie alive through a shared_ptr in objects_, hands out raw
 * pointers, and frees objects by mark and sweep. New and ForClip add objects and count them toward
 * the next collection. Collect marks the caller's roots and each living clip's own object, then
 * follows prototypes, members, elements and function scopes from a work list. It empties unreached
 * objects before erasing any, so cycles cannot keep them alive.
 */
#include "player/scriptheap.h"

#include <algorithm>

#include "player/clip.h"
#include "player/scriptlimits.h"

namespace kino::player {

CScriptHeap::CScriptHeap(bool caseSensitive)
    : caseSensitive_(caseSensitive),
      memory_(std::make_shared<ScriptMemory>()),
      collectAfter_(static_cast<size_t>(ScriptLimits::kCollectEvery)) {}

CScriptHeap::~CScriptHeap() {
    // Clips may outlive the heap: they let go of its objects now, and no object is left
    // pointing at another while the objects go one by one.
    for (const auto& object : objects_) {
        if (object->Kind() == ScriptObjectKind::Clip) {
            if (const auto clip = object->clip.lock(); clip && clip->scriptObject == object)
                clip->scriptObject.reset();
        }
        object->Clear();
    }
}

CScriptObject* CScriptHeap::New(ScriptObjectKind kind, CScriptObject* proto) {
    auto object = std::make_shared<CScriptObject>(kind, memory_, caseSensitive_);
    object->proto = proto;
    object->heap = this;
    objects_.push_back(object);
    ++madeSinceCollection_;
    return object.get();
}

CScriptObject* CScriptHeap::ForClip(CClip& clip, CScriptObject* proto) {
    // An object made by another heap is not reused: a new one replaces it in the clip.
    if (clip.scriptObject && clip.scriptObject->heap == this) return clip.scriptObject.get();
    CScriptObject* object = New(ScriptObjectKind::Clip, proto);
    object->clip = clip.weak_from_this();
    // objects_.back() is the shared_ptr New just pushed, so clip and heap share ownership.
    clip.scriptObject = objects_.back();
    return object;
}

bool CScriptHeap::WantsCollection() const {
    return madeSinceCollection_ >= collectAfter_ || OverLimit();
}

bool CScriptHeap::OverLimit() const {
    return memory_->objects > ScriptLimits::kLiveObjects ||
           memory_->members > ScriptLimits::kLiveMembers ||
           memory_->stringBytes > ScriptLimits::kLiveStringBytes;
}

void CScriptHeap::CMarker::Mark(const CScriptValue& value) {
    if (value.IsObject()) Mark(value.AsObject());
}

void CScriptHeap::CMarker::Mark(CScriptObject* object) {
    // The marked flag stops cycles and keeps each object off the work list a second time.
    if (object == nullptr || object->marked) return;
    object->marked = true;
    pending_.push_back(object);
}

void CScriptHeap::Collect(const std::function<void(CMarker&)>& markRoots) {
    for (const auto& object : objects_) object->marked = false;
    CMarker marker;
    markRoots(marker);
    // A clip's current object is a root while the clip lives, even when no script value reaches
    // it; once the clip is gone or holds another object, it is not.
    for (const auto& object : objects_) {
        if (object->Kind() != ScriptObjectKind::Clip) continue;
        const auto clip = object->clip.lock();
        if (clip && clip->scriptObject == object) marker.Mark(object.get());
    }
    // A work list rather than recursion: a long chain of objects costs memory, not native stack
    // depth.
    while (!marker.pending_.empty()) {
        CScriptObject* object = marker.pending_.back();
        marker.pending_.pop_back();
        marker.Mark(object->proto);
        for (const auto& [name, value] : object->AllMembers()) marker.Mark(value);
        for (const auto& value : object->Elements()) marker.Mark(value);
        if (const ScriptFunction* function = object->Function())
            for (CScriptObject* scope : function->scope) marker.Mark(scope);
    }
    // Unreached objects may point at each other: empty them all before any goes.
    for (const auto& object : objects_)
        if (!object->marked) object->Clear();
    std::erase_if(objects_,
                  [](const std::shared_ptr<CScriptObject>& object) { return !object->marked; });
    madeSinceCollection_ = 0;
    // The threshold grows with the survivors: 10,000 survivors make the next collection wait for
    // 10,000 new objects, while 300 survivors leave it at kCollectEvery (4096).
    collectAfter_ = std::max(static_cast<size_t>(ScriptLimits::kCollectEvery), objects_.size());
}

}  // namespace kino::player
