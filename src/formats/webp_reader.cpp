// WebP through libwebp: an opaque still picture straight into the block (flipped to bottom-up by
// the decoder), one with alpha through a buffer, an animation's first frame as its demuxer makes it.
#include <webp/decode.h>
#include <webp/demux.h>

#include "orientation.h"
#include "stored_picture.h"

namespace formats {

namespace {

struct DemuxDeleter {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

class WebPReader : public Decoder {
public:
    explicit WebPReader(std::span<const std::uint8_t> file) : file_(file) {}

    Status ReadHeader(StoredHeader& header) override {
        if (WebPGetFeatures(file_.data(), file_.size(), &features_) != VP8_STATUS_OK)
            return Status::Damaged(Format::WebP, "unreadable header");
        if (features_.width <= 0 || features_.height <= 0) return Status::Damaged(Format::WebP, "no picture");
        const WebPData data{file_.data(), file_.size()};
        std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&data));
        if (demux) {
            WebPChunkIterator chunk;
            if (WebPDemuxGetChunk(demux.get(), "EXIF", 1, &chunk)) {
                std::span<const std::uint8_t> exif(chunk.chunk.bytes, chunk.chunk.size);
                // Some writers keep the "Exif\0\0" prefix of JPEG's marker.
                if (exif.size() >= 6 && exif[0] == 'E' && exif[1] == 'x') exif = exif.subspan(6);
                header.orientation = ExifOrientation(exif);
                WebPDemuxReleaseChunkIterator(&chunk);
            }
            if (WebPDemuxGetChunk(demux.get(), "ICCP", 1, &chunk)) {
                header.icc.assign(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
                WebPDemuxReleaseChunkIterator(&chunk);
            }
            if (features_.has_animation) {
                // The canvas, which the first frame is laid on.
                features_.width = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
                features_.height = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
            }
        } else if (features_.has_animation)
            return Status::Damaged(Format::WebP, "unreadable animation");
        header.width = std::uint32_t(features_.width);
        header.height = std::uint32_t(features_.height);
        return Status::Done();
    }

    Status Decode(std::uint8_t* bits, std::size_t stride) override {
        const std::uint32_t width = std::uint32_t(features_.width), height = std::uint32_t(features_.height);
        if (features_.has_animation) return DecodeFirstFrame(bits, stride, width, height);
        WebPDecoderConfig config;
        if (!WebPInitDecoderConfig(&config)) return Status::NoMemory();
        std::unique_ptr<std::uint8_t[]> rgba;
        WebPRGBABuffer& out = config.output.u.RGBA;
        config.output.is_external_memory = 1;
        if (!features_.has_alpha) {
            config.output.colorspace = MODE_BGR;
            config.options.flip = 1;
            out.rgba = bits;
            out.stride = int(stride);
            out.size = stride * height;
        } else {
            rgba = TryAllocate(std::size_t(width) * 4 * height);
            if (!rgba) return Status::NoMemory();
            config.output.colorspace = MODE_BGRA;
            out.rgba = rgba.get();
            out.stride = int(width * 4);
            out.size = std::size_t(width) * 4 * height;
        }
        const VP8StatusCode code = WebPDecode(file_.data(), file_.size(), &config);
        WebPFreeDecBuffer(&config.output);
        if (code == VP8_STATUS_OUT_OF_MEMORY) return Status::NoMemory();
        if (code != VP8_STATUS_OK) return Status::Damaged(Format::WebP, Reason(code));
        if (rgba)
            for (std::uint32_t y = 0; y < height; ++y)
                RgbaRowOverWhite(rgba.get() + std::size_t(y) * width * 4, width, true, RowOf(bits, stride, height, y));
        return Status::Done();
    }

private:
    Status DecodeFirstFrame(std::uint8_t* bits, std::size_t stride, std::uint32_t width, std::uint32_t height) {
        WebPAnimDecoderOptions options;
        if (!WebPAnimDecoderOptionsInit(&options)) return Status::NoMemory();
        options.color_mode = MODE_BGRA;
        options.use_threads = 0;
        const WebPData data{file_.data(), file_.size()};
        WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
        if (decoder == nullptr) return Status::Damaged(Format::WebP, "unreadable animation");
        std::uint8_t* frame = nullptr;
        int timestamp = 0;
        const bool got = WebPAnimDecoderGetNext(decoder, &frame, &timestamp) != 0;
        if (got)
            for (std::uint32_t y = 0; y < height; ++y)
                RgbaRowOverWhite(frame + std::size_t(y) * width * 4, width, true, RowOf(bits, stride, height, y));
        WebPAnimDecoderDelete(decoder);
        return got ? Status::Done() : Status::Damaged(Format::WebP, "unreadable first frame");
    }

    static const char* Reason(VP8StatusCode code) {
        switch (code) {
            case VP8_STATUS_BITSTREAM_ERROR: return "bitstream error";
            case VP8_STATUS_UNSUPPORTED_FEATURE: return "unsupported feature";
            case VP8_STATUS_NOT_ENOUGH_DATA: return "the file ends early";
            default: return "undecodable";
        }
    }

    std::span<const std::uint8_t> file_;
    WebPBitstreamFeatures features_{};
};

}  // namespace

std::unique_ptr<Decoder> WebPDecoder(std::span<const std::uint8_t> file) { return std::make_unique<WebPReader>(file); }

}  // namespace formats
