#include "history.h"

#include <cstring>

#include "image_bytes.h"
#include "platform/win/memory.h"

namespace {

std::uint64_t Bytes(const Picture& picture) { return picture.block == nullptr ? 0 : GlobalSize(picture.block); }

// A block of `bytes` for a picture of the given size; false, with nothing held, without one.
bool Allocate(LONG width, LONG height, SIZE_T bytes, Picture& picture) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* bits = static_cast<BYTE*>(GlobalLock(block));
    if (bits == nullptr) {
        GlobalFree(block);
        return false;
    }
    picture = {block, bits, width, height};
    return true;
}

bool Duplicate(const Picture& picture, Picture& copy) {
    const SIZE_T bytes = GlobalSize(picture.block);
    if (!Allocate(picture.width, picture.height, bytes, copy)) return false;
    std::memcpy(copy.bits, picture.bits, bytes);
    return true;
}

}  // namespace

void FreePicture(Picture& picture) {
    if (picture.block != nullptr) {
        GlobalUnlock(picture.block);
        GlobalFree(picture.block);
    }
    picture = {};
}

History::History(HistoryBudget& budget) : budget_(budget) { budget_.Join(this); }

History::~History() {
    for (Step& step : steps_) Release(step);
    budget_.Leave(this);
}

void History::Keep(Step& step, Picture picture) {
    step.kept = picture;
    step.keeps = true;
    budget_.Add(Bytes(picture));
}

void History::Release(Step& step) {
    if (!step.keeps) return;
    budget_.Remove(Bytes(step.kept));
    FreePicture(step.kept);
    step.keeps = false;
}

void History::Push(Step step) {
    steps_.push_back(step);
    ++done_;
}

void History::NoteUnkept() {
    if (unkeptNote_) unkeptNote_();
}

void History::DropRedo() {
    if (saved_ > done_) savedReachable_ = false;
    while (steps_.size() > done_) {
        Release(steps_.back());
        steps_.pop_back();
    }
}

void History::DropUndo(std::size_t end) {
    for (std::size_t i = 0; i < end; ++i) {
        Release(steps_.front());
        steps_.pop_front();
    }
    done_ -= end;
    if (saved_ < end)
        savedReachable_ = false;
    else
        saved_ -= end;
}

void History::DropOldest() {
    if (done_ != 0) DropUndo(1);
}

void History::ReleaseRedoBlocks() {
    for (std::size_t i = done_; i < steps_.size(); ++i)
        if (steps_[i].call.command != nullptr) Release(steps_[i]);
}

bool History::DropFarthestKeptRedo() {
    for (std::size_t i = steps_.size(); i-- > done_;)
        if (steps_[i].keeps) {
            if (saved_ > i) savedReachable_ = false;
            while (steps_.size() > i) {
                Release(steps_.back());
                steps_.pop_back();
            }
            return true;
        }
    return false;
}

// The new block comes first, so that without it nothing changes; the budget's room, and the
// copy of an in-place command's block, are had before the command runs.
StepResult History::Work(const CommandCall& call, Picture& picture, Picture& kept, bool newStep) {
    const ImageCommand& command = *call.command;
    const UINT width = UINT(picture.width), height = UINT(picture.height);
    Picture fresh;
    BlockSize size{width, height};
    if (command.kind == CommandKind::NewBlock) {
        if (command.size != nullptr) size = command.size(width, height, call.args);
        if (!ImageFits(size.width, size.height) ||
            !Allocate(LONG(size.width), LONG(size.height), SIZE_T(UINT(ImageBytes(LONG(size.width), LONG(size.height)))),
                      fresh))
            return StepResult::NoMemory;
    }
    if (newStep) DropRedo();
    const bool fits =
        budget_.MakeRoom(Bytes(picture)) && (command.kind == CommandKind::NewBlock || Duplicate(picture, kept));
    if (!fits) NoteUnkept();
    if (command.kind == CommandKind::NewBlock) {
        command.newBlock(picture.bits, width, height, fresh.bits, size, call.args);
        kept = picture;
        picture = fresh;
    } else {
        command.inPlace(picture.bits, width, height, call.args);
    }
    if (fits) return StepResult::Done;
    FreePicture(kept);
    return StepResult::Unkept;
}

StepResult History::Apply(const CommandCall& call, Picture& picture) {
    Step step{call.command->id, call, {}, false, 0};
    if (call.command->kind == CommandKind::SelfInverse) {
        DropRedo();
        call.command->inPlace(picture.bits, UINT(picture.width), UINT(picture.height), call.args);
        step.age = budget_.NextAge();
        Push(step);
        return StepResult::Done;
    }
    Picture kept;
    const StepResult result = Work(call, picture, kept, true);
    if (result == StepResult::Unkept) {
        DropUndo(done_);
        savedReachable_ = false;
    }
    if (result != StepResult::Done) return result;
    step.age = budget_.NextAge();
    Keep(step, kept);
    Push(step);
    return StepResult::Done;
}

StepResult History::Replace(UINT id, Picture& picture, Picture replacement) {
    DropRedo();
    Picture old = picture;
    picture = replacement;
    if (!budget_.MakeRoom(Bytes(old))) {
        NoteUnkept();
        FreePicture(old);
        DropUndo(done_);
        savedReachable_ = false;
        return StepResult::Unkept;
    }
    Step step{id, {nullptr, {}}, {}, false, budget_.NextAge()};
    Keep(step, old);
    Push(step);
    return StepResult::Done;
}

void History::Undo(Picture& picture) {
    if (!CanUndo()) return;
    Step& step = steps_[done_ - 1];
    --done_;
    if (!step.keeps) {
        step.call.command->inPlace(picture.bits, UINT(picture.width), UINT(picture.height), step.call.args);
        return;
    }
    Picture after = picture;
    picture = step.kept;
    budget_.Remove(Bytes(step.kept));
    step.kept = {};
    step.keeps = false;
    // What an in-place command made is made again on redo; a new block stays for a swap.
    if (step.call.command != nullptr && step.call.command->kind == CommandKind::InPlace) {
        FreePicture(after);
        return;
    }
    Keep(step, after);
    budget_.MakeRoom(0);
}

StepResult History::Redo(Picture& picture) {
    if (!CanRedo()) return StepResult::Done;
    Step& step = steps_[done_];
    if (step.keeps) {
        Picture before = picture;
        picture = step.kept;
        budget_.Remove(Bytes(step.kept));
        Keep(step, before);
        ++done_;
        budget_.MakeRoom(0);
        return StepResult::Done;
    }
    const CommandCall& call = step.call;
    if (call.command->kind == CommandKind::SelfInverse) {
        call.command->inPlace(picture.bits, UINT(picture.width), UINT(picture.height), call.args);
        ++done_;
        return StepResult::Done;
    }
    Picture kept;
    const StepResult result = Work(call, picture, kept, false);
    if (result == StepResult::NoMemory) return result;
    ++done_;
    if (result == StepResult::Unkept)
        DropUndo(done_);
    else
        Keep(step, kept);
    return result;
}

void History::Reset() {
    for (Step& step : steps_) Release(step);
    steps_.clear();
    done_ = 0;
    MarkSaved();
}

void History::MarkSaved() {
    saved_ = done_;
    savedReachable_ = true;
}

std::uint64_t History::KeptBytes() const {
    std::uint64_t bytes = 0;
    for (const Step& step : steps_)
        if (step.keeps) bytes += Bytes(step.kept);
    return bytes;
}
