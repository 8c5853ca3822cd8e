// JPEG through TurboJPEG, straight into the block, bottom-up; CMYK through a buffer of its own.
#include <turbojpeg.h>

#include <cstring>
#include <string>

#include "color_profile.h"
#include "jpeg_markers.h"
#include "stored_picture.h"

namespace formats {

namespace {

class JpegReader : public Decoder {
public:
    explicit JpegReader(std::span<const std::uint8_t> file) : file_(file) {}
    ~JpegReader() override {
        if (handle_ != nullptr) tjDestroy(handle_);
    }

    Status ReadHeader(StoredHeader& header) override {
        handle_ = tjInitDecompress();
        if (handle_ == nullptr) return Status::NoMemory();
        int width = 0, height = 0, subsampling = 0;
        if (tjDecompressHeader3(handle_, file_.data(), (unsigned long)file_.size(), &width, &height, &subsampling,
                                &colourSpace_) != 0)
            return Damaged();
        if (width <= 0 || height <= 0) return Status::Damaged(Format::Jpeg, "no picture");
        markers_ = ReadJpegMarkers(file_);
        header.width = std::uint32_t(width);
        header.height = std::uint32_t(height);
        header.orientation = markers_.orientation;
        if (!Cmyk()) header.icc = markers_.icc;
        width_ = header.width;
        height_ = header.height;
        return Status::Done();
    }

    Status Decode(std::uint8_t* bits, std::size_t stride) override {
        if (Cmyk()) return DecodeCmyk(bits, stride);
        if (tjDecompress2(handle_, file_.data(), (unsigned long)file_.size(), bits, int(width_), int(stride),
                          int(height_), TJPF_BGR, TJFLAG_BOTTOMUP) != 0 &&
            !Tolerable())
            return Damaged();
        return Status::Done();
    }

private:
    bool Cmyk() const { return colourSpace_ == TJCS_CMYK || colourSpace_ == TJCS_YCCK; }

    Status DecodeCmyk(std::uint8_t* bits, std::size_t stride) {
        auto cmyk = TryAllocate(std::size_t(width_) * 4 * height_);
        if (!cmyk) return Status::NoMemory();
        if (tjDecompress2(handle_, file_.data(), (unsigned long)file_.size(), cmyk.get(), int(width_), 0,
                          int(height_), TJPF_CMYK, 0) != 0 &&
            !Tolerable())
            return Damaged();
        std::uint8_t* top = RowOf(bits, stride, height_, 0);
        if (markers_.icc.empty() ||
            !CmykRowsToSrgb(markers_.icc, markers_.adobe, cmyk.get(), width_, height_, top, -std::ptrdiff_t(stride))) {
            // Without a profile, ink takes away from white; Adobe stores the inks inverted.
            for (std::uint32_t y = 0; y < height_; ++y) {
                const std::uint8_t* in = cmyk.get() + std::size_t(y) * width_ * 4;
                std::uint8_t* out = RowOf(bits, stride, height_, y);
                for (std::uint32_t x = 0; x < width_; ++x, in += 4, out += 3) {
                    unsigned c = in[0], m = in[1], ye = in[2], k = in[3];
                    if (!markers_.adobe) c = 255 - c, m = 255 - m, ye = 255 - ye, k = 255 - k;
                    out[0] = std::uint8_t((ye * k + 127) / 255);
                    out[1] = std::uint8_t((m * k + 127) / 255);
                    out[2] = std::uint8_t((c * k + 127) / 255);
                }
            }
        }
        return Status::Done();
    }

    // Stray bytes between markers, common in cameras' files, leave the picture whole; every
    // other complaint (a file that ends early, a scan that breaks off) means pixels are missing.
    // TurboJPEG's error code cannot tell them apart once a warning has come first.
    bool Tolerable() const { return std::strstr(tjGetErrorStr2(handle_), "extraneous bytes before marker") != nullptr; }

    Status Damaged() const { return Status::Damaged(Format::Jpeg, tjGetErrorStr2(handle_)); }

    std::span<const std::uint8_t> file_;
    tjhandle handle_ = nullptr;
    int colourSpace_ = TJCS_RGB;
    JpegMarkers markers_;
    std::uint32_t width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<Decoder> JpegDecoder(std::span<const std::uint8_t> file) { return std::make_unique<JpegReader>(file); }

}  // namespace formats
