// The batch form's one line of progress on a terminal: a bar, the files done of the total, the
// rate and the time left, redrawn in place and erased at the end.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // Shown on `fd` only when `enabled` and `fd` is a terminal; draws the line at once.
    ProgressLine(int fd, std::size_t total, bool enabled);
    ~ProgressLine() { Erase(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool Shown() const { return shown_; }
    // `done` files have ended; the line is redrawn when it is due.
    void Update(std::size_t done);
    // Writes `text` (whole lines) to the terminal above the line, which is then drawn again.
    void Print(const std::string& text);
    // Takes the line away for good.
    void Erase();

    // The line for `done` of `total` files after `elapsed`, in `columns` columns at most.
    static std::string Render(std::size_t done, std::size_t total, Clock::duration elapsed, unsigned columns);

private:
    void Draw();
    void Write(const std::string& bytes) const;

    int fd_;
    std::size_t total_;
    bool shown_;
    std::size_t done_ = 0;
    Clock::time_point start_ = Clock::now();
    Clock::time_point drawn_{};
};
