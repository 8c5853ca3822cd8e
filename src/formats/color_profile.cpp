#include "color_profile.h"

#include <lcms2.h>

#include <cstring>
#include <memory>

namespace formats {

namespace {

// lcms reports through a context of its own: a profile it cannot use is simply not used.
void Quiet(cmsContext, cmsUInt32Number, const char*) {}

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
struct TransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

cmsContext QuietContext() {
    static cmsContext context = [] {
        cmsContext c = cmsCreateContext(nullptr, nullptr);
        cmsSetLogErrorHandlerTHR(c, Quiet);
        return c;
    }();
    return context;
}

Profile Open(std::span<const std::uint8_t> icc) {
    return Profile(cmsOpenProfileFromMemTHR(QuietContext(), icc.data(), cmsUInt32Number(icc.size())));
}

bool IsSrgb(cmsHPROFILE profile) {
    char description[256] = {};
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", description, sizeof description);
    return std::strstr(description, "sRGB") != nullptr;
}

Transform ToSrgb(cmsHPROFILE from, cmsUInt32Number fromType) {
    Profile srgb(cmsCreate_sRGBProfileTHR(QuietContext()));
    if (!srgb) return nullptr;
    return Transform(cmsCreateTransformTHR(QuietContext(), from, fromType, srgb.get(), TYPE_BGR_8,
                                           INTENT_PERCEPTUAL, 0));
}

}  // namespace

bool NeedsConversion(std::span<const std::uint8_t> icc) {
    Profile profile = Open(icc);
    return profile && cmsGetColorSpace(profile.get()) == cmsSigRgbData && !IsSrgb(profile.get());
}

void ConvertToSrgb(std::span<const std::uint8_t> icc, std::uint8_t* bits, std::size_t stride, std::uint32_t width,
                   std::uint32_t height) {
    Profile profile = Open(icc);
    if (!profile || cmsGetColorSpace(profile.get()) != cmsSigRgbData || IsSrgb(profile.get())) return;
    Transform transform = ToSrgb(profile.get(), TYPE_BGR_8);
    if (!transform) return;
    cmsDoTransformLineStride(transform.get(), bits, bits, width, height, cmsUInt32Number(stride),
                             cmsUInt32Number(stride), 0, 0);
}

bool CmykRowsToSrgb(std::span<const std::uint8_t> icc, bool inverted, const std::uint8_t* cmyk,
                    std::uint32_t width, std::uint32_t rows, std::uint8_t* bgrTop, std::ptrdiff_t bgrStride) {
    Profile profile = Open(icc);
    if (!profile || cmsGetColorSpace(profile.get()) != cmsSigCmykData) return false;
    Transform transform = ToSrgb(profile.get(), inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8);
    if (!transform) return false;
    for (std::uint32_t y = 0; y < rows; ++y)
        cmsDoTransform(transform.get(), cmyk + std::size_t(y) * width * 4, bgrTop + std::ptrdiff_t(y) * bgrStride,
                       width);
    return true;
}

}  // namespace formats
