#include "png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/threads.h"

namespace {

using std::size_t;

constexpr size_t kBlock = 65535;          // the most image data that a stored deflate block holds
constexpr size_t kBlocksPerChunk = 16;    // the blocks of one IDAT chunk, encoded by one thread
constexpr size_t kBlockHeader = 5;        // final flag and type, length, its complement
constexpr size_t kChunkFrame = 12;        // length, type, CRC
constexpr unsigned char kZlibHeader[2] = {0x78, 0x01};
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void Put32(unsigned char* p, std::uint32_t v) {
    p[0] = std::uint8_t(v >> 24), p[1] = std::uint8_t(v >> 16), p[2] = std::uint8_t(v >> 8), p[3] = std::uint8_t(v);
}

// Frames `length` bytes of data already at p + 8 as a chunk of `type`: its length, type and CRC.
void Frame(unsigned char* p, const char* type, size_t length) {
    Put32(p, std::uint32_t(length));
    std::memcpy(p + 4, type, 4);
    Put32(p + 8 + length, std::uint32_t(crc32(0, p + 4, uInt(length + 4))));
}

// The image data of a PNG: every row a filter byte 0, then red, green and blue of each pixel.
class ImageData {
public:
    explicit ImageData(const QImage& image)
        : image_(image), rowBytes_(1 + 3 * size_t(image.width())), size_(rowBytes_ * size_t(image.height())) {}
    size_t Size() const { return size_; }

    // One row of the data, kept while the blocks that it spans are written.
    struct Row {
        std::vector<unsigned char> bytes;
        int y = -1;
    };

    // Writes bytes [from, to) of the image data to `out`.
    void Copy(size_t from, size_t to, unsigned char* out, Row& row) const {
        while (from < to) {
            const size_t y = from / rowBytes_, x = from % rowBytes_, n = std::min(rowBytes_ - x, to - from);
            Fill(int(y), row);
            std::memcpy(out, row.bytes.data() + x, n);
            out += n;
            from += n;
        }
    }

private:
    void Fill(int y, Row& row) const {
        if (row.y == y) return;
        row.y = y;
        row.bytes.resize(rowBytes_);
        const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        unsigned char* p = row.bytes.data();
        *p++ = 0;
        for (int x = 0, width = image_.width(); x < width; ++x, p += 3) {
            p[0] = std::uint8_t(qRed(line[x]));
            p[1] = std::uint8_t(qGreen(line[x]));
            p[2] = std::uint8_t(qBlue(line[x]));
        }
    }

    const QImage& image_;
    size_t rowBytes_, size_;
};

}  // namespace

QByteArray EncodePng(const QImage& image) {
    const ImageData data(image);
    const size_t blocks = std::max<size_t>(1, (data.Size() + kBlock - 1) / kBlock);
    const size_t chunks = (blocks + kBlocksPerChunk - 1) / kBlocksPerChunk;

    // Where each IDAT chunk starts: the first also holds the zlib header, the last the checksum.
    std::vector<size_t> at(chunks + 1);
    at[0] = sizeof kSignature + kChunkFrame + 13;
    for (size_t c = 0; c < chunks; ++c) {
        const size_t first = c * kBlocksPerChunk, last = std::min(blocks, first + kBlocksPerChunk);
        const size_t raw = std::min(data.Size(), last * kBlock) - first * kBlock;
        at[c + 1] = at[c] + kChunkFrame + (c == 0 ? 2 : 0) + (last - first) * kBlockHeader + raw + (c + 1 == chunks ? 4 : 0);
    }
    QByteArray png(qsizetype(at[chunks] + kChunkFrame), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(png.data());

    std::memcpy(out, kSignature, sizeof kSignature);
    unsigned char* header = out + sizeof kSignature;
    Put32(header + 8, std::uint32_t(image.width()));
    Put32(header + 12, std::uint32_t(image.height()));
    const unsigned char depthAndKind[5] = {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, no filter set, not interlaced
    std::memcpy(header + 16, depthAndKind, 5);
    Frame(header, "IHDR", 13);

    // The chunks are worked on threads by the effects' own rule.
    std::vector<uLong> adler(chunks);
    fx::InBands(std::uint32_t(chunks), data.Size(), fx::Cost::Copy, [&](std::uint32_t firstChunk, std::uint32_t lastChunk) {
        ImageData::Row row;
        for (size_t c = firstChunk; c < lastChunk; ++c) {
            unsigned char* p = out + at[c] + 8;
            if (c == 0) {
                std::memcpy(p, kZlibHeader, 2);
                p += 2;
            }
            uLong sum = adler32(0, nullptr, 0);
            const size_t first = c * kBlocksPerChunk, last = std::min(blocks, first + kBlocksPerChunk);
            for (size_t b = first; b < last; ++b) {
                const size_t from = b * kBlock, to = std::min(data.Size(), from + kBlock), n = to - from;
                p[0] = b + 1 == blocks ? 1 : 0;
                p[1] = std::uint8_t(n), p[2] = std::uint8_t(n >> 8), p[3] = std::uint8_t(~n), p[4] = std::uint8_t(~n >> 8);
                data.Copy(from, to, p + kBlockHeader, row);
                sum = adler32(sum, p + kBlockHeader, uInt(n));
                p += kBlockHeader + n;
            }
            adler[c] = sum;
            if (c + 1 < chunks) Frame(out + at[c], "IDAT", at[c + 1] - at[c] - kChunkFrame);
        }
    });
    // The checksum of all the image data, in the last chunk, before that chunk's CRC.
    uLong sum = adler[0];
    for (size_t c = 1; c < chunks; ++c) {
        const size_t first = c * kBlocksPerChunk * kBlock;
        sum = adler32_combine(sum, adler[c], z_off_t(std::min(data.Size(), first + kBlocksPerChunk * kBlock) - first));
    }
    Put32(out + at[chunks] - 4 - 4, std::uint32_t(sum));
    Frame(out + at[chunks - 1], "IDAT", at[chunks] - at[chunks - 1] - kChunkFrame);
    Frame(out + at[chunks], "IEND", 0);
    return png;
}
