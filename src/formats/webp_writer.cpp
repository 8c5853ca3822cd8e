// WebP through libwebp: lossy at the quality asked, lossless at 100.
#include <webp/encode.h>

#include <algorithm>
#include <memory>

#include "encoders.h"

namespace formats {

Status WriteWebP(const Image& image, int quality, ByteSink& sink) {
    // The encoder takes the rows from the top, stepping back through the bottom-up block.
    const std::uint8_t* top = image.Row(0);
    const int step = -int(image.stride);
    std::uint8_t* webp = nullptr;
    const std::size_t size =
        quality >= 100 ? WebPEncodeLosslessBGR(top, int(image.width), int(image.height), step, &webp)
                       : WebPEncodeBGR(top, int(image.width), int(image.height), step, float(std::clamp(quality, 1, 100)),
                                       &webp);
    std::unique_ptr<std::uint8_t, void (*)(void*)> owned(webp, WebPFree);
    if (size == 0) return image.width > WEBP_MAX_DIMENSION || image.height > WEBP_MAX_DIMENSION
                              ? Status{Status::Kind::TooLarge, "WebP takes at most 16383 x 16383 pixels"}
                              : Status::NoMemory();
    sink.Write(webp, size);
    return Status::Done();
}

}  // namespace formats
