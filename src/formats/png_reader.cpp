// PNG through libpng's row interface, with its transforms doing the expanding and rounding.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "stored_picture.h"

namespace formats {

namespace {

// The file in memory, or a stream of it.
struct Source : ByteSource {
    ByteStream* stream = nullptr;
    std::exception_ptr thrown{};  // the stream's, passed on once libpng is done with
    char message[200] = {};
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->stream != nullptr) {
        std::size_t got = 0;
        try {
            got = source->stream->Read(out, count);
        } catch (...) {
            source->thrown = std::current_exception();
        }
        // Out of the handler first: libpng leaves by a long jump.
        if (source->thrown) png_error(png, "read");
        if (got != count) png_error(png, "the file ends early");
        return;
    }
    if (count > source->size - source->position) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

void Fail(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

class PngReader : public Decoder {
public:
    explicit PngReader(std::span<const std::uint8_t> file) : source_{{file.data(), file.size()}} {}
    explicit PngReader(ByteStream& stream) : source_{{nullptr, 0}} { source_.stream = &stream; }
    ~PngReader() override { png_destroy_read_struct(&png_, &info_, nullptr); }

    Status ReadHeader(StoredHeader& header) override {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source_, Fail, Warn);
        if (png_ != nullptr) info_ = png_create_info_struct(png_);
        if (info_ == nullptr) return Status::NoMemory();
        if (!ReadInfo(header)) return Failed();
        return Status::Done();
    }

    Status Decode(std::uint8_t* bits, std::size_t stride) override {
        const std::size_t rowBytes = png_get_rowbytes(png_, info_);
        std::vector<png_bytep> rows;
        std::unique_ptr<std::uint8_t[]> decoded;
        if (channels_ == 3) {
            // Straight into the block.
            rows.resize(height_);
            for (std::uint32_t y = 0; y < height_; ++y) rows[y] = RowOf(bits, stride, height_, y);
        } else {
            // With alpha: a row at a time, or the whole picture when it comes in passes.
            const std::uint32_t held = interlaced_ ? height_ : 1;
            decoded = TryAllocate(rowBytes * held);
            if (!decoded) return Status::NoMemory();
            rows.resize(held);
            for (std::uint32_t y = 0; y < held; ++y) rows[y] = decoded.get() + rowBytes * y;
        }
        if (!ReadRows(rows.data(), bits, stride)) return Failed();
        return Status::Done();
    }

private:
    Status Failed() {
        if (source_.thrown) std::rethrow_exception(std::exchange(source_.thrown, nullptr));
        return Status::Damaged(Format::Png, source_.message);
    }

    bool ReadInfo(StoredHeader& header) {
        if (setjmp(png_jmpbuf(png_))) return false;
        png_set_read_fn(png_, &source_, ReadBytes);
        png_read_info(png_, info_);
        width_ = png_get_image_width(png_, info_);
        height_ = png_get_image_height(png_, info_);
        png_set_expand(png_);
        png_set_scale_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_bgr(png_);
        interlaced_ = png_set_interlace_handling(png_) > 1;
        png_read_update_info(png_, info_);
        channels_ = png_get_channels(png_, info_);
        png_charp name = nullptr;
        int compression = 0;
        png_bytep profile = nullptr;
        png_uint_32 length = 0;
        if (!png_get_valid(png_, info_, PNG_INFO_sRGB) &&
            png_get_iCCP(png_, info_, &name, &compression, &profile, &length) != 0)
            header.icc.assign(profile, profile + length);
        header.width = width_;
        header.height = height_;
        return true;
    }

    bool ReadRows(png_bytep* rows, std::uint8_t* bits, std::size_t stride) {
        if (setjmp(png_jmpbuf(png_))) return false;
        if (channels_ == 3 || interlaced_) {
            png_read_image(png_, rows);
            if (channels_ == 4)
                for (std::uint32_t y = 0; y < height_; ++y)
                    RgbaRowOverWhite(rows[y], width_, true, RowOf(bits, stride, height_, y));
        } else {
            for (std::uint32_t y = 0; y < height_; ++y) {
                png_read_row(png_, rows[0], nullptr);
                RgbaRowOverWhite(rows[0], width_, true, RowOf(bits, stride, height_, y));
            }
        }
        return true;
    }

    Source source_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::uint32_t width_ = 0, height_ = 0;
    int channels_ = 3;
    bool interlaced_ = false;
};

}  // namespace

std::unique_ptr<Decoder> PngDecoder(std::span<const std::uint8_t> file) { return std::make_unique<PngReader>(file); }

std::unique_ptr<Decoder> PngDecoder(ByteStream& stream) { return std::make_unique<PngReader>(stream); }

}  // namespace formats
