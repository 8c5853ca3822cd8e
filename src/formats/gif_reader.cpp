// GIF through giflib: the first frame on a white screen, its transparent colour left white.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "stored_picture.h"

namespace formats {

namespace {

int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<ByteSource*>(gif->UserData);
    const std::size_t n = std::min(std::size_t(count), source->size - source->position);
    std::memcpy(out, source->data + source->position, n);
    source->position += n;
    return int(n);
}

class GifReader : public Decoder {
public:
    explicit GifReader(std::span<const std::uint8_t> file) : source_{file.data(), file.size()} {}
    ~GifReader() override {
        if (gif_ != nullptr) DGifCloseFile(gif_, nullptr);
    }

    Status ReadHeader(StoredHeader& header) override {
        int error = 0;
        gif_ = DGifOpen(&source_, ReadBytes, &error);
        if (gif_ == nullptr) return Damaged(error);
        if (!FindFirstFrame()) return Damaged(gif_->Error);
        const GifImageDesc& frame = gif_->Image;
        width_ = std::uint32_t(gif_->SWidth);
        height_ = std::uint32_t(gif_->SHeight);
        // A screen of no size is taken to be the frame's.
        if (width_ == 0 || height_ == 0) {
            width_ = std::uint32_t(frame.Left + frame.Width);
            height_ = std::uint32_t(frame.Top + frame.Height);
        }
        if (width_ == 0 || height_ == 0) return Status::Damaged(Format::Gif, "no picture");
        header.width = width_;
        header.height = height_;
        return Status::Done();
    }

    Status Decode(std::uint8_t* bits, std::size_t stride) override {
        const GifImageDesc& frame = gif_->Image;
        const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : gif_->SColorMap;
        if (map == nullptr || map->Colors == nullptr) return Status::Damaged(Format::Gif, "no colour table");
        for (std::uint32_t y = 0; y < height_; ++y) std::memset(RowOf(bits, stride, height_, y), 255, width_ * 3);
        const std::uint32_t frameWidth = std::uint32_t(frame.Width), frameHeight = std::uint32_t(frame.Height);
        if (frameWidth == 0 || frameHeight == 0) return Status::Done();
        std::vector<GifPixelType> line(frameWidth);
        // An interlaced frame comes in four passes of rows.
        static constexpr std::uint32_t kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        const int passes = frame.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const std::uint32_t start = frame.Interlace ? kStart[pass] : 0, step = frame.Interlace ? kStep[pass] : 1;
            for (std::uint32_t row = start; row < frameHeight; row += step) {
                if (DGifGetLine(gif_, line.data(), int(frameWidth)) != GIF_OK) return Damaged(gif_->Error);
                const std::uint32_t y = std::uint32_t(frame.Top) + row;
                if (y >= height_) continue;
                std::uint8_t* out = RowOf(bits, stride, height_, y);
                for (std::uint32_t x = 0; x < frameWidth; ++x) {
                    const std::uint32_t at = std::uint32_t(frame.Left) + x;
                    if (at >= width_) break;
                    const int index = line[x];
                    if (index == transparent_ || index >= map->ColorCount) continue;
                    const GifColorType& colour = map->Colors[index];
                    out[at * 3] = colour.Blue;
                    out[at * 3 + 1] = colour.Green;
                    out[at * 3 + 2] = colour.Red;
                }
            }
        }
        return Status::Done();
    }

private:
    // Reads the records up to the first frame's descriptor, keeping its transparent colour.
    bool FindFirstFrame() {
        for (;;) {
            GifRecordType type;
            if (DGifGetRecordType(gif_, &type) != GIF_OK) return false;
            if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif_) == GIF_OK;
            if (type == TERMINATE_RECORD_TYPE) {
                gif_->Error = D_GIF_ERR_NO_IMAG_DSCR;
                return false;
            }
            if (type != EXTENSION_RECORD_TYPE) continue;
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif_, &code, &block) != GIF_OK) return false;
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent_ = control.TransparentColor;
            }
            while (block != nullptr)
                if (DGifGetExtensionNext(gif_, &block) != GIF_OK) return false;
        }
    }

    static Status Damaged(int error) {
        const char* text = GifErrorString(error);
        return Status::Damaged(Format::Gif, text != nullptr ? text : "undecodable");
    }

    ByteSource source_;
    GifFileType* gif_ = nullptr;
    std::uint32_t width_ = 0, height_ = 0;
    int transparent_ = NO_TRANSPARENT_COLOR;
};

}  // namespace

std::unique_ptr<Decoder> GifDecoder(std::span<const std::uint8_t> file) { return std::make_unique<GifReader>(file); }

}  // namespace formats
