// TIFF, 8-bit RGB in strips, uncompressed or deflated with the horizontal predictor.
#include <vector>

#include "encoders.h"
#include "tiff_memory.h"

namespace formats {

namespace {

bool Encode(TIFF* tiff, const Image& image, bool deflate) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, image.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, image.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, deflate ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_NONE);
    if (deflate) TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<std::uint8_t> row(std::size_t(image.width) * 3);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        const std::uint8_t* in = image.Row(y);
        for (std::size_t x = 0; x < row.size(); x += 3) {
            row[x] = in[x + 2];
            row[x + 1] = in[x + 1];
            row[x + 2] = in[x];
        }
        if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0) return false;
    }
    return TIFFWriteDirectory(tiff) != 0;
}

}  // namespace

Status WriteTiff(const Image& image, bool deflate, ByteSink& sink) {
    std::vector<std::uint8_t> file;
    TiffBytes bytes;
    bytes.out = &file;
    TIFF* tiff = OpenTiff(bytes, "w");
    if (tiff == nullptr) return Status::NoMemory();
    const bool encoded = Encode(tiff, image, deflate);
    TIFFClose(tiff);
    if (!encoded) return {Status::Kind::NoMemory, bytes.error.empty() ? "out of memory" : bytes.error};
    sink.Write(file.data(), file.size());
    return Status::Done();
}

}  // namespace formats
