// The arguments of the commands that change a picture's shape, as orvan-fx spells them, and the
// sizes they give.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Crop: width, height, left, top.
using CropArgs = std::array<std::int32_t, 4>;
// Resize: width and height in pixels or, with percent set, in percent of the picture's; the
// method; percent.
using ResizeArgs = std::array<std::int32_t, 4>;
constexpr std::int32_t kResizeSmooth = 0, kResizeNearest = 1;

// "WxH+X+Y", each a decimal number, W and H at least 1.
bool ParseCrop(std::string_view text, CropArgs& args);
// Whether the rectangle lies inside a width x height picture.
bool CropFits(std::uint32_t width, std::uint32_t height, const CropArgs& args);

// "WxH" or "P%" (both sides by P percent), either followed by ":nearest"; every number at least 1.
bool ParseResize(std::string_view text, ResizeArgs& args);

struct ResizedSize {
    std::uint32_t width, height;
};
// What the arguments make of a width x height picture: a percentage rounded to the nearest pixel,
// at least one; 0 x 0 where the result would pass 2^31 - 1 pixels a side.
ResizedSize ResizeTarget(std::uint32_t width, std::uint32_t height, const ResizeArgs& args);
