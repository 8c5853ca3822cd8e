#include "geometry_args.h"

#include <charconv>

namespace {

// A decimal number from the front of text, which then starts after it.
bool TakeNumber(std::string_view& text, std::int32_t& value) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return false;
    text.remove_prefix(std::size_t(end - text.data()));
    return true;
}

bool Take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

std::uint64_t Scaled(std::uint32_t size, std::int32_t percent) {
    const std::uint64_t scaled = (std::uint64_t(size) * std::uint64_t(percent) + 50) / 100;
    return scaled == 0 ? 1 : scaled;
}

}  // namespace

bool ParseCrop(std::string_view text, CropArgs& args) {
    CropArgs read{};
    if (!TakeNumber(text, read[0]) || !Take(text, 'x') || !TakeNumber(text, read[1]) || !Take(text, '+') ||
        !TakeNumber(text, read[2]) || !Take(text, '+') || !TakeNumber(text, read[3]) || !text.empty())
        return false;
    if (read[0] < 1 || read[1] < 1) return false;
    args = read;
    return true;
}

bool CropFits(std::uint32_t width, std::uint32_t height, const CropArgs& args) {
    return std::uint64_t(args[2]) + std::uint64_t(args[0]) <= width &&
           std::uint64_t(args[3]) + std::uint64_t(args[1]) <= height;
}

bool ParseResize(std::string_view text, ResizeArgs& args) {
    ResizeArgs read{0, 0, kResizeSmooth, 0};
    if (!TakeNumber(text, read[0])) return false;
    if (Take(text, '%')) {
        read[1] = read[0];
        read[3] = 1;
    } else if (!Take(text, 'x') || !TakeNumber(text, read[1])) {
        return false;
    }
    if (text == ":nearest")
        read[2] = kResizeNearest;
    else if (!text.empty())
        return false;
    if (read[0] < 1 || read[1] < 1) return false;
    args = read;
    return true;
}

ResizedSize ResizeTarget(std::uint32_t width, std::uint32_t height, const ResizeArgs& args) {
    const std::uint64_t w = args[3] ? Scaled(width, args[0]) : std::uint64_t(args[0]);
    const std::uint64_t h = args[3] ? Scaled(height, args[1]) : std::uint64_t(args[1]);
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return {0, 0};
    return {std::uint32_t(w), std::uint32_t(h)};
}
