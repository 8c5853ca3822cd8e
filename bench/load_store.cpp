// Loading and storing a 6000 x 4000 image from the page cache, by turns with what each cannot do
// without (paired.h): a load against one read() of the whole file into a fresh block (x_read), a
// store against one write() of the same number of bytes (x_write). peak_x_image is the load's
// peak of resident memory over the image's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "paired.h"
#include "timed_load.h"
#include "platform/afx/archive.h"
#include "platform/win/dib_stride.h"
#include "platform/win/memory.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

std::string WriteSample(int bitCount) {
    const std::string path = bench::Folder::Get().Path(std::to_string(bitCount) + ".bmp");
    const std::uint32_t stride = std::uint32_t(DibStride(std::uint32_t(bitCount), std::uint32_t(kWidth)));
    const std::uint32_t table = bitCount == 8 ? 1024 : 0;
    std::vector<std::uint8_t> file(54 + table + std::size_t(stride) * kHeight);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, std::uint32_t(file.size()));
    put32(10, 54 + table);
    put32(14, 40);
    put32(18, kWidth);
    put32(22, kHeight);
    file[26] = 1;
    file[28] = std::uint8_t(bitCount);
    for (std::size_t i = 54; i < file.size(); ++i) file[i] = std::uint8_t(i * 2654435761u >> 13);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return path;
}

const std::string& Sample(int bitCount) {
    static const std::string p24 = WriteSample(24), p8 = WriteSample(8);
    return bitCount == 24 ? p24 : p8;
}

// The whole file in one read() into a fresh block of the kind the document's blocks are.
double ReadOnce(const std::string& path) {
    return bench::Seconds([&] {
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat st {};
        ::fstat(fd, &st);
        const auto size = SIZE_T(st.st_size);
        void* block = AllocateZeroed(size);
        for (SIZE_T done = 0; done < size;) {
            const ssize_t n = ::read(fd, static_cast<char*>(block) + done, size - done);
            if (n <= 0) std::abort();
            done += SIZE_T(n);
        }
        benchmark::DoNotOptimize(block);
        ReleaseZeroed(block, size);
        ::close(fd);
    });
}

void BM_Load(benchmark::State& state) {
    const std::string& path = Sample(int(state.range(0)));
    long extra = 0;
    bench::Paired(
        state, "x_read", [&] { return ReadOnce(path); },
        [&] { return bench::TimedLoad(path, extra); });
    state.counters["peak_x_image"] = double(extra) * 1024 / double(ImageBytes(kWidth, kHeight));
}
BENCHMARK(BM_Load)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Store(benchmark::State& state) {
    CFile in;
    in.Open(Sample(24).c_str(), CFile::modeRead);
    CArchive loader(&in, CArchive::load);
    COrvanDoc doc;
    doc.Serialize(loader);
    const std::string out = bench::Folder::Get().Path("store.bmp"), plain = bench::Folder::Get().Path("write.bmp");
    const SIZE_T size = 54 + SIZE_T(ImageBytes(kWidth, kHeight));
    auto* bytes = static_cast<char*>(AllocateZeroed(size));
    std::memset(bytes, 7, size);
    bench::Paired(
        state, "x_write",
        [&] {
            return bench::Seconds([&] {
                const int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                for (SIZE_T done = 0; done < size;) done += SIZE_T(::write(fd, bytes + done, size - done));
                ::close(fd);
            });
        },
        [&] {
            return bench::Seconds([&] {
                CFile file;
                file.Open(out.c_str(), CFile::modeWrite | CFile::modeCreate);
                CArchive archive(&file, CArchive::store);
                doc.Serialize(archive);
                file.Close();
            });
        });
    ReleaseZeroed(bytes, size);
}
BENCHMARK(BM_Store)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
