#include "reader.h"

#include <cstdlib>
#include <new>

#include "color_profile.h"
#include "orientation.h"
#include "stored_picture.h"

namespace formats {

void RgbaRowOverWhite(const std::uint8_t* rgba, std::uint32_t width, bool bgra, std::uint8_t* bgr) {
    const int r = bgra ? 2 : 0, b = bgra ? 0 : 2;
    for (std::uint32_t x = 0; x < width; ++x, rgba += 4, bgr += 3) {
        const unsigned a = rgba[3];
        if (a == 255) {
            bgr[0] = rgba[b];
            bgr[1] = rgba[1];
            bgr[2] = rgba[r];
        } else {
            bgr[0] = OverWhite(rgba[b], a);
            bgr[1] = OverWhite(rgba[1], a);
            bgr[2] = OverWhite(rgba[r], a);
        }
    }
}

std::unique_ptr<std::uint8_t[]> TryAllocate(std::size_t bytes) {
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[bytes]());
}

namespace {

class OrientedReader : public Reader {
public:
    explicit OrientedReader(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}

    Status ReadHeader(PictureSize& size) override {
        Status status = decoder_->ReadHeader(header_);
        if (!status.Ok()) return status;
        if (header_.orientation < 1 || header_.orientation > 8) header_.orientation = 1;
        const bool swap = SwapsSides(header_.orientation);
        size.width = swap ? header_.height : header_.width;
        size.height = swap ? header_.width : header_.height;
        return status;
    }

    Status DecodeInto(std::uint8_t* bits, std::size_t stride) override {
        const int orientation = header_.orientation;
        Status status;
        if (!SwapsSides(orientation)) {
            status = decoder_->Decode(bits, stride);
            if (!status.Ok()) return status;
            OrientInPlace(bits, stride, header_.width, header_.height, orientation);
        } else {
            // Turning a quarter needs the stored picture whole beside the shown one.
            const std::size_t storedStride = (std::size_t(header_.width) * 3 + 3) & ~std::size_t(3);
            auto stored = TryAllocate(storedStride * header_.height);
            if (!stored) return Status::NoMemory();
            status = decoder_->Decode(stored.get(), storedStride);
            if (!status.Ok()) return status;
            OrientInto(stored.get(), storedStride, header_.width, header_.height, orientation, bits, stride);
        }
        const bool swap = SwapsSides(orientation);
        if (!header_.icc.empty())
            ConvertToSrgb(header_.icc, bits, stride, swap ? header_.height : header_.width,
                          swap ? header_.width : header_.height);
        return status;
    }

private:
    std::unique_ptr<Decoder> decoder_;
    StoredHeader header_;
};

}  // namespace

bool Streams(Format format) { return format == Format::Png; }

std::unique_ptr<Reader> ReaderFor(Format format, ByteStream& stream) {
    if (!Streams(format)) return nullptr;
    return std::make_unique<OrientedReader>(PngDecoder(stream));
}

std::unique_ptr<Reader> ReaderFor(Format format, std::span<const std::uint8_t> file) {
    std::unique_ptr<Decoder> decoder;
    switch (format) {
        case Format::Bmp: return nullptr;
        case Format::Png: decoder = PngDecoder(file); break;
        case Format::Jpeg: decoder = JpegDecoder(file); break;
        case Format::WebP: decoder = WebPDecoder(file); break;
        case Format::Gif: decoder = GifDecoder(file); break;
        case Format::Tiff: decoder = TiffDecoder(file); break;
    }
    return std::make_unique<OrientedReader>(std::move(decoder));
}

}  // namespace formats
