#include "screen_bitmap.h"

#include <cstring>

#include "memory.h"

namespace gdi {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

}  // namespace

ScreenBitmap::~ScreenBitmap() { ReleaseZeroed(rows_, Bytes()); }

void ScreenBitmap::ReadRow(int x, int y, int count, std::uint32_t* out) const {
    if (borrowed_ == nullptr) {
        std::memcpy(out, Row(y) + x, std::size_t(count) * 4);
        return;
    }
    const BYTE* p = borrowed_ + std::size_t(height_ - 1 - y) * borrowedStride_ + std::size_t(x) * 3;
    for (int i = 0; i < count; ++i, p += 3) out[i] = kOpaque | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

std::uint32_t* ScreenBitmap::StealRows() {
    Own();
    std::uint32_t* rows = rows_;
    rows_ = nullptr;
    return rows;
}

bool ScreenBitmap::Borrows(const BYTE* begin, const BYTE* end) const {
    return borrowed_ != nullptr && borrowed_ < end && begin < borrowed_ + std::size_t(height_) * borrowedStride_;
}

void ScreenBitmap::Own() {
    if (borrowed_ == nullptr) return;
    for (int y = 0; y < height_; ++y) ReadRow(0, y, width_, Row(y));
    borrowed_ = nullptr;
    borrowedStride_ = 0;
}

}  // namespace gdi
