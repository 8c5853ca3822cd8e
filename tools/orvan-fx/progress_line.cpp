#include "progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/afx/posix_io.h"

namespace {

// Redraws come no closer together than this: the terminal is not to be flooded.
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr const char* kEraseLine = "\r\033[K";

// The columns that the line's own texts take: every character outside ASCII in them is a wide
// Japanese one.
unsigned Columns(const std::string& text) {
    unsigned columns = 0;
    for (unsigned char c : text) columns += c < 0x80 ? 1 : (c & 0xC0) == 0xC0 ? 2 : 0;
    return columns;
}

std::string Duration(long long seconds) {
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

unsigned TerminalColumns(int fd) {
    winsize size{};
    return ::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

}  // namespace

// The first characters of `text` that take at most `columns` columns.
std::string Fit(const std::string& text, unsigned columns) {
    unsigned used = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned width = c < 0x80 ? 1 : 2;
        if (used + width > columns) break;
        used += width;
        for (++i; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;) ++i;
    }
    return text.substr(0, i);
}

ProgressLine::ProgressLine(int fd, std::optional<std::size_t> total, bool enabled) : fd_(fd), total_(total), shown_(enabled && ::isatty(fd)) {
    Draw();
}

std::string ProgressLine::Render(std::size_t done, std::optional<std::size_t> total, Clock::duration elapsed, unsigned columns) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    char counts[64], rate[64];
    if (total) std::snprintf(counts, sizeof counts, " %zu/%zu ファイル", done, *total);
    else std::snprintf(counts, sizeof counts, " %zu ファイル", done);
    std::string text = counts;
    if (done > 0 && seconds > 0) {
        const double perSecond = double(done) / seconds;
        std::snprintf(rate, sizeof rate, total ? "  %.1f 個/秒  残り " : "  %.1f 個/秒", perSecond);
        text += rate;
        if (total) text += Duration((long long)(double(*total - std::min(done, *total)) / perSecond + 0.5));
    } else if (total) {
        text += "  残り --:--";
    }
    // The bar takes what is left of the line, one column kept free so that the terminal never
    // wraps it; a line too narrow for it has the numbers, cut to fit.
    const unsigned used = Columns(text) + 3;
    if (!total || columns < used + 10) return Fit(text.substr(1), columns > 0 ? columns - 1 : 0);
    const unsigned width = std::min(columns - used, 40u);
    const unsigned filled = *total == 0 ? width : unsigned(std::uint64_t(width) * std::min(done, *total) / *total);
    std::string line(1, '[');
    line.append(filled, '#').append(width - filled, '.').append(1, ']').append(text);
    return line;
}

void ProgressLine::Draw() {
    if (!shown_) return;
    drawn_ = Clock::now();
    std::string line(1, '\r');
    line.append(Render(done_, total_, drawn_ - start_, TerminalColumns(fd_))).append("\033[K");
    Write(line);
}

void ProgressLine::Update(std::size_t done) {
    done_ = done;
    if (shown_ && Clock::now() - drawn_ >= kRedrawEvery) Draw();
}

void ProgressLine::Print(const std::string& text) {
    if (shown_) Write(kEraseLine);
    Write(text);
    Draw();
}

void ProgressLine::Erase() {
    if (!shown_) return;
    Write(kEraseLine);
    shown_ = false;
}

void ProgressLine::Write(const std::string& bytes) const { WriteFully(fd_, bytes.data(), bytes.size(), ::write); }
