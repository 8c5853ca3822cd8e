// TIFF through libtiff's RGBA interface, which takes every layout (strips and tiles, planes,
// palette, grey, 16-bit, CMYK, YCbCr) a band of rows at a time.
#include <algorithm>

#include "stored_picture.h"
#include "tiff_memory.h"

namespace formats {

namespace {

class TiffReader : public Decoder {
public:
    explicit TiffReader(std::span<const std::uint8_t> file) { bytes_.in = file; }
    ~TiffReader() override {
        if (started_) TIFFRGBAImageEnd(&image_);
        if (tiff_ != nullptr) TIFFClose(tiff_);
    }

    Status ReadHeader(StoredHeader& header) override {
        tiff_ = OpenTiff(bytes_, "rm");
        if (tiff_ == nullptr) return Damaged();
        std::uint32_t width = 0, height = 0;
        TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &height);
        if (width == 0 || height == 0) return Status::Damaged(Format::Tiff, "no picture");
        std::uint16_t orientation = ORIENTATION_TOPLEFT;
        TIFFGetField(tiff_, TIFFTAG_ORIENTATION, &orientation);
        std::uint32_t iccLength = 0;
        void* icc = nullptr;
        if (TIFFGetField(tiff_, TIFFTAG_ICCPROFILE, &iccLength, &icc) && icc != nullptr)
            header.icc.assign(static_cast<const std::uint8_t*>(icc), static_cast<const std::uint8_t*>(icc) + iccLength);
        header.width = width;
        header.height = height;
        header.orientation = orientation;
        return Status::Done();
    }

    Status Decode(std::uint8_t* bits, std::size_t stride) override {
        char message[1024] = {};
        if (!TIFFRGBAImageOK(tiff_, message) || !TIFFRGBAImageBegin(&image_, tiff_, 1, message))
            return Status::Damaged(Format::Tiff, bytes_.error.empty() ? message : bytes_.error);
        started_ = true;
        // The rows as stored, top first: the orientation is the common reader's to apply.
        image_.orientation = ORIENTATION_TOPLEFT;
        image_.req_orientation = ORIENTATION_TOPLEFT;
        const std::uint32_t width = image_.width, height = image_.height;
        const std::uint32_t band = std::min(height, BandRows());
        auto raster = TryAllocate(std::size_t(width) * 4 * band);
        if (!raster) return Status::NoMemory();
        auto* pixels = reinterpret_cast<std::uint32_t*>(raster.get());
        for (std::uint32_t top = 0; top < height; top += band) {
            const std::uint32_t rows = std::min(band, height - top);
            image_.row_offset = int(top);
            if (!TIFFRGBAImageGet(&image_, pixels, width, rows)) return Damaged();
            for (std::uint32_t y = 0; y < rows; ++y) {
                const std::uint32_t* in = pixels + std::size_t(y) * width;
                std::uint8_t* out = RowOf(bits, stride, height, top + y);
                // Alpha comes premultiplied: over white it adds what it does not cover.
                for (std::uint32_t x = 0; x < width; ++x, out += 3) {
                    const std::uint32_t p = in[x];
                    const unsigned clear = 255 - TIFFGetA(p);
                    out[0] = std::uint8_t(std::min(255u, TIFFGetB(p) + clear));
                    out[1] = std::uint8_t(std::min(255u, TIFFGetG(p) + clear));
                    out[2] = std::uint8_t(std::min(255u, TIFFGetR(p) + clear));
                }
            }
        }
        return Status::Done();
    }

private:
    // Whole strips or rows of tiles at a time, so that none is decoded twice.
    std::uint32_t BandRows() const {
        std::uint32_t rows = 0;
        if (TIFFIsTiled(tiff_))
            TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &rows);
        else
            TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &rows);
        const std::uint64_t unit = std::max<std::uint32_t>(rows, 1);
        return std::uint32_t(std::min<std::uint64_t>((64 + unit - 1) / unit * unit, UINT32_MAX));
    }

    Status Damaged() const { return Status::Damaged(Format::Tiff, bytes_.error.empty() ? "undecodable" : bytes_.error); }

    TiffBytes bytes_;
    TIFF* tiff_ = nullptr;
    TIFFRGBAImage image_{};
    bool started_ = false;
};

}  // namespace

std::unique_ptr<Decoder> TiffDecoder(std::span<const std::uint8_t> file) { return std::make_unique<TiffReader>(file); }

}  // namespace formats
