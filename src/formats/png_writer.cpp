// PNG, 8-bit RGB, through libpng at its default compression.
#include <png.h>

#include <csetjmp>
#include <exception>

#include "encoders.h"

namespace formats {

namespace {

struct Target {
    ByteSink* sink;
    std::exception_ptr thrown;  // the sink's, passed on once libpng is done with
};

void WriteBytes(png_structp png, png_bytep bytes, png_size_t count) {
    auto* target = static_cast<Target*>(png_get_io_ptr(png));
    try {
        target->sink->Write(bytes, count);
    } catch (...) {
        target->thrown = std::current_exception();
        png_error(png, "write");
    }
}

void NoFlush(png_structp) {}
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Warn(png_structp, png_const_charp) {}

bool Encode(png_structp png, png_infop info, const Image& image, Target& target) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &target, WriteBytes, NoFlush);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    for (std::uint32_t y = 0; y < image.height; ++y) png_write_row(png, image.Row(y));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

Status WritePng(const Image& image, ByteSink& sink) {
    Target target{&sink, nullptr};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written = info != nullptr && Encode(png, info, image, target);
    png_destroy_write_struct(&png, &info);
    if (target.thrown) std::rethrow_exception(target.thrown);
    return written ? Status::Done() : Status::NoMemory();
}

}  // namespace formats
