#include "support/bmp_bytes.h"

#include <cstring>

#include "document/image_bytes.h"
#include "platform/afx/archive.h"
#include "platform/win/memory.h"

namespace testbmp {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(std::uint8_t(v));
    return out;
}

std::vector<std::uint8_t> File(const Header& h, const std::vector<std::uint8_t>& extra,
                               const std::vector<std::uint8_t>& pixels, long offBits, long fileSize) {
    std::vector<std::uint8_t> info;
    if (h.headerSize == 12) {
        Put32(info, 12);
        Put16(info, std::uint32_t(h.width));
        Put16(info, std::uint32_t(h.height));
        Put16(info, h.planes);
        Put16(info, h.bitCount);
    } else {
        Put32(info, h.headerSize);
        Put32(info, std::uint32_t(h.width));
        Put32(info, std::uint32_t(h.height));
        Put16(info, h.planes);
        Put16(info, h.bitCount);
        Put32(info, h.compression);
        Put32(info, h.sizeImage);
        Put32(info, std::uint32_t(h.xPels));
        Put32(info, std::uint32_t(h.yPels));
        Put32(info, h.clrUsed);
        Put32(info, h.clrImportant);
        info.resize(h.headerSize, 0);
    }
    std::uint32_t off = offBits >= 0 ? std::uint32_t(offBits) : std::uint32_t(14 + info.size() + extra.size());
    std::uint32_t size = fileSize >= 0 ? std::uint32_t(fileSize) : std::uint32_t(14 + info.size() + extra.size() + pixels.size());
    std::vector<std::uint8_t> out;
    Put16(out, 0x4D42);
    Put32(out, size);
    Put32(out, 0);
    Put32(out, off);
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), extra.begin(), extra.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

void Load(COrvanDoc& doc, const std::vector<std::uint8_t>& bytes) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive archive(&file, CArchive::load);
    doc.Serialize(archive);
    Report(Result::Refusal(doc.Refusal(), ""));
}

std::vector<std::uint8_t> Save(COrvanDoc& doc) {
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    doc.Serialize(archive);
    return file.Bytes();
}

void Fill(COrvanDoc& doc, std::int32_t width, std::int32_t height, const std::vector<std::uint8_t>& block) {
    GlobalUnlock(doc.m_hBits);
    GlobalFree(doc.m_hBits);
    doc.m_hBits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(ImageBytes(width, height)));
    doc.m_pBits = static_cast<BYTE*>(GlobalLock(doc.m_hBits));
    if (!block.empty()) std::memcpy(doc.m_pBits, block.data(), std::min<std::size_t>(block.size(), SIZE_T(ImageBytes(width, height))));
    doc.m_nWidth = width;
    doc.m_nHeight = height;
    std::memset(&doc.m_bmi, 0, sizeof doc.m_bmi);
    doc.m_bmi.bmiHeader = ImageHeader(width, height);
}

}  // namespace testbmp
