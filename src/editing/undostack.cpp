/*
 * Keeps editing steps in a vector with an index splitting done steps from undone ones. Push drops
 * the undone steps, then Trim enforces the limit and Prune tells the detached assets which records
 * the kept states still reference; trimming first lets records of dropped steps go.
 */
#include "editing/undostack.h"

#include <unordered_set>

namespace kino::editing {

std::shared_ptr<const CProjectState> CUndoStack::Share(CProjectState state) const {
    // Returning the same pointer lets StateBytes count a state shared by neighbouring steps once.
    if (m_index > 0 && *m_steps[m_index - 1].after == state) return m_steps[m_index - 1].after;
    return std::make_shared<const CProjectState>(std::move(state));
}

void CUndoStack::Push(Step step) {
    m_steps.resize(m_index);
    // A saved state among the dropped undone steps can no longer be reached, so the clean index is
    // lost.
    if (m_cleanIndex > static_cast<std::ptrdiff_t>(m_index)) m_cleanIndex = -1;
    m_steps.push_back(std::move(step));
    ++m_index;
    Trim();
    Prune();
}

std::string CUndoStack::UndoText() const { return CanUndo() ? "Undo " + m_steps[m_index - 1].name : ""; }

std::string CUndoStack::RedoText() const { return CanRedo() ? "Redo " + m_steps[m_index].name : ""; }

const CUndoStack::Step* CUndoStack::Undo() {
    if (!CanUndo()) return nullptr;
    return &m_steps[--m_index];
}

const CUndoStack::Step* CUndoStack::Redo() {
    if (!CanRedo()) return nullptr;
    return &m_steps[m_index++];
}

void CUndoStack::Clear() {
    m_steps.clear();
    m_index = 0;
    m_cleanIndex = 0;
    m_detached = CDetachedAssets{};
}

void CUndoStack::SetLimit(size_t limit) {
    m_limit = limit;
    Trim();
    Prune();
}

size_t CUndoStack::StateBytes() const {
    std::unordered_set<const CProjectState*> seen;
    size_t bytes = 0;
    for (const Step& step : m_steps) {
        for (const CProjectState* state : {step.before.get(), step.after.get()})
            if (seen.insert(state).second) bytes += state->OwnBytes();
    }
    return bytes;
}

void CUndoStack::Trim() {
    // Steps that are done go first; undone ones only when nothing else is left to drop.
    while (m_steps.size() > m_limit && m_index > 0) {
        m_steps.erase(m_steps.begin());
        --m_index;
        // With limit 100, 101 steps and clean index 50, erasing the oldest makes it 49; a clean
        // index of 0 meant the erased step's state before, so it becomes -1.
        m_cleanIndex = m_cleanIndex > 0 ? m_cleanIndex - 1 : -1;
    }
    while (m_steps.size() > m_limit) m_steps.pop_back();
    if (m_cleanIndex > static_cast<std::ptrdiff_t>(m_steps.size())) m_cleanIndex = -1;
}

void CUndoStack::Prune() {
    std::unordered_set<const void*> referenced;
    for (const Step& step : m_steps) {
        step.before->CollectRecords(referenced);
        step.after->CollectRecords(referenced);
    }
    m_detached.KeepOnly(referenced);
}

}  // namespace kino::editing
