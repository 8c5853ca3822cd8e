// The batch form's one line of progress on a terminal: a bar, the files done of the total, the
// rate and the time left, redrawn in place within the terminal's width and erased at the end.
// Of a list whose length is not known it shows the files done and the rate.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // Shown on `fd` only when `enabled` and `fd` is a terminal; draws the line at once.
    ProgressLine(int fd, std::optional<std::size_t> total, bool enabled);
    ~ProgressLine() { Erase(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    bool Shown() const { return shown_; }
    // `done` files have ended; the line is redrawn when it is due.
    void Update(std::size_t done);
    // Writes `text` (whole lines) to the terminal above the line, which is then drawn again.
    void Print(const std::string& text);
    // Draws the line again now, as wide as the terminal is now.
    void Redraw() { Draw(); }
    // Takes the line away for good.
    void Erase();

    // The line for `done` of `total` files after `elapsed`, in fewer than `columns` columns, so
    // that the terminal never wraps it.
    static std::string Render(std::size_t done, std::optional<std::size_t> total, Clock::duration elapsed, unsigned columns);

private:
    void Draw();
    void Write(const std::string& bytes) const;

    int fd_;
    std::optional<std::size_t> total_;
    bool shown_;
    std::size_t done_ = 0;
    Clock::time_point start_ = Clock::now();
    Clock::time_point drawn_{};
};
