#include "file_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr std::size_t kChunk = 1 << 16;
}

FileList::FileList(const std::string& path, char delimiter)
    : delimiter_(delimiter), shown_(path == "-" ? "標準入力" : path), buffer_(kChunk) {
    fd_ = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ownsFd_ = path != "-";
    if (fd_ < 0) {
        error_ = shown_ + ": ファイルの一覧を開けません: " + std::strerror(errno);
        ended_ = true;
    }
}

FileList::~FileList() {
    if (ownsFd_ && fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> FileList::Size() const {
    if (names_ != nullptr) return names_->size();
    return std::nullopt;
}

// Moves what is left of the buffer to its start and reads more after it; false at the end.
bool FileList::Fill() {
    if (ended_) return false;
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n > 0) {
            end_ += std::size_t(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error_ = shown_ + ": ファイルの一覧を読めません: " + std::strerror(errno);
        ended_ = true;
        return false;
    }
}

bool FileList::Next(std::string& name) {
    if (names_ != nullptr) {
        if (index_ == names_->size()) return false;
        name = (*names_)[index_++];
        return true;
    }
    for (std::size_t scanned = begin_;;) {
        const char* start = buffer_.data() + scanned;
        const void* found = std::memchr(start, delimiter_, end_ - scanned);
        if (found != nullptr) {
            const std::size_t at = std::size_t(static_cast<const char*>(found) - buffer_.data());
            name.assign(buffer_.data() + begin_, at - begin_);
            begin_ = at + 1;
            if (name.empty()) {
                scanned = begin_;
                continue;
            }
            return true;
        }
        scanned = end_ - begin_;
        if (!Fill()) {
            // The last name needs no delimiter after it.
            if (!error_.empty() || begin_ == end_) return false;
            name.assign(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return true;
        }
    }
}
