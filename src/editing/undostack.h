#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "editing/detachedassets.h"
#include "editing/projectstate.h"
#include "editing/selection.h"

namespace kino::editing {

// The history of editing commands: each step keeps the project state before and after
// it (shared with the neighbouring steps where they are equal) and the selection of
// each side. Undo puts the state before back, redo the state after. A clean index marks
// the step at which the project was last saved; the document is modified whenever the
// history stands elsewhere. At most a limited number of steps are kept, the oldest
// going first, so the history's memory is bounded by the limit times the size of the
// project's scenes and text records; media records stay only while a kept step needs
// them.
class CUndoStack {
public:
    struct Step {
        std::string name;  // the command's menu name, e.g. "Insert Scene"
        std::shared_ptr<const CProjectState> before;
        std::shared_ptr<const CProjectState> after;
        CSelection selectionBefore;
        CSelection selectionAfter;
    };

    static constexpr size_t kDefaultLimit = 100;

    // The state at the top of the history when it equals state (sharing it), else a
    // new one.
    std::shared_ptr<const CProjectState> Share(CProjectState state) const;

    // Adds a step after the current one; the steps that were undone are dropped.
    void Push(Step step);

    bool CanUndo() const { return m_index > 0; }
    bool CanRedo() const { return m_index < m_steps.size(); }
    // "Undo Insert Scene", or "" when there is nothing to undo; likewise for redo.
    std::string UndoText() const;
    std::string RedoText() const;

    // Moves the index one step back or forward and returns that step; nullptr when
    // there is none. The caller puts the step's state into the project.
    const Step* Undo();
    const Step* Redo();

    void SetClean() { m_cleanIndex = static_cast<std::ptrdiff_t>(m_index); }
    bool IsClean() const { return m_cleanIndex == static_cast<std::ptrdiff_t>(m_index); }
    // No step of the history is the saved state (a project restored from a recovered
    // copy): the document stays modified until it is saved.
    void SetNeverClean() { m_cleanIndex = -1; }
    // Forgets every step (a new or opened project); clean at the start.
    void Clear();

    void SetLimit(size_t limit);
    size_t Count() const { return m_steps.size(); }
    size_t Index() const { return m_index; }

    CDetachedAssets& Detached() { return m_detached; }
    const CDetachedAssets& Detached() const { return m_detached; }
    // Bytes the kept states take, each counted once, without the media records.
    size_t StateBytes() const;

private:
    void Trim();
    void Prune();

    std::vector<Step> m_steps;
    size_t m_index = 0;  // steps below it are done
    std::ptrdiff_t m_cleanIndex = 0;  // -1 when the saved state is no longer in the history
    size_t m_limit = kDefaultLimit;
    CDetachedAssets m_detached;
};

}  // namespace kino::editing
