// The compressed formats on a 6000 x 4000 picture from the page cache, each by turns with its
// library used alone (paired.h): the document's load of a JPEG and a PNG against the library's
// own decode of the same bytes into a buffer (x_library, as djpeg or pngtopnm do), and its save
// against the library's own encode of the same pixels at the same settings (x_library, as cjpeg
// or libpng's writer do). peak_x_image is the load's peak of resident memory over the image's
// size; bytes_x_library is the saved file's size over the library's.
#include <benchmark/benchmark.h>
#include <png.h>
#include <turbojpeg.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "formats/writer.h"
#include "paired.h"
#include "timed_load.h"
#include "platform/afx/archive.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;
const std::size_t kStride = std::size_t(DibStride(24, kWidth));

// A picture with a photograph's smooth areas and some grain, bottom-up in the 24-bit layout.
const std::vector<std::uint8_t>& Pixels() {
    static const std::vector<std::uint8_t> pixels = [] {
        std::vector<std::uint8_t> p(kStride * kHeight);
        std::uint32_t seed = 1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525 + 1013904223;
                std::uint8_t* q = &p[std::size_t(y) * kStride + std::size_t(x) * 3];
                const int grain = int(seed >> 29) - 4;
                q[0] = std::uint8_t(std::clamp(x * 255 / kWidth + grain, 0, 255));
                q[1] = std::uint8_t(std::clamp(y * 255 / kHeight + grain, 0, 255));
                q[2] = std::uint8_t(std::clamp(((x / 50 + y / 50) % 2) * 128 + 60 + grain, 0, 255));
            }
        return p;
    }();
    return pixels;
}

struct Collect : formats::ByteSink {
    std::vector<std::uint8_t> bytes;
    void Write(const std::uint8_t* data, std::size_t count) override { bytes.insert(bytes.end(), data, data + count); }
};

const std::string& Sample(formats::Format format) {
    static std::string paths[2];
    std::string& path = paths[format == formats::Format::Png];
    if (path.empty()) {
        Collect file;
        formats::Write(format, {Pixels().data(), kStride, kWidth, kHeight}, {}, file);
        path = bench::Folder::Get().Path(format == formats::Format::Png ? "sample.png" : "sample.jpg");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
    }
    return path;
}

std::vector<std::uint8_t> Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file read whole and decoded by its library alone into a buffer of B, G, R rows.
double LibraryDecode(formats::Format format, const std::string& path) {
    return bench::Seconds([&] {
        const std::vector<std::uint8_t> file = Slurp(path);
        std::vector<std::uint8_t> out(std::size_t(kWidth) * 3 * kHeight);
        if (format == formats::Format::Jpeg) {
            tjhandle handle = tjInitDecompress();
            if (tjDecompress2(handle, file.data(), (unsigned long)file.size(), out.data(), kWidth, 0, kHeight, TJPF_BGR, 0) != 0)
                std::abort();
            tjDestroy(handle);
        } else {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) std::abort();
            image.format = PNG_FORMAT_BGR;
            if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) std::abort();
        }
        benchmark::DoNotOptimize(out.data());
    });
}

void BM_Decode(benchmark::State& state, formats::Format format) {
    const std::string& path = Sample(format);
    long extra = 0;
    bench::Paired(
        state, "x_library", [&] { return LibraryDecode(format, path); },
        [&] { return bench::TimedLoad(path, extra); });
    state.counters["peak_x_image"] = double(extra) * 1024 / double(ImageBytes(kWidth, kHeight));
}
BENCHMARK_CAPTURE(BM_Decode, jpeg, formats::Format::Jpeg)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Decode, png, formats::Format::Png)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same pixels through the library alone: TurboJPEG at quality 90 and 4:2:0, or libpng's
// simplified writer at its default level, into memory.
double LibraryEncode(formats::Format format, std::size_t& size) {
    return bench::Seconds([&] {
        // A negative stride tells libpng that the rows are stored bottom first.
        const std::uint8_t* bottom = Pixels().data();
        if (format == formats::Format::Jpeg) {
            tjhandle handle = tjInitCompress();
            unsigned char* jpeg = nullptr;
            unsigned long length = 0;
            if (tjCompress2(handle, Pixels().data(), kWidth, int(kStride), kHeight, TJPF_BGR, &jpeg, &length, TJSAMP_420, 90,
                            TJFLAG_BOTTOMUP) != 0)
                std::abort();
            size = length;
            tjFree(jpeg);
            tjDestroy(handle);
        } else {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            image.width = kWidth;
            image.height = kHeight;
            image.format = PNG_FORMAT_BGR;
            png_alloc_size_t length = 0;
            png_image_write_get_memory_size(image, length, 0, bottom, -png_int_32(kStride), nullptr);
            std::vector<std::uint8_t> out(length);
            if (!png_image_write_to_memory(&image, out.data(), &length, 0, bottom, -png_int_32(kStride), nullptr)) std::abort();
            size = length;
        }
    });
}

void BM_Save(benchmark::State& state, formats::Format format) {
    std::size_t ours = 0, theirs = 0;
    bench::Paired(
        state, "x_library", [&] { return LibraryEncode(format, theirs); },
        [&] {
            return bench::Seconds([&] {
                Collect file;
                formats::Write(format, {Pixels().data(), kStride, kWidth, kHeight}, {}, file);
                ours = file.bytes.size();
            });
        });
    state.counters["bytes_x_library"] = double(ours) / double(theirs);
}
BENCHMARK_CAPTURE(BM_Save, jpeg, formats::Format::Jpeg)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Save, png, formats::Format::Png)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
