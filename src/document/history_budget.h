// The one memory budget that the histories of all documents share: what their steps keep, the
// oldest given up first when a new step needs the room.
#pragma once

#include <cstdint>
#include <vector>

class History;

class HistoryBudget {
public:
    explicit HistoryBudget(std::uint64_t limit) : limit_(limit) {}
    HistoryBudget(const HistoryBudget&) = delete;
    HistoryBudget& operator=(const HistoryBudget&) = delete;

    // The budget of the documents' histories: 0 until the editor sets it, so that work without
    // the editor (the command-line tool) keeps no steps.
    static HistoryBudget& Shared();

    std::uint64_t Limit() const { return limit_; }
    // A lower limit gives up kept steps at once until what is kept fits.
    void SetLimit(std::uint64_t limit);
    std::uint64_t Held() const { return held_; }

    // Gives up kept steps until `bytes` more fit: first the blocks of steps to redo that can be
    // worked again instead, then the oldest steps of any document. False when `bytes` exceed the
    // limit alone, and then nothing is given up.
    bool MakeRoom(std::uint64_t bytes);

    // For the histories themselves.
    void Join(History* history) { histories_.push_back(history); }
    void Leave(History* history);
    void Add(std::uint64_t bytes) { held_ += bytes; }
    void Remove(std::uint64_t bytes) { held_ -= bytes; }
    // The age of a new step: larger is newer, across all documents.
    std::uint64_t NextAge() { return ++age_; }

private:
    bool Fits(std::uint64_t bytes) const { return held_ + bytes <= limit_; }

    std::uint64_t limit_;
    std::uint64_t held_ = 0;
    std::uint64_t age_ = 0;
    std::vector<History*> histories_;
};

// The limit that the profile's setting of megabytes asks for, or the default when it is empty
// or no number.
std::uint64_t HistoryLimitSetting(const char* megabytes);
// A quarter of the physical memory, or of the control group's limit where that is lower.
std::uint64_t DefaultHistoryLimit();
// The same from the physical memory and the text of the control group's memory.max (v2) or
// memory.limit_in_bytes (v1), either of which may be empty or "max".
std::uint64_t HistoryLimitFrom(std::uint64_t physical, const char* groupLimit);
