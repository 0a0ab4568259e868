/*
 * Implements the display-list bookkeeping of CClip: serial numbers, membership in a per-player
 * count of live clips, and adding or removing children so that every removed subtree is marked
 * detached. ToTransform converts the model's 16.16 fixed-point matrix into a QTransform.
 */
#include "player/clip.h"

#include <atomic>

#include "swf/frame.h"
#include "swf/matrix.h"

namespace kino::player {

namespace {
constexpr double kFixed1616 = 65536.0;
}

QTransform ToTransform(const swf::CMatrix& matrix) {
    // Scale and skew are 16.16 fixed point, so 65536 becomes 1.0; translations stay in twips.
    return QTransform(matrix.m_scaleX / kFixed1616, matrix.m_rotateSkew0 / kFixed1616,
                      matrix.m_rotateSkew1 / kFixed1616, matrix.m_scaleY / kFixed1616,
                      matrix.m_translateX, matrix.m_translateY);
}

int CClip::NextSerial() {
    // Atomic, so clips made on any thread get distinct serials, counting up from 1.
    static std::atomic<int> next{1};
    return next++;
}

CClip::~CClip() {
    if (census_) --*census_;
}

void CClip::JoinCensus(std::shared_ptr<int> census) {
    // A clip joins at most one census, and only once; a null census is ignored.
    if (census_ || !census) return;
    census_ = std::move(census);
    ++*census_;
}

void CClip::SetFrames(const std::vector<std::unique_ptr<swf::CFrame>>* frames) { frames_ = frames; }

int CClip::TotalFrames() const {
    // A clip without frames, or with an empty frame list, reports one frame.
    if (frames_ == nullptr) return 1;
    return frames_->empty() ? 1 : static_cast<int>(frames_->size());
}

CClip* CClip::ChildAt(int at) const {
    const auto found = children_.find(at);
    return found != children_.end() ? found->second.get() : nullptr;
}

void CClip::Detach(CClip& clip) {
    clip.attached_ = false;
    clip.parent_ = nullptr;
    for (auto& [at, child] : clip.children_) Detach(*child);
}

void CClip::SetChild(std::shared_ptr<CClip> child) {
    child->parent_ = this;
    child->attached_ = true;
    auto& slot = children_[child->depth];
    // The clip being replaced is detached, so scripts still holding it see it as removed.
    if (slot) Detach(*slot);
    slot = std::move(child);
}

void CClip::RemoveChild(int at) {
    const auto found = children_.find(at);
    if (found == children_.end()) return;
    // Detached before erasing, because a script's reference may keep the subtree alive after the
    // map lets go of it.
    Detach(*found->second);
    children_.erase(found);
}

void CClip::RemoveAllChildren() {
    for (auto& [at, child] : children_) Detach(*child);
    children_.clear();
}

}  // namespace kino::player
