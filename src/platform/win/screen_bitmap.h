// The bitmap behind an HBITMAP: rows in the screen's format, or rows borrowed from the caller.
#pragma once

#include <cstdint>

#include "surface.h"

namespace gdi {

// A bitmap in the screen's format. After SetDIBits of a whole 24-bit image that a locked block
// holds it borrows those rows and converts only what is read, so drawing a large image costs what
// reaches the window; the block tells it to take its own copy before the block goes.
class ScreenBitmap final : public BitmapPixels {
public:
    ScreenBitmap(int w, int h, std::uint32_t* rows) : width_(w), height_(h), rows_(rows) {}
    ~ScreenBitmap() override;
    ScreenBitmap(const ScreenBitmap&) = delete;
    ScreenBitmap& operator=(const ScreenBitmap&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    const std::uint32_t* Rows() const override { return borrowed_ ? nullptr : rows_; }
    void ReadRow(int x, int y, int count, std::uint32_t* out) const override;

    std::uint32_t* Row(int y) const { return rows_ + std::size_t(y) * std::size_t(width_); }
    // Hands the rows to the caller, who releases them with ReleaseZeroed(rows, Bytes()).
    std::uint32_t* StealRows();
    std::size_t Bytes() const { return std::size_t(width_) * std::size_t(height_) * 4; }

    void Borrow(const BYTE* rows, std::size_t stride) {
        borrowed_ = rows;
        borrowedStride_ = stride;
    }
    const BYTE* Borrowed() const { return borrowed_; }
    std::size_t BorrowedStride() const { return borrowedStride_; }
    bool Borrows(const BYTE* begin, const BYTE* end) const;
    // Converts the borrowed rows into its own and lets them go.
    void Own();

    HDC selectedInto = nullptr;

private:
    int width_;
    int height_;
    std::uint32_t* rows_;
    const BYTE* borrowed_ = nullptr;
    std::size_t borrowedStride_ = 0;
};

}  // namespace gdi
