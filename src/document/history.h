// A document's history: each change to its picture is a step that undo takes back and redo takes
// forward again, keeping only what a step cannot work out again, within the shared budget. What
// a step keeps follows its command's kind: an in-place command loses what it overwrites (a copy
// is kept), a new-block command leaves the old block whole (it is kept instead of freed), and a
// self-inverse command undoes itself (nothing is kept). Every command gives the same bytes from
// the same bytes, so a step to redo may be worked again instead of kept.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "history_budget.h"
#include "image_commands.h"
#include "platform/win/types.h"

// A picture: its locked block, or none for an empty document.
struct Picture {
    HGLOBAL block = nullptr;
    BYTE* bits = nullptr;
    LONG width = 0;
    LONG height = 0;
};

// Frees the picture's block and leaves it empty.
void FreePicture(Picture& picture);

enum class StepResult {
    Done,      // the picture changed, and the step can be taken back
    Unkept,    // the picture changed, but nothing before it can be taken back
    NoMemory,  // the picture is as it was: the block the command needs could not be had
};

class History {
public:
    explicit History(HistoryBudget& budget = HistoryBudget::Shared());
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // Works `call` on `picture`, which holds an image, as a new step; the steps to redo go.
    StepResult Apply(const CommandCall& call, Picture& picture);
    // `replacement` takes the place of `picture` (which may be empty) as a new step that is
    // never worked again, only swapped; the history owns whichever of the two it keeps.
    StepResult Replace(UINT id, Picture& picture, Picture replacement);

    bool CanUndo() const { return done_ != 0; }
    bool CanRedo() const { return done_ != steps_.size(); }
    // The command of the step that undo or redo would take; 0 when there is none.
    UINT UndoId() const { return CanUndo() ? steps_[done_ - 1].id : 0; }
    UINT RedoId() const { return CanRedo() ? steps_[done_].id : 0; }
    // Undo never needs memory; redo may, when it works its command again.
    void Undo(Picture& picture);
    StepResult Redo(Picture& picture);

    // Forgets every step; the picture as it is counts as saved.
    void Reset();
    void MarkSaved();
    // Whether the picture is the one last saved (or loaded).
    bool AtSaved() const { return savedReachable_ && saved_ == done_; }

    // Told just before a step that does not fit in the budget runs without being kept.
    void SetUnkeptNote(std::function<void()> note) { unkeptNote_ = std::move(note); }

    std::size_t Steps() const { return steps_.size(); }
    std::uint64_t KeptBytes() const;

    // For the budget, which asks each history in turn to give up what it keeps.
    std::uint64_t OldestAge() const { return done_ == 0 ? UINT64_MAX : steps_.front().age; }
    void DropOldest();
    // Frees what the steps to redo keep that their commands can work out again.
    void ReleaseRedoBlocks();
    // Drops the farthest step to redo that keeps a block, and every step beyond it; false when
    // none keeps one.
    bool DropFarthestKeptRedo();

private:
    struct Step {
        UINT id;
        CommandCall call;            // its command null for a replacement
        Picture kept;                // what undo, or redo, puts back
        bool keeps;                  // kept is the picture to put back (it may be empty)
        std::uint64_t age;
    };

    void Keep(Step& step, Picture picture);
    void Release(Step& step);
    void DropRedo();
    // Forgets the steps before `end`: nothing before them can be reached any more.
    void DropUndo(std::size_t end);
    void Push(Step step);
    void NoteUnkept();
    // Works the call on `picture` and gives what the step keeps to take it back, or nothing
    // when the budget has no room; a new step first drops the steps to redo.
    StepResult Work(const CommandCall& call, Picture& picture, Picture& kept, bool newStep);

    HistoryBudget& budget_;
    std::deque<Step> steps_;
    std::size_t done_ = 0;
    std::size_t saved_ = 0;
    bool savedReachable_ = true;
    std::function<void()> unkeptNote_;
};
