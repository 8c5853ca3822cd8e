// The clipboard's PNG and image data: Qt's own PNG reader takes the PNG back to the very
// pixels, whatever the size, the piece of the image data a block or a chunk ends in, and the
// number of threads; BMP is offered beside PNG.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "effects/threads.h"
#include "platform/win/qt/image_mime_data.h"
#include "platform/win/qt/png_encoder.h"

namespace {

QImage Picture(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
            line[x] = seed | 0xFF000000u;
        }
    }
    return image;
}

QImage Read(const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

TEST(PngEncoder, QtReadsBackThePixels) {
    // Image data (1 + 3 x width bytes a row) of exactly one stored block of 65535 bytes and of a
    // row more, of exactly one chunk of 16 blocks and of a row more, of five chunks, the last short.
    const std::pair<int, int> sizes[] = {{1, 1},    {2, 3},      {37, 21},     {28, 771},
                                         {28, 772}, {28, 12336}, {28, 12337}, {1003, 1401}};
    for (const auto& [w, h] : sizes) {
        const QImage picture = Picture(w, h, unsigned(w * 7 + h));
        const QImage read = Read(EncodePng(picture), "png");
        EXPECT_EQ(read, picture) << w << " x " << h;
    }
}

TEST(PngEncoder, TheBytesDoNotDependOnTheThreads) {
    const QImage picture = Picture(1003, 1401, 5);
    fx::SetThreadsForTests(1);
    const QByteArray one = EncodePng(picture);
    fx::SetThreadsForTests(3);
    const QByteArray three = EncodePng(picture);
    fx::SetThreadsForTests(0);
    EXPECT_TRUE(one == three);
    EXPECT_EQ(Read(three, "png"), picture);
}

TEST(ImageMimeData, OffersTheImageAsPngAndBmp) {
    const QImage picture = Picture(19, 7, 3);
    ImageMimeData data(picture);
    EXPECT_EQ(qvariant_cast<QImage>(data.imageData()), picture);
    EXPECT_EQ(data.formats(), (QStringList{"image/png", "image/bmp"}));
    EXPECT_EQ(data.data("image/png"), EncodePng(picture));
    EXPECT_EQ(Read(data.data("image/bmp"), "bmp"), picture);
    // Told it holds an image, the toolkit's Wayland part would encode every format itself.
    EXPECT_FALSE(data.hasImage());
}

}  // namespace
