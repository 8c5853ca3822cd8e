#include "writer.h"

#include "encoders.h"

namespace formats {

Status Write(Format format, const Image& image, const WriteOptions& options, ByteSink& sink) {
    switch (format) {
        case Format::Png: return WritePng(image, sink);
        case Format::Jpeg: return WriteJpeg(image, options.quality, sink);
        case Format::WebP: return WriteWebP(image, options.quality, sink);
        case Format::Tiff: return WriteTiff(image, options.deflate, sink);
        case Format::Bmp:
        case Format::Gif: break;
    }
    return {Status::Kind::Damaged, "no writer for " + std::string(NameOf(format))};
}

}  // namespace formats
