// PNG, 8-bit RGB, its image data deflated in pieces on several threads, as parallel gzip tools
// do: the rows are cut into pieces of a fixed size, each filtered as libpng filters (the filter
// of the least sum of absolute differences, row by row) and deflated on its own at zlib's default
// level with libpng's strategy, ended with a sync flush so that the pieces follow one another in
// one zlib stream. The bytes depend on the picture only, never on the number of threads.
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "effects/threads.h"
#include "encoders.h"

namespace formats {

namespace {

// About this much filtered image data in each piece: large enough that the window lost at each
// start costs little, small enough that a large picture has a piece for every core.
constexpr std::size_t kPieceBytes = std::size_t(2) << 20;
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void Put32(std::uint8_t* at, std::uint32_t v) {
    at[0] = std::uint8_t(v >> 24), at[1] = std::uint8_t(v >> 16), at[2] = std::uint8_t(v >> 8), at[3] = std::uint8_t(v);
}

// A chunk: its length, type and data, then the CRC of the type and data.
void WriteChunk(ByteSink& sink, const char* type, const std::uint8_t* data, std::size_t length) {
    std::uint8_t head[8];
    Put32(head, std::uint32_t(length));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (length != 0) crc = crc32_z(crc, data, length);
    std::uint8_t tail[4];
    Put32(tail, std::uint32_t(crc));
    sink.Write(head, 8);
    if (length != 0) sink.Write(data, length);
    sink.Write(tail, 4);
}

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Row y (R, G, B from the block's B, G, R) filtered into out: the filter byte, then the bytes.
class RowFilter {
public:
    explicit RowFilter(const Image& image) : image_(image), width_(std::size_t(image.width) * 3) {
        for (auto& candidate : candidates_) candidate.resize(width_ + 1);
        row_.resize(width_);
        above_.resize(width_);
    }

    void Filter(std::uint32_t y, std::uint8_t* out) {
        ToRgb(image_.Row(y), row_.data());
        if (y > 0)
            ToRgb(image_.Row(y - 1), above_.data());
        else
            std::fill(above_.begin(), above_.end(), 0);
        const std::uint8_t* x = row_.data();
        const std::uint8_t* b = above_.data();
        std::size_t best = 0;
        std::uint64_t bestSum = UINT64_MAX;
        for (int kind = 0; kind < 5; ++kind) {
            std::uint8_t* f = candidates_[kind].data();
            f[0] = std::uint8_t(kind);
            std::uint64_t sum = 0;
            for (std::size_t i = 0; i < width_; ++i) {
                const int a = i >= 3 ? x[i - 3] : 0, c = i >= 3 ? b[i - 3] : 0;
                std::uint8_t v = x[i];
                switch (kind) {
                    case 1: v = std::uint8_t(v - a); break;
                    case 2: v = std::uint8_t(v - b[i]); break;
                    case 3: v = std::uint8_t(v - ((a + b[i]) >> 1)); break;
                    case 4: v = std::uint8_t(v - Paeth(a, b[i], c)); break;
                    default: break;
                }
                f[i + 1] = v;
                sum += v < 128 ? v : 256 - v;
            }
            if (sum < bestSum) bestSum = sum, best = std::size_t(kind);
        }
        std::memcpy(out, candidates_[best].data(), width_ + 1);
    }

private:
    void ToRgb(const std::uint8_t* bgr, std::uint8_t* rgb) const {
        for (std::size_t i = 0; i < width_; i += 3) rgb[i] = bgr[i + 2], rgb[i + 1] = bgr[i + 1], rgb[i + 2] = bgr[i];
    }

    const Image& image_;
    std::size_t width_;
    std::vector<std::uint8_t> candidates_[5];
    std::vector<std::uint8_t> row_, above_;
};

struct Piece {
    std::uint32_t first = 0, last = 0;  // rows
    std::vector<std::uint8_t> deflated;
    uLong adler = 1;
    std::size_t raw = 0;
    bool failed = false;
};

void Deflate(const Image& image, Piece& piece, bool last) {
    try {
        RowFilter filter(image);
        const std::size_t rowBytes = std::size_t(image.width) * 3 + 1;
        std::vector<std::uint8_t> filtered(rowBytes * (piece.last - piece.first));
        for (std::uint32_t y = piece.first; y < piece.last; ++y) filter.Filter(y, filtered.data() + rowBytes * (y - piece.first));
        piece.raw = filtered.size();
        piece.adler = adler32_z(adler32(0, nullptr, 0), filtered.data(), filtered.size());
        z_stream z{};
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) {
            piece.failed = true;
            return;
        }
        piece.deflated.resize(deflateBound(&z, uLong(filtered.size())) + 16);
        z.next_in = filtered.data();
        z.avail_in = uInt(filtered.size());
        z.next_out = piece.deflated.data();
        z.avail_out = uInt(piece.deflated.size());
        const int done = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        piece.failed = last ? done != Z_STREAM_END : done != Z_OK;
        piece.deflated.resize(z.total_out);
        deflateEnd(&z);
    } catch (const std::bad_alloc&) {
        piece.failed = true;
    }
}

}  // namespace

Status WritePng(const Image& image, ByteSink& sink) {
    const std::size_t rowBytes = std::size_t(image.width) * 3 + 1;
    const std::uint32_t rowsPerPiece = std::uint32_t(std::max<std::size_t>(1, kPieceBytes / rowBytes));
    std::vector<Piece> pieces((image.height + rowsPerPiece - 1) / rowsPerPiece);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i].first = std::uint32_t(i) * rowsPerPiece;
        pieces[i].last = std::min(image.height, pieces[i].first + rowsPerPiece);
    }
    fx::InBands(std::uint32_t(pieces.size()), rowBytes * image.height, fx::Cost::Deflate, [&](std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t i = first; i < last; ++i) Deflate(image, pieces[i], i + 1 == pieces.size());
    });
    for (const Piece& piece : pieces)
        if (piece.failed) return Status::NoMemory();

    sink.Write(kSignature, sizeof kSignature);
    std::uint8_t header[13];
    Put32(header, image.width);
    Put32(header + 4, image.height);
    const std::uint8_t depthAndKind[5] = {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, adaptive filters, not interlaced
    std::memcpy(header + 8, depthAndKind, 5);
    WriteChunk(sink, "IHDR", header, sizeof header);
    // One zlib stream: its header, the pieces in order, the checksum of all the filtered rows.
    uLong adler = pieces[0].adler;
    for (std::size_t i = 1; i < pieces.size(); ++i) adler = adler32_combine(adler, pieces[i].adler, z_off_t(pieces[i].raw));
    static constexpr std::uint8_t kZlibHeader[2] = {0x78, 0x9c};
    WriteChunk(sink, "IDAT", kZlibHeader, sizeof kZlibHeader);
    for (const Piece& piece : pieces)
        if (!piece.deflated.empty()) WriteChunk(sink, "IDAT", piece.deflated.data(), piece.deflated.size());
    std::uint8_t checksum[4];
    Put32(checksum, std::uint32_t(adler));
    WriteChunk(sink, "IDAT", checksum, sizeof checksum);
    WriteChunk(sink, "IEND", nullptr, 0);
    return Status::Done();
}

}  // namespace formats
