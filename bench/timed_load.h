// A file opened through the document as the editor opens it, timed, with the peak of resident
// memory that it adds.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "document/orvan_doc.h"
#include "paired.h"
#include "platform/afx/archive.h"

namespace bench {

inline long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The seconds the load takes; `extraKilobytes` becomes the larger of itself and the load's peak.
inline double TimedLoad(const std::string& path, long& extraKilobytes) {
    ResetPeak();
    const long base = PeakKilobytes();
    const double seconds = Seconds([&] {
        CFile file;
        file.Open(path.c_str(), CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        COrvanDoc doc;
        doc.Serialize(archive);
        if (doc.m_hBits == nullptr) std::abort();
        benchmark::DoNotOptimize(doc.m_pBits);
    });
    extraKilobytes = std::max(extraKilobytes, PeakKilobytes() - base);
    return seconds;
}

}  // namespace bench
