// A file that keeps only its first bytes and a few watched ones and counts all the others, so
// that images of gigabytes can be saved and read without the disk or the memory they would take.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "platform/afx/file.h"

namespace testbmp {

class CountingFile : public CFile {
public:
    // Reading gives `head`, then zeros up to `length` bytes in all.
    explicit CountingFile(std::vector<std::uint8_t> head = {}, std::uint64_t length = 0)
        : head_(std::move(head)), length_(std::max<std::uint64_t>(length, head_.size())) {}

    UINT Read(void* buffer, UINT count) override {
        const UINT n = UINT(std::min<std::uint64_t>(count, length_ - position_));
        auto* out = static_cast<std::uint8_t*>(buffer);
        for (UINT i = 0; i < n; ++i) out[i] = position_ + i < head_.size() ? head_[position_ + i] : 0;
        position_ += n;
        return n;
    }
    // Keeps the bytes that fall into the head or on a watched offset.
    void Write(const void* buffer, UINT count) override {
        const auto* in = static_cast<const std::uint8_t*>(buffer);
        for (std::uint64_t i = position_; i < std::min<std::uint64_t>(position_ + count, kKept); ++i)
            head_.push_back(in[i - position_]);
        for (auto it = watched_.lower_bound(position_); it != watched_.end() && it->first < position_ + count; ++it)
            it->second = in[it->first - position_];
        position_ += count;
    }
    void Flush() override {}
    std::uint64_t GetLength() const override { return length_; }
    void Close() override {}

    void Watch(std::uint64_t offset) { watched_[offset] = -1; }
    // The byte written at a watched offset, or -1 when none was.
    int At(std::uint64_t offset) const { return watched_.at(offset); }
    const std::vector<std::uint8_t>& Head() const { return head_; }
    // The bytes read or written so far.
    std::uint64_t Position() const { return position_; }

    static constexpr std::uint64_t kKept = 64;

private:
    std::vector<std::uint8_t> head_;
    std::uint64_t length_;
    std::uint64_t position_ = 0;
    std::map<std::uint64_t, int> watched_;
};

}  // namespace testbmp
