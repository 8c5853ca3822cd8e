// A file read again from its start after its first bytes were taken to tell its format: those
// bytes first, then the rest of the file as it comes.
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/afx/file.h"

class ReplayFile : public CFile {
public:
    ReplayFile(const BYTE* head, UINT count, CFile& rest) : rest_(rest), count_(std::min<UINT>(count, sizeof head_)) {
        std::memcpy(head_, head, count_);
    }
    UINT Read(void* buffer, UINT count) override {
        const UINT from = std::min(count, count_ - taken_);
        std::memcpy(buffer, head_ + taken_, from);
        taken_ += from;
        if (from == count) return count;
        return from + rest_.Read(static_cast<BYTE*>(buffer) + from, count - from);
    }
    std::uint64_t GetLength() const override { return rest_.GetLength(); }
    void Close() override {}

private:
    CFile& rest_;
    BYTE head_[16];
    UINT count_;
    UINT taken_ = 0;
};
