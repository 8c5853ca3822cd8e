// Loading and storing a 6000 x 4000 image from the page cache, beside a plain read of the same
// file into a fresh buffer plus one memcpy into another (loading), and one write of the same
// bytes (storing). Peak memory of a load is reported against the file plus the image.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "document/image_bytes.h"
#include "document/orvan_doc.h"
#include "platform/afx/archive.h"
#include "platform/win/memory.h"
#include "platform/win/seams.h"

namespace {

constexpr int kWidth = 6000, kHeight = 4000;

std::string WriteSample(int bitCount) {
    const std::string path = "/tmp/orvan-bench-" + std::to_string(bitCount) + ".bmp";
    const std::uint32_t stride = ((bitCount * kWidth + 31) >> 3) & ~3u;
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

long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void Load(const std::string& path) {
    CFile file;
    file.Open(path.c_str(), CFile::modeRead);
    CArchive archive(&file, CArchive::load);
    COrvanDoc doc;
    doc.Serialize(archive);
    if (doc.m_hBits == nullptr) std::abort();
    benchmark::DoNotOptimize(doc.m_pBits);
}

void BM_Load(benchmark::State& state) {
    const int bits = int(state.range(0));
    const std::string& path = Sample(bits);
    long extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        long base = PeakKilobytes();
        state.ResumeTiming();
        Load(path);
        state.PauseTiming();
        extra = std::max(extra, PeakKilobytes() - base);
        state.ResumeTiming();
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const double budget = double(in.tellg()) + double(ImageBytes(kWidth, kHeight)) + 1024.0 * 1024;
    state.counters["peak_MB"] = double(extra) / 1024;
    state.counters["budget_MB"] = budget / (1024 * 1024);
}
BENCHMARK(BM_Load)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// What loading cannot do without: the file's bytes read into a fresh block and copied once.
void BM_ReadAndCopyBaseline(benchmark::State& state) {
    const std::string& path = Sample(int(state.range(0)));
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY);
        off_t size = ::lseek(fd, 0, SEEK_END);
        ::lseek(fd, 0, SEEK_SET);
        void* a = AllocateZeroed(SIZE_T(size));
        void* b = AllocateZeroed(SIZE_T(size));
        for (off_t done = 0; done < size;) done += ::read(fd, static_cast<char*>(a) + done, size_t(size - done));
        std::memcpy(b, a, size_t(size));
        benchmark::DoNotOptimize(b);
        ReleaseZeroed(a, SIZE_T(size));
        ReleaseZeroed(b, SIZE_T(size));
        ::close(fd);
    }
}
BENCHMARK(BM_ReadAndCopyBaseline)->Arg(24)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Store(benchmark::State& state) {
    CFile in;
    in.Open(Sample(24).c_str(), CFile::modeRead);
    CArchive loader(&in, CArchive::load);
    COrvanDoc doc;
    doc.Serialize(loader);
    const std::string out = "/tmp/orvan-bench-out.bmp";
    for (auto _ : state) {
        CFile file;
        file.Open(out.c_str(), CFile::modeWrite | CFile::modeCreate);
        CArchive archive(&file, CArchive::store);
        doc.Serialize(archive);
        file.Close();
    }
}
BENCHMARK(BM_Store)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteBaseline(benchmark::State& state) {
    const SIZE_T size = 54 + SIZE_T(ImageBytes(kWidth, kHeight));
    auto* bytes = static_cast<char*>(AllocateZeroed(size));
    std::memset(bytes, 7, size);
    for (auto _ : state) {
        int fd = ::open("/tmp/orvan-bench-out.bmp", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (SIZE_T done = 0; done < size;) done += SIZE_T(::write(fd, bytes + done, size - done));
        ::close(fd);
    }
    ReleaseZeroed(bytes, size);
}
BENCHMARK(BM_WriteBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
